// The shell's pure rules, as tables: level choice and captions, level-numbered event names and the
// frame-rate mapping.

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/core/world.h"
#include "game/common/level_event_names.h"
#include "game/shell/frame_rate.h"
#include "game/shell/level_choice.h"

namespace {

using game::levels::levelObjectIndex;

// Checks number-to-result rules as tables of edge cases, then the components that apply the
// frame-rate rules. Stored levels become an object index and a caption, level numbers become event
// names, and refresh rates become target rates. The rule tests call plain functions with no world;
// the component tests build a small world and read its time settings or a label. Levels are
// zero-based in the choice rules and one-based in captions and event names.
TEST(LevelChoice, StoredLevelPicksAnObjectAndACaption) {
    struct Case {
        int stored;
        std::size_t objects;
        std::optional<std::size_t> shown;
        const char* label;
    };
    // With N objects the index is the level modulo N - 1: level 8 of 6 gives 8 mod 5 = 3, and 99
    // of 2 gives 99 mod 1 = 0. A single object needs its own case, since N - 1 would be zero.
    // Captions add one and pad to two digits, so 8 reads "09".
    const Case cases[] = {
        {0, 6, 0, "LEVEL 01"},
        {4, 6, 4, "LEVEL 05"},
        {5, 6, 0, "LEVEL 06"},  // cycles through the first N - 1; the last object is never chosen
        {8, 6, 3, "LEVEL 09"},
        {9, 6, 4, "LEVEL 10"},
        {99, 2, 0, "LEVEL 100"},
        {7, 1, 0, "LEVEL 08"},             // one object: always shown
        {3, 0, std::nullopt, "LEVEL 04"},  // none: nothing to show, the caption still reads
        {-4, 6, 0, "LEVEL 01"},            // a negative counter reads as level index 0
        {INT_MAX, 6, std::size_t(INT_MAX) % 5, "LEVEL 2147483647"},  // the caption saturates
    };
    for (const Case& c : cases) {
        // The stored value is cleaned once, before both rules, so index and caption agree: -4
        // becomes 0 for each.
        int level = game::levels::readLevel(c.stored);
        EXPECT_EQ(levelObjectIndex(level, c.objects), c.shown)
            << "stored " << c.stored << " of " << c.objects;
        EXPECT_EQ(game::levels::levelLabel(level), c.label) << "stored " << c.stored;
    }
}

// The zero is fixed text before the number, not padding: 11 gives "0" and "12", where the normal
// caption would read "LEVEL 12".
TEST(LevelChoice, TestModeCaptionAlwaysHasTheZero) {
    EXPECT_EQ(game::levels::testLevelLabel(0), "LEVEL 01");
    EXPECT_EQ(game::levels::testLevelLabel(11), "LEVEL 012");
}

TEST(LevelChoice, AttributionEventsNameLevelsFourSixAndEleven) {
    // Runs past both ends of the named levels, so their neighbours and a negative level are shown
    // to give no event.
    for (int level = -1; level <= 12; ++level) {
        auto event = game::levels::attributionLevelEvent(level);
        switch (level) {
            case 3:
                EXPECT_EQ(event, "level_4_started");
                break;
            case 5:
                EXPECT_EQ(event, "level_6_started");
                break;
            case 10:
                EXPECT_EQ(event, "level_11_started");
                break;
            default:
                EXPECT_EQ(event, std::nullopt) << level;
        }
    }
}

TEST(LevelEventNames, ThreeBandsPadTheLevelToThreeDigits) {
    // The stems carry the zeros and the number is appended as it is: 7 takes the first stem, 42
    // the second, 100 and above the third. A four-digit number simply grows longer.
    const game::BandedStems range{"Rewarded_FireRangeIncrease_Home_Closed_00",
                                  "Rewarded_FireRangeIncrease_Home_Closed_0",
                                  "Rewarded_FireRangeIncrease_Home_Closed_"};
    // The third stem differs in more than its zeros, so the 150 row proves that a stem is picked
    // rather than the number padded.
    const game::BandedStems greater{"Rewarded_Trigger_GetGreaterNumber_Track_Closed_00",
                                    "Rewarded_Trigger_GetGreaterNumber_Track_Closed_0",
                                    "Rewarded_TTrigger_GetGreaterNumber_Track_Closed_"};
    struct Case {
        const game::BandedStems* stems;
        int n;
        const char* want;
    };
    const Case cases[] = {
        {&range, 1, "Rewarded_FireRangeIncrease_Home_Closed_001"},
        {&range, 7, "Rewarded_FireRangeIncrease_Home_Closed_007"},
        {&range, 9, "Rewarded_FireRangeIncrease_Home_Closed_009"},
        {&range, 10, "Rewarded_FireRangeIncrease_Home_Closed_010"},
        {&range, 42, "Rewarded_FireRangeIncrease_Home_Closed_042"},
        {&range, 99, "Rewarded_FireRangeIncrease_Home_Closed_099"},
        {&range, 100, "Rewarded_FireRangeIncrease_Home_Closed_100"},
        {&range, 123, "Rewarded_FireRangeIncrease_Home_Closed_123"},
        {&range, 1234, "Rewarded_FireRangeIncrease_Home_Closed_1234"},
        {&greater, 150, "Rewarded_TTrigger_GetGreaterNumber_Track_Closed_150"},  // the high stem differs
        {&greater, 5, "Rewarded_Trigger_GetGreaterNumber_Track_Closed_005"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::bandedEventName(*c.stems, c.n), c.want);
    // This form takes one stem and adds no zeros.
    EXPECT_EQ(game::levelEventName("Start_level_", 7), "Start_level_7");
    EXPECT_EQ(game::levelEventName("Start_level_", 123), "Start_level_123");
}

TEST(FrameRate, RefreshRateMapsToTheHighestSupportedTarget) {
    // The pairs sit on and just below the steps: 120 keeps 120 but 119 drops to 90, and 59 falls
    // below the lowest step to -1.
    const std::pair<int, int> cases[] = {{144, 120}, {120, 120}, {119, 90}, {90, 90},
                                         {75, 60},   {60, 60},   {59, -1},  {30, -1}};
    for (auto [hz, want] : cases) EXPECT_EQ(game::GetTargetFrameRate(hz), want) << hz << " Hz";
}

TEST(FrameRate, ControllersSetTheTargetForTheDisplay) {
    struct Case {
        int hz;
        int controllerTarget;  // FrameRateController
        int counterTarget;     // FPSCounter; -2 = left as it was
        int vsync;
    };
    // The two components follow different rules. At 75 Hz the controller picks 60 while the
    // counter leaves the target alone and turns vertical sync on; at 30 Hz the controller gives -1
    // and the counter 30.
    const Case cases[] = {{90, 90, 90, 0}, {75, 60, -2, 1}, {30, -1, 30, 0}};
    for (const Case& c : cases) {
        engine::World world;
        world.device().setRefreshRate(c.hz);
        auto& label = world.createObject("Fps").addComponent<game::Label>();
        auto& controller = world.createObject("Controller").addComponent<game::FrameRateController>();
        controller.Fps_Text = &label;
        world.frame(1.0f / 60);
        EXPECT_EQ(world.time().targetFrameRate(), c.controllerTarget) << c.hz;
        EXPECT_EQ(label.text, std::to_string(c.controllerTarget)) << c.hz;

        // Overwrites the controller's result with a value neither component sets, so what is read
        // next is the counter's work. The -2 that survives at 75 Hz also shows that the controller
        // does not set its target again on the second frame.
        world.time().setTargetFrameRate(-2);
        world.createObject("Counter").addComponent<game::FPSCounter>();
        world.frame(1.0f / 60);
        EXPECT_EQ(world.time().targetFrameRate(), c.counterTarget) << c.hz;
        EXPECT_EQ(world.time().vSyncCount(), c.vsync) << c.hz;
    }
}

TEST(FrameRate, AverageShowsTheSteadyRateAndSkipsZeroLengthFrames) {
    engine::World world;
    auto& o = world.createObject("Fps");
    auto& label = o.addComponent<game::Label>();
    auto& fps = o.addComponent<game::FPSTest>();
    fps.setEnabled(false);  // fed by hand below
    // No frame of the world runs here, so the interval has to be started by hand.
    fps.timeleft = fps.updateInterval;
    // 64 frames a second (exact in binary, so the half second ends on the 32nd frame).
    for (int i = 0; i < 31; ++i) fps.countFrame(1.0f / 64, 1.0f);
    EXPECT_EQ(label.text, "");   // not yet half a second
    fps.countFrame(0.0f, 0.0f);  // a paused frame carries no rate
    // This is the 32nd counted frame and completes the half second. Had the zero-length frame been
    // counted too, there would be 33 and the figure would not be 64.00.
    fps.countFrame(1.0f / 64, 1.0f);
    EXPECT_EQ(label.text, "64.00");
    // Showing the figure also starts the next interval afresh.
    EXPECT_EQ(fps.frames, 0);
    EXPECT_FLOAT_EQ(fps.timeleft, fps.updateInterval);
}

}  // namespace
