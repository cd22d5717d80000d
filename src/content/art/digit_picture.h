#pragma once
// 3D digits as a picture for the interface: a row of the glyph library's solid digits, turned a
// little to show their bevel and walls, shaded in a skin's gradient with darker flanks, and ringed
// by the skin's outline, drawn on the CPU into an RGBA picture with a clear background. The skin
// cards and the skin-unlock bar show their samples this way, so a card wears the very digits the
// player will. Safe on a worker thread: it works on its own copy of the digits' meshes.
//
// Picture space: pixels, row 0 on top; the row is centred and fitted to the picture with a margin.

#include <string>
#include <vector>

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

/// The meshes of `text` (digits '0'..'9', the Latin numerals at the player's detail), copied.
std::vector<engine::render::GlyphMesh> digitRow(const engine::render::GlyphLibrary& glyphs,
                                                const std::u32string& text);

/// The row in `skin`'s look, `width` by `height` pixels; a clear picture for an empty row.
engine::render::Image digitPicture(const std::vector<engine::render::GlyphMesh>& row,
                                   const engine::render::GlyphSkin& skin, int width, int height,
                                   const DigitPictureLook& look = {});

}  // namespace content
