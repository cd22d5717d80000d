/*
 * Lays out rows of 3D glyphs as scene objects and gives them a skin's look. makeDigitRow first
 * gathers the meshes and their total width, then places one child per glyph and dresses it through
 * applySkin. numberGlyphRig instead hands the work to the template builders in game, passing on
 * the glyph library held by Art.
 */
#include "content/art/digits.h"

#include <tuple>

#include "content/art/art.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "game/runner/track_values.h"

namespace content {

namespace r = engine::render;

void applySkin(engine::Object& digit, const r::GlyphSkin& skin) {
    // The renderer must already be on the object: without one the call changes nothing, which is
    // why makeDigitRow adds it first.
    auto* mr = digit.getComponent<r::MeshRenderer>();
    if (!mr) return;
    mr->material.gradient = r::GradientSpace::Object;
    mr->material.gradientTop = glm::vec4(skin.top, 1);
    mr->material.gradientBottom = glm::vec4(skin.bottom, 1);
    mr->material.gradientMinY = 0;
    mr->material.gradientMaxY = 1.38f;
    mr->material.uvShade = 0.6f;
    mr->material.gloss = 0.75f;
    mr->outline = true;
    mr->outlineColor = skin.outlineHex;
}

engine::Object& makeDigitRow(engine::World& world, const std::u32string& text, const r::GlyphSkin& skin,
                             const DigitStyle& style, engine::Object* parent) {
    Art& art = Art::get();
    engine::Object& row = world.createObject("Digits", parent);
    float width = 0;
    std::vector<std::tuple<char32_t, MeshPtr, float>> glyphs;
    for (char32_t c : text) {
        MeshPtr mesh = art.glyph(style.numerals, c, style.lod);
        // A character without a mesh is left out of the width as well, so it leaves no gap in the
        // row.
        if (!mesh) continue;
        float advance = art.glyphs()->get(style.numerals, c, style.lod).advance;
        glyphs.push_back({c, mesh, advance});
        width += advance;
    }
    // On a runner level every digit follows the numeral style, whoever builds the piece.
    game::LevelManager* level = parent ? parent->getComponentInParent<game::LevelManager>() : nullptr;
    // Each glyph is placed at the running x: three advances of 0.92 give a width of 2.76 and
    // positions -1.38, -0.46 and 0.46. These are digit units, since the scale goes on the row
    // afterwards.
    float x = -width * 0.5f;
    for (auto& [ch, mesh, advance] : glyphs) {
        engine::Object& digit = world.createObject("Digit", &row);
        auto& mr = digit.addComponent<r::MeshRenderer>();
        mr.mesh = mesh;
        mr.castShadow = style.shadow;
        applySkin(digit, skin);
        digit.transform().setLocalPosition({x, 0, 0});
        x += advance;
        if (level && ch >= U'0' && ch <= U'9') {
            auto& change = digit.addComponent<game::NonPlayerMeshChange>();
            change.DigitId = int(ch - U'0');
            level->AllNOnPlayerMesh.emplace_back(change);
        }
    }
    row.transform().setLocalScale(glm::vec3(style.scale));
    return row;
}

game::GlyphRowRig numberGlyphRig(engine::World& world, engine::Object& owner, engine::render::GlyphLod lod,
                                 const engine::render::GlyphSkin& skin) {
    const auto& glyphs = Art::get().glyphs();
    if (!glyphs) return game::buildGlyphRowRig(world, owner);
    return game::buildGlyphTemplates(world, owner, glyphs, engine::render::NumeralStyle::Latin, lod, skin);
}

}  // namespace content
