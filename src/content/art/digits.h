#pragma once
// Rows of 3D digits as content builds them: one child object per character, centred on the row's
// object, in a skin's gradient and outline.

#include <string>

#include "content/art/glyph_templates.h"
#include "engine/render/glyph/glyph_library.h"
#include "engine/render/glyph/glyph_skins.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

struct DigitStyle {
    engine::render::NumeralStyle numerals = engine::render::NumeralStyle::Latin;
    engine::render::GlyphLod lod = engine::render::GlyphLod::Player;
    float scale = 1.0f;  ///< world units per digit unit (a digit is 1.38 tall at 1)
    bool shadow = true;  ///< a blob under the row
};

/// A row of `text` (UTF-8; digits of the style's numerals for '0'..'9') under `parent`. Under a
/// runner level (a LevelManager above `parent`) each ASCII digit gets its NonPlayerMeshChange and
/// joins the level's track digits, so the numeral style reaches it.
engine::Object& makeDigitRow(engine::World& world, const std::u32string& text,
                             const engine::render::GlyphSkin& skin, const DigitStyle& style = {},
                             engine::Object* parent = nullptr);

/// The digit templates of a number the rules build glyph by glyph (the player, bullets, blocks)
/// under `owner`, in `skin`; all numbers share one copy of each digit mesh, so a track's digits
/// draw together. Without a glyph library the rig is bare (headless worlds without fonts).
game::GlyphRowRig numberGlyphRig(engine::World& world, engine::Object& owner, engine::render::GlyphLod lod,
                                 const engine::render::GlyphSkin& skin);

/// The materials a skin gives a digit mesh: gradient face, darker flanks.
void applySkin(engine::Object& digit, const engine::render::GlyphSkin& skin);

}  // namespace content
