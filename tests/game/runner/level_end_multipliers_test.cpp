// The runner's level-end multipliers: the slot under the slider's handle and the dial's bands
// (bounds included, any angle), and the needle on the shipped panel: a reading between bands keeps
// the last one, the earned multiplier applies to both of the runner's values, and the banked cash
// is that same multiplied number.

#include "game/runner/level_end_multipliers.h"

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace game::test {
namespace {

struct SlotCase {
    float stopAt;
    int slots;
    int slot;
};

TEST(SliderSlot, EachSlotHoldsItsUpperBoundAndTheEndsReadTheEndSlots) {
    const SlotCase cases[] = {
        {0.0f, 4, 0},  {0.25f, 4, 0}, {0.26f, 4, 1}, {0.5f, 4, 1},     {0.75f, 4, 2},
        {0.76f, 4, 3}, {1.0f, 4, 3},  {1.0f, 3, 2},  {1.0f / 3, 3, 0}, {0.34f, 3, 1},
        {1.0f, 7, 6},  {0.5f, 7, 3},  {-0.1f, 4, 0}, {1.2f, 4, 3},     {0.5f, 0, -1},
    };
    for (const SlotCase& c : cases)
        EXPECT_EQ(sliderSlot(c.stopAt, c.slots), c.slot) << c.stopAt << " of " << c.slots << " slots";
}

struct BandCase {
    float degrees;
    int multi;  ///< 0: no band
    int highlight;
};

TEST(DialBand, TheFirstBandHoldingTheNormalisedAngleCounts) {
    const BandCase cases[] = {
        {0, 5, 4},         {10, 5, 4},   {20, 5, 4},  {20.5f, 0, -1}, {23, 0, -1}, {26, 3, 7},
        {67, 3, 7},        {70, 0, -1},  {74, 2, 0},  {100, 2, 0},    {120, 2, 0}, {120.5f, 4, 5},
        {155, 4, 5},       {160, 0, -1}, {165, 2, 2}, {200, 2, 2},    {205, 3, 3}, {245, 3, 3},
        {250, 0, -1},      {255, 2, 6},  {286, 2, 6}, {300, 4, 1},    {330, 4, 1}, {335, 0, -1},
        {340, 5, 4},       {350, 5, 4},  {360, 5, 4}, {-10, 5, 4},    {370, 5, 4}, {-260, 2, 0},
        {720 + 130, 4, 5},
    };
    for (const BandCase& c : cases) {
        const DialBand* band = dialBand(c.degrees);
        if (c.multi == 0) {
            EXPECT_EQ(band, nullptr) << c.degrees;
            continue;
        }
        ASSERT_NE(band, nullptr) << c.degrees;
        EXPECT_EQ(band->multi, c.multi) << c.degrees;
        EXPECT_EQ(band->highlight, c.highlight) << c.degrees;
    }
}

TEST(CircleNeedle, AReadingBetweenBandsKeepsTheLastAndTheEarnedNumberIsTheBankedOne) {
    RunnerScene s(10);
    s.prefs.setInt(prefs::TotalCash, 100);
    s.hub->CompletePannel->setActive(true);
    s.hub->CompletePannel->find("NeedlePanel")->setActive(true);
    ASSERT_TRUE(SpinPrize::Instance);
    SpinPrize& needle = *SpinPrize::Instance;
    s.setValues(40);
    auto turnTo = [&](float degrees) {
        needle.CircleImageNeedle->transform().setLocalEulerAngles({0, 0, degrees});
        needle.CircleNeedleRotate();
    };
    turnTo(130);
    EXPECT_EQ(needle.multi, 4);
    EXPECT_EQ(needle.CashMultyPlyText->text, "160$");
    ASSERT_EQ(needle.highlighterImage.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(needle.highlighterImage[i]->activeSelf(), i == 5) << i;
    turnTo(23);  // between bands: the texts, highlights and multiplier stay
    EXPECT_EQ(needle.multi, 4);
    EXPECT_EQ(needle.CashMultyPlyText->text, "160$");
    EXPECT_TRUE(needle.highlighterImage[5]->activeSelf());
    needle.EarnReward();
    EXPECT_EQ(s.number().number, 160);
    EXPECT_EQ(s.value().Value, 160);
    EXPECT_FALSE(s.hub->CompletePannel->activeSelf());
    s.run(1.1f);  // the banking a second later
    EXPECT_EQ(s.prefs.getInt(prefs::TotalCash), 100 + 160);
    EXPECT_TRUE(s.number().banked());
    s.number().ReduceNum();  // a second bank of the same level adds nothing
    EXPECT_EQ(s.prefs.getInt(prefs::TotalCash), 100 + 160);
}

}  // namespace
}  // namespace game::test
