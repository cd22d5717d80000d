#pragma once
// 3D digits as a picture for the interface: a row of the glyph library's solid digits, turned a
// little to show their bevel and walls, shaded in a skin's gradient with darker flanks, and ringed
// by the skin's outline, drawn on the CPU into an RGBA picture with a clear background. The skin
// cards and the skin-unlock bar show their samples this way, so a card wears the very digits the
// player will. Safe on a worker thread: it only reads the (immutable) library.
//
// Picture space: pixels, row 0 on top; the row is centred and fitted to the picture with a margin.

#include <string>

#include "engine/render/glyph/glyph_library.h"
#include "engine/render/glyph/glyph_skins.h"
#include "engine/render/image.h"

namespace content {

struct DigitPictureLook {
    float turnDegrees = -16;  ///< about the vertical axis: shows the right-hand walls
    float tiltDegrees = 12;   ///< about the horizontal axis: seen a little from above
    float outline = 0.045f;   ///< outline width, a share of the picture's height
    float margin = 0.06f;     ///< clear border, a share of each side
};

/// `text` (digits '0'..'9') in `skin`'s look, `width` by `height` pixels; a clear picture when the
/// library has none of the characters.
engine::render::Image digitPicture(const engine::render::GlyphLibrary& glyphs, const std::u32string& text,
                                   const engine::render::GlyphSkin& skin, int width, int height,
                                   const DigitPictureLook& look = {});

}  // namespace content
