/*
 * Builds the object tree behind a number made of glyphs and connects it to the component that
 * shows it. buildGlyphRowRig makes the bare objects, dressGlyphTemplates gives them meshes and a
 * skin, and a wire overload copies the rig's pointers into a component. The link between the steps
 * is the template index: a slot in AllDigits stands for the character at the same place in
 * kTemplateChars.
 */
#include "content/art/glyph_templates.h"

#include <array>

#include "engine/render/components.h"
#include "game/run/shooting/shooter_number_maker.h"
#include "game/run/track/non_player_num.h"

namespace game {

namespace {

using engine::Object;
namespace render = engine::render;

constexpr float kGlyphHeight = 1.38f;   ///< digit units
constexpr float kGlyphAdvance = 0.92f;  ///< digit units: a digit's width with its side bearings
/// The characters of the 14 templates, by index.
constexpr std::array<char32_t, GlyphTemplateSet::kCount> kTemplateChars{
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U'.', U'K', U'M', U'B'};

// Serves the main row and both sub-rows, so all three use the same cell size.
engine::ui::GridLayoutGroup& addRowLayout(Object& row) {
    auto& grid = row.addComponent<engine::ui::GridLayoutGroup>();
    grid.cellSize = {kGlyphAdvance, kGlyphHeight};
    grid.constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.childAlignment = engine::ui::ChildAlignment::MiddleCenter;
    return grid;
}

// The cast to char loses nothing because every entry of kTemplateChars is ASCII.
std::string templateName(char32_t ch) { return std::string(1, char(ch)); }

}  // namespace

GlyphRowRig buildGlyphRowRig(engine::World& world, Object& parent) {
    GlyphRowRig rig;
    Object& row = world.createObject("numbersparent", &parent);
    rig.numbersparent = &row;
    rig.Layout = &addRowLayout(row);
    Object& before = world.createObject("BeforeDotParent", &row);
    rig.BeforeDotParent = &before;
    rig.LayoutBeforeDotParent = &addRowLayout(before);
    // Made between the two sub-rows on purpose: creation order decides where the point stands
    // among the row's children.
    Object& dot = world.createObject(".", &row);
    dot.setActive(false);
    rig.templates.AllDigits[GlyphTemplateSet::kDot] = dot;
    Object& after = world.createObject("AfterDotParent", &row);
    rig.AfterDotParent = &after;
    rig.LayoutAfterDotParent = &addRowLayout(after);
    for (int i = 0; i < GlyphTemplateSet::kCount; ++i) {
        // The point already has its slot; making it again here would overwrite that slot with an
        // object standing after both sub-rows.
        if (i == GlyphTemplateSet::kDot) continue;
        Object& t = world.createObject(templateName(kTemplateChars[std::size_t(i)]), &row);
        t.setActive(false);
        rig.templates.AllDigits[std::size_t(i)] = t;
    }
    return rig;
}

void dressGlyphTemplates(const GlyphTemplateSet& templates, const GlyphLibraryPtr& library,
                         render::NumeralStyle style, render::GlyphLod lod, const render::GlyphSkin& skin) {
    render::Material material = glyphMaterial(skin);
    for (std::size_t i = 0; i < templates.AllDigits.size(); ++i) {
        Object* t = templates.AllDigits[i].get();
        if (!t) continue;
        auto* renderer = t->getComponent<render::MeshRenderer>();
        // A renderer that is already there is reused, so a rig can be dressed again in another
        // skin or style without gaining a second one.
        if (!renderer) renderer = &t->addComponent<render::MeshRenderer>();
        renderer->mesh = render::sharedGlyphMesh(library, style, kTemplateChars[i], lod);
        renderer->material = material;
        renderer->outline = true;
        renderer->outlineColor = std::string(skin.outlineHex);
    }
}

GlyphRowRig buildGlyphTemplates(engine::World& world, Object& parent, const GlyphLibraryPtr& library,
                                render::NumeralStyle style, render::GlyphLod lod,
                                const render::GlyphSkin& skin) {
    GlyphRowRig rig = buildGlyphRowRig(world, parent);
    dressGlyphTemplates(rig.templates, library, style, lod, skin);
    return rig;
}

DigitMeshes digitMeshes(const GlyphLibraryPtr& library, render::NumeralStyle style, render::GlyphLod lod) {
    DigitMeshes out;
    // Filled in order, so element d is the mesh of digit d: element 7 comes from U'0' + 7, which
    // is U'7'.
    for (int d = 0; d < 10; ++d)
        out.push_back(render::sharedGlyphMesh(library, style, char32_t(U'0' + d), lod));
    return out;
}

render::Material glyphMaterial(const render::GlyphSkin& skin) {
    render::Material m;
    m.gradient = render::GradientSpace::Object;
    m.gradientTop = glm::vec4(skin.top, 1.0f);
    m.gradientBottom = glm::vec4(skin.bottom, 1.0f);
    // The gradient's ends match the digit's foot and head in its own space; a change to
    // kGlyphHeight moves the upper end along with the grid cells.
    m.gradientMinY = 0.0f;
    m.gradientMaxY = kGlyphHeight;
    m.uvShade = 1.0f;
    m.gloss = 0.75f;  // bright, shiny toy digits
    return m;
}

void wire(NumberPlayer& player, const GlyphRowRig& rig) {
    player.NumbersList = {rig.templates};
    player.numbersparent = rig.numbersparent;
    player.BeforeDotParent = rig.BeforeDotParent;
    player.AfterDotParent = rig.AfterDotParent;
    player.Layout = rig.Layout;
    player.LayoutBeforeDotParent = rig.LayoutBeforeDotParent;
    player.LayoutAfterDotParent = rig.LayoutAfterDotParent;
    // Takes the first ten slots, the digits 0 to 9, and leaves out the point and K, M and B. This
    // holds only while the digits come first in kTemplateChars.
    player.digitPrefabs.assign(rig.templates.AllDigits.begin(), rig.templates.AllDigits.begin() + 10);
}

// Only the main row's grid is handed over; the sub-rows keep their grids as components, but the
// block gets no pointer to them.
void wire(NonPlayerNum& block, const GlyphRowRig& rig) {
    block.NumbersList = {rig.templates};
    block.numbersparent = rig.numbersparent;
    block.BeforeDotParent = rig.BeforeDotParent;
    block.AfterDotParent = rig.AfterDotParent;
    block.Layout = rig.Layout;
}

void wire(ShooterNumberMaker& bullet, const GlyphRowRig& rig) {
    bullet.NumbersList = {rig.templates};
    bullet.numbersparent = rig.numbersparent;
    bullet.BeforeDotParent = rig.BeforeDotParent;
    bullet.AfterDotParent = rig.AfterDotParent;
}

}  // namespace game
