// The glyph rows of the player, the track blocks and the bullets: what each shows for a value,
// how the player's layouts follow the compact text, and the collider bands of all three.

#include <gtest/gtest.h>

#include <limits>

#include "../run_fixture.h"

namespace game::test {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct PlayerRowCase {
    std::int32_t value;
    const char* shows;
    std::int32_t stored;      ///< `number` afterwards
    float afterDotCell = -1;  ///< the after-dot cell width, or -1 when the row does not set it
    float leftInset = 99;     ///< the before-dot left inset, or 99 when it stays untouched
};

const PlayerRowCase kPlayerRows[] = {
    {0, "__|", 0},  // the player shows no glyph for 0
    {7, "__|7", 7},
    {9'999, "__|9999", 9'999},
    {10'000, "[10][K]|", 10'000, 1.5f, 0},
    {12'345, "[12].[3K]|", 12'345, 1.0f, 0},
    {99'999, "[100][K]|", 99'999, 1.5f, -1},
    {999'999, "[1000][K]|", 999'999, 1.5f, -2},
    {1'234'567, "[123].[5M]|", 1'234'567, 1.0f, -1},
    {10'000'000, "__|10000000", 10'000'000},
    {10'000'001, "[100][B]|", 10'000'001, 1.5f, -1},
    {-42, "__|42", 42},   // a negative value shows and keeps its magnitude
    {kMin, "__|", kMin},  // which the most negative value does not have
};

TEST(PlayerGlyphRow, ShowsEachTier) {
    for (const PlayerRowCase& c : kPlayerRows) {
        SCOPED_TRACE(c.value);
        RunWorld w;
        GlyphRowRig rig;
        auto& player = w.withRow<NumberPlayer>(w.object("Player"), rig);
        rig.LayoutAfterDotParent->cellSize.x = -1;
        rig.LayoutBeforeDotParent->padding.left = 99;
        rig.Layout->spacing.x = 5;
        player.AddNum(c.value);
        EXPECT_EQ(describeRow(rig), c.shows);
        EXPECT_EQ(player.number, c.stored);
        EXPECT_EQ(rig.LayoutAfterDotParent->cellSize.x, c.afterDotCell);
        EXPECT_EQ(rig.LayoutBeforeDotParent->padding.left, c.leftInset);
        EXPECT_EQ(rig.Layout->spacing.x, 0);  // every build ends by closing the row's gaps
        EXPECT_FALSE(player.IsSpacing);
    }
}

TEST(PlayerGlyphRow, RebuildReplacesTheLastGlyphs) {
    RunWorld w;
    GlyphRowRig rig;
    auto& player = w.withRow<NumberPlayer>(w.object("Player"), rig);
    player.AddNum(12'345);
    std::vector<engine::Ref<engine::Object>> old = player.SpwaningList;
    player.AddNum(42);
    EXPECT_EQ(describeRow(rig), "__|42");
    EXPECT_EQ(player.SpwaningList.size(), 2u);
    for (auto& clone : old) EXPECT_TRUE(clone->destroying()) << clone->name();
}

TEST(BlockGlyphRow, ShowsZeroAndTheMinusSign) {
    struct Case {
        std::int32_t value;
        bool negative;
        const char* shows;
        float cell;  ///< the main row's cell width afterwards
    };
    const Case cases[] = {
        {0, false, "[][]|0", 1.0f},  // one 0 glyph; the sub-rows stay as they were
        {50, false, "[][]|50", 1.0f},        {8, true, "[][]|-8", 1.0f},        {-8, true, "[][]|-8", 1.0f},
        {12'345, true, "[-12].[3K]|", 0.2f}, {10'000, false, "[10][K]|", 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RunWorld w;
        GlyphRowRig rig;
        auto& block = w.withRow<NonPlayerNum>(w.object("Block"), rig);
        engine::Object& minus = w.world.createObject("-", &w.world.createObject("signs"));
        block.MinusSign = minus;
        block.IsNegativeNum = c.negative;
        block.AddNum(c.value);
        EXPECT_EQ(describeRow(rig), c.shows);
        EXPECT_EQ(rig.Layout->cellSize.x, c.cell);
    }
}

TEST(BulletGlyphRow, CompactAfterPlainShowsTheAfterDotRow) {
    RunWorld w;
    GlyphRowRig rig;
    auto& bullet = w.withRow<ShooterNumberMaker>(w.object("Bullet"), rig);
    bullet.AddNum(7);
    EXPECT_EQ(describeRow(rig), "__|7");
    bullet.AddNum(2'000'000);
    EXPECT_EQ(describeRow(rig), "[200][M]|");
    bullet.AddNum(12'345);
    EXPECT_EQ(describeRow(rig), "[12].[3K]|");
    bullet.AddNum(10'000'000);
    EXPECT_EQ(describeRow(rig), "__|10000000");
    bullet.AddNum(0);
    EXPECT_EQ(describeRow(rig), "__|0");
    bullet.AddNum(-3);  // used as it is: no glyph, and the value stays negative
    EXPECT_EQ(describeRow(rig), "__|");
    EXPECT_EQ(bullet.number, -3);
}

TEST(GlyphRowColliders, BandsFollowTheFullValue) {
    struct Case {
        std::int32_t value;
        glm::vec2 playerCenter, playerSize, blockCenterX,
            bulletCenterX;  // x, y pairs; blocks and bullets x only
    };
    // Boxes start at centre (5, 5) and size (9, 9): what a band leaves alone stays at 5 or 9.
    const Case cases[] = {
        {9, {5, 5}, {9, 9}, {5, 9}, {5, 9}},
        {10, {0.04f, 5}, {1.843156f, 9}, {0.3785806f, 2.422942f}, {-0.1594941f, 3.039672f}},
        {999, {-0.03f, 0.6604824f}, {2.97f, 1.37762f}, {0.2367587f, 3.034511f}, {-0.1068789f, 3.821464f}},
        {12'345, {-0.007206334f, 5}, {3.769905f, 9}, {0.2508482f, 3.926079f}, {-0.1783031f, 4.784379f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RunWorld w;
        GlyphRowRig rp, rb, rs;
        auto& player = w.withRow<NumberPlayer>(w.object("Player"), rp);
        auto& block = w.withRow<NonPlayerNum>(w.object("Block"), rb);
        auto& bullet = w.withRow<ShooterNumberMaker>(w.object("Bullet"), rs);
        for (engine::BoxCollider* box : {player.AllNumberCollider.get(), block.AllNumberCollider.get(),
                                         bullet.AllNumberCollider.get()}) {
            box->center = glm::vec3(5);
            box->size = glm::vec3(9);
        }
        player.AddNum(c.value);
        block.AddNum(c.value);
        bullet.AddNum(c.value);
        EXPECT_EQ(glm::vec2(player.AllNumberCollider->center), c.playerCenter);
        EXPECT_EQ(glm::vec2(player.AllNumberCollider->size), c.playerSize);
        EXPECT_EQ(glm::vec2(block.AllNumberCollider->center.x, block.AllNumberCollider->size.x),
                  c.blockCenterX);
        EXPECT_EQ(glm::vec2(bullet.AllNumberCollider->center.x, bullet.AllNumberCollider->size.x),
                  c.bulletCenterX);
        EXPECT_EQ(player.AllNumberCollider->center.z, 5);
        EXPECT_EQ(player.AllNumberCollider->size.z, 9);
    }
}

}  // namespace
}  // namespace game::test
