#pragma once
// Helpers for content: the glyph row of a player number, a track block or a bullet, built from
// the glyph library, so a scene gets its 14 templates, sub-rows and grid layouts in one call and
// hands them to the component's fields with wire().
//
// The rig under `parent`: the main row (numbersparent, with its grid `Layout`) holding, in this
// order, the before-dot sub-row, the decimal point template (between the sub-rows, where it is
// shown in place), the after-dot sub-row, and then the hidden templates 0-9, K, M and B. Glyph
// units (digit about 0.92 wide, 1.38 tall); content scales the parent.

#include <memory>
#include <string_view>

#include "engine/render/glyph/glyph_library.h"
#include "engine/render/glyph/glyph_skins.h"
#include "engine/render/renderer.h"
#include "engine/ui/layout_group.h"
#include "game/run/player/glyph_row.h"
#include "game/run/player/number_player.h"

namespace game {

class NonPlayerNum;
class ShooterNumberMaker;

/// Templates hold the library's own meshes (sharedGlyphMesh): every row draws the same uploads.
using GlyphLibraryPtr = std::shared_ptr<const engine::render::GlyphLibrary>;

struct GlyphRowRig {
    engine::Object* numbersparent = nullptr;
    engine::Object* BeforeDotParent = nullptr;
    engine::Object* AfterDotParent = nullptr;
    engine::ui::GridLayoutGroup* Layout = nullptr;
    engine::ui::GridLayoutGroup* LayoutBeforeDotParent = nullptr;
    engine::ui::GridLayoutGroup* LayoutAfterDotParent = nullptr;
    GlyphTemplateSet templates;
};

/// The rig with bare templates (named "0".."9", ".", "K", "M", "B"; no meshes), all hidden.
GlyphRowRig buildGlyphRowRig(engine::World& world, engine::Object& parent);
/// Gives every template its mesh from the library in `style` and `lod`, drawn in `skin`.
void dressGlyphTemplates(const GlyphTemplateSet& templates, const GlyphLibraryPtr& library,
                         engine::render::NumeralStyle style, engine::render::GlyphLod lod,
                         const engine::render::GlyphSkin& skin);
/// The rig with dressed templates: buildGlyphRowRig, then dressGlyphTemplates.
GlyphRowRig buildGlyphTemplates(engine::World& world, engine::Object& parent, const GlyphLibraryPtr& library,
                                engine::render::NumeralStyle style, engine::render::GlyphLod lod,
                                const engine::render::GlyphSkin& skin);

/// The ten digit meshes of a style, for a skin's mesh array on NumberPlayer.
DigitMeshes digitMeshes(const GlyphLibraryPtr& library, engine::render::NumeralStyle style,
                        engine::render::GlyphLod lod);
/// A skin's look as a material: its vertical gradient over the digit band, flanks shaded.
engine::render::Material glyphMaterial(const engine::render::GlyphSkin& skin);

/// Puts the rig into the component's display fields (its template list becomes the rig's set).
void wire(NumberPlayer& player, const GlyphRowRig& rig);
void wire(NonPlayerNum& block, const GlyphRowRig& rig);
void wire(ShooterNumberMaker& bullet, const GlyphRowRig& rig);

}  // namespace game
