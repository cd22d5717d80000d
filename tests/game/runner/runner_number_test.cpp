// The runner's number: the digit row, the scale and body-box bands it takes from the shown value,
// the start-up seeding of its saved values, and the skin it wears.

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace game::test {
namespace {

// One row of the table below: the value handed to AddNum on a new scene and the state expected
// right after it. Only the x parts of the runner's scale and of the box's sideways band are listed
// apart from the box's height band, because the two bands change at different values.
struct BandCase {
    std::int32_t value;
    std::string digits;  ///< the clones shown, in order
    float scale;
    float centerX, sizeX;  ///< the body box after the build
    float centerY, sizeY;
    bool fails;
};

/// The box the rig starts with: what 9 and below leave alone.
constexpr float kBoxX = 0, kBoxY = 0.69f, kBoxW = 1.0f, kBoxH = 1.38f;

// The rows sit on both sides of each change. The scale steps at 10, 100 and 999 but the box at 10,
// 100 and 1000, so 999 pairs the largest scale with the box of 100. From 10 to 99 only the box's x
// values change. Zero and negative values take the 2.1 scale and keep the starting box.
const BandCase kBands[] = {
    {7, "7", 1.4f, kBoxX, kBoxW, kBoxY, kBoxH, false},
    {9, "9", 1.4f, kBoxX, kBoxW, kBoxY, kBoxH, false},
    {10, "10", 1.6f, -0.3594506f, -1.843156f, kBoxY, kBoxH, false},
    {99, "99", 1.6f, -0.3594506f, -1.843156f, kBoxY, kBoxH, false},
    {100, "100", 1.8f, -0.280414f, 3.373421f, 0.6604824f, 1.37762f, false},
    {998, "998", 1.8f, -0.280414f, 3.373421f, 0.6604824f, 1.37762f, false},
    {999, "999", 2.1f, -0.280414f, 3.373421f, 0.6604824f, 1.37762f, false},  // the scale's band ends at 998
    {1000, "1000", 2.1f, -0.3850904f, 3.344313f, kBoxY, kBoxH, false},
    {2147483647, "2147483647", 2.1f, -0.3850904f, 3.344313f, kBoxY, kBoxH, false},
    {0, "0", 2.1f, kBoxX, kBoxW, kBoxY, kBoxH, true},
    {-5, "", 2.1f, kBoxX, kBoxW, kBoxY, kBoxH, false},
};

// Joins the clones' names in list order, so 305 reads back as "305" only if each clone is named
// after its digit. Destroyed and hidden clones are skipped, and an empty row gives an empty
// string.
std::string shownDigits(const Number& n) {
    std::string out;
    for (auto& clone : n.SpwaningList)
        if (clone && clone->activeSelf()) out += clone->name();
    return out;
}

TEST(RunnerNumber, EachValueTakesItsDigitsScaleAndBodyBox) {
    for (const BandCase& c : kBands) {
        SCOPED_TRACE(c.value);
        // Each row needs its own scene: the box and the fail flag could otherwise carry over from
        // the row before, and the one-digit base 5 leaves the box as the rig built it.
        RunnerScene s(5);
        // AddNum replaces the number instead of adding to it: from 5, a 7 shows "7", not "12".
        s.number().AddNum(c.value);
        EXPECT_EQ(shownDigits(s.number()), c.digits);
        EXPECT_FLOAT_EQ(s.runner->transform().localScale().x, c.scale);
        const engine::BoxCollider& box = *s.number().AllNumberCollider;
        EXPECT_FLOAT_EQ(box.center.x, c.centerX);
        EXPECT_FLOAT_EQ(box.size.x, c.sizeX);
        EXPECT_FLOAT_EQ(box.center.y, c.centerY);
        EXPECT_FLOAT_EQ(box.size.y, c.sizeY);
        EXPECT_EQ(s.trigger().IsFail, c.fails) << "only a shown 0 fails the run";
    }
}

TEST(RunnerNumber, ClonesComeAfterTheTemplatesInTheOrderOfTheirDigits) {
    RunnerScene s(5);
    s.number().AddNum(305);
    s.frames(1);  // the row lays out after the frame
    ASSERT_EQ(s.number().SpwaningList.size(), 3u);
    float x0 = s.number().SpwaningList[0]->transform().localPosition().x;
    float x1 = s.number().SpwaningList[1]->transform().localPosition().x;
    float x2 = s.number().SpwaningList[2]->transform().localPosition().x;
    EXPECT_LT(x0, x1);
    EXPECT_LT(x1, x2);
    EXPECT_NEAR(x0 + x2, 0, 1e-4f) << "the row is centred";
    s.number().AddNum(4);
    s.frames(1);
    EXPECT_EQ(shownDigits(s.number()), "4") << "a rebuild replaces every clone";
}

TEST(RunnerNumber, AFreshStoreSeedsTheRunnersValuesByItsOwnFlag) {
    for (bool shopSeededFirst : {false, true}) {
        SCOPED_TRACE(shopSeededFirst ? "the shop ran first" : "fresh store");
        RunnerScene s(0, false);
        if (shopSeededFirst) {
            // The shop's own first-run flag set before the runner ever started: reload afresh.
            s.prefs.deleteAll();
            // The first load has already seeded the store, hence the wipe. With only the shop's
            // flag present, the reload must still seed the runner's values.
            s.prefs.setInt(prefs::ShopStarted, 1);
            s.world.loadScene("Ardentfall");
            s.frames(3);
        }
        EXPECT_EQ(s.prefs.getInt(prefs::PlayerNumValue), 2);
        EXPECT_EQ(s.prefs.getInt(prefs::IncreaseNumPrice), 100);
        EXPECT_EQ(s.prefs.getInt(prefs::IncomePrice), 500);
        EXPECT_FLOAT_EQ(s.prefs.getFloat(prefs::CurrentIncome), 1.0f);
        // number() looks up the current instance on each call, so this reads the reloaded scene's
        // object.
        EXPECT_EQ(s.number().number, 2) << "the runner never starts at 0";
        EXPECT_EQ(s.value().Value, 2);
        EXPECT_FALSE(s.trigger().IsFail);
    }
}

TEST(RunnerNumber, AReturningRunnerStartsOnItsStoredBaseNumberOffTheCentreAboveNine) {
    RunnerScene s(12);
    EXPECT_EQ(s.number().number, 12);
    EXPECT_EQ(s.value().Value, 12);
    EXPECT_FLOAT_EQ(s.runner->transform().position().x, 0.5f);
}

TEST(RunnerNumber, WearsTheFirstSkinThatIsBothSelectedAndUnlocked) {
    RunnerScene s(5);
    s.prefs.setInt("FlagSkinSelect", 1);  // selected but locked: passed over
    s.prefs.setInt("GreenSkinSelect", 1);
    s.prefs.setInt("Skin3", 1);
    s.world.loadScene("Ardentfall");
    s.frames(3);
    Number& n = s.number();
    // If both dresses had the same colour, the last check would also pass for a runner wearing the
    // first one.
    ASSERT_NE(n.skinDresses[3].material.gradientTop, n.skinDresses[0].material.gradientTop);
    const auto* look = n.digitPrefabs[0]->getComponentInChildren<engine::render::MeshRenderer>(true);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->material.gradientTop, n.skinDresses[3].material.gradientTop);
}

}  // namespace
}  // namespace game::test
