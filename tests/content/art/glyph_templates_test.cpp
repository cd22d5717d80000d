// The content helpers: glyph template sets built from the installed fonts, wired into a row.

#include <gtest/gtest.h>

#include "../../game/run/run_fixture.h"
#include "game/common/glyph_looks.h"

namespace game::test {
namespace {

namespace render = engine::render;

TEST(GlyphTemplates, BuildsDressedTemplatesInRowOrder) {
    std::shared_ptr<const render::GlyphLibrary> library = render::GlyphLibrary::load();
    // Everything below builds on the digit font, so its absence stops the test here as a failure,
    // not a skip.
    ASSERT_TRUE(library) << "the digit font is missing";
    RunWorld w;
    engine::Object& owner = w.object("Player");
    const render::GlyphSkin& skin = game::looks::Gold;
    GlyphRowRig rig = buildGlyphTemplates(w.world, owner, library, render::NumeralStyle::Latin,
                                          render::GlyphLod::Bullet, skin);

    // The point is one of the templates, at kDot, so this loop checks it along with the digits.
    for (std::size_t i = 0; i < rig.templates.AllDigits.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Object* t = rig.templates.AllDigits[i].get();
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->activeSelf());
        auto* renderer = t->getComponent<render::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh);
        EXPECT_GT(renderer->mesh->triangleCount(), 0u);
        // The budget depends on the level of detail, so it is asked for with the same Bullet level
        // the row was built with; the check above keeps an empty mesh from passing.
        EXPECT_LE(renderer->mesh->triangleCount(), render::glyphTriangleBudget(render::GlyphLod::Bullet));
        EXPECT_EQ(renderer->outlineColor, skin.outlineHex);
        EXPECT_EQ(renderer->material.gradientTop, glm::vec4(skin.top, 1.0f));
    }
    // The point stands between the sub-rows, where showing it puts it between the digits.
    EXPECT_LT(rig.BeforeDotParent->siblingIndex(),
              rig.templates.AllDigits[GlyphTemplateSet::kDot]->siblingIndex());
    EXPECT_LT(rig.templates.AllDigits[GlyphTemplateSet::kDot]->siblingIndex(),
              rig.AfterDotParent->siblingIndex());

    // Another numeral style and level of detail from the same library; there are ten meshes here
    // because the point is not among them.
    DigitMeshes skinMeshes = digitMeshes(library, render::NumeralStyle::Devanagari, render::GlyphLod::Player);
    ASSERT_EQ(skinMeshes.size(), 10u);
    for (auto& mesh : skinMeshes) EXPECT_GT(mesh->triangleCount(), 0u);

    auto& player = owner.addComponent<NumberPlayer>();
    // Wiring comes before AddNum, since it is what gives the player its digit prefabs.
    wire(player, rig);
    ASSERT_EQ(player.digitPrefabs.size(), 10u);
    player.AddNum(1'234'567);
    // Each bracket is one sub-row: 1, 2 and 3 stand before the point, 5 and M after it.
    EXPECT_EQ(describeRow(rig), "[123].[5M]|");
}

}  // namespace
}  // namespace game::test
