// Revenue milestones, play time, launch length and the game-analytics wrapper, on the local
// services and the world's clock: forty minutes of play run through frames in milliseconds.

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <sstream>

#include "analytics_rig.h"
#include "game/common/pref_keys.h"
#include "game/services/ad_revenue_aggregator.h"
#include "game/services/game_analytics_manager.h"
#include "game/services/number_text.h"
#include "game/services/play_time_tracker.h"

namespace {

using game::DruvAdRevenueAggregator;
using game::DruvPlayTimeTracker;
using game::DruvSessionAnalyticsManager;
using test::AnalyticsRig;

// Only the eight listed counts send an event, and the count of 22 closes the cycle. The 24
// impressions therefore give eight events from the first cycle and one from the second.
TEST(RevenueMilestones, CountsReachEachMilestoneThenTheCycleStartsOver) {
    AnalyticsRig rig;
    auto& counter = rig.world.createObject("Milestones").addComponent<DruvAdRevenueAggregator>();
    const std::map<int, std::string> milestones = {
        {2, "TwoAdsShown"},  {3, "ThreeAdsShown"},     {5, "FiveAdsShown"},      {8, "EightAdsShown"},
        {10, "TenAdsShown"}, {14, "FourteenAdsShown"}, {18, "EighteenAdsShown"}, {22, "TwentyTwoAdsShown"}};
    std::vector<std::string> expected;
    for (int n = 1; n <= 24; ++n) {
        counter.OnAdImpression(0.01);
        // Maps the running number to 1 to 22: 22 stays 22, 23 becomes 1 and 24 becomes 2, which is
        // a milestone again.
        int inCycle = (n - 1) % 22 + 1;
        if (auto it = milestones.find(inCycle); it != milestones.end())
            expected.push_back("cloud/" + it->second);
    }
    EXPECT_EQ(rig.names(), expected);
    auto lines = rig.lines();
    EXPECT_NEAR(lines[0].params["value"].get<double>(), 0.02, 1e-6);
    // The eighth event is the 22nd impression, 22 times 0.01. The tolerance is ten times wider
    // than for the first event because rounding adds up over the additions.
    EXPECT_NEAR(lines[7].params["value"].get<double>(), 0.22, 1e-5);  // summed in single precision
    EXPECT_EQ(lines.size(), 9u);                                      // the 24th is the second of a new cycle
    // The sum starts over together with the count: a sum that ran on would give 0.24 here.
    EXPECT_NEAR(lines[8].params["value"].get<double>(), 0.02, 1e-6);
    EXPECT_EQ(rig.prefs().getInt(game::prefs::AdCount), 2);
    EXPECT_EQ(lines[3].params["currency"], "USD");
    // A count that is no milestone gets the general name.
    EXPECT_EQ(DruvAdRevenueAggregator::GetEventName(4), "AdsShown");
}

// The stored count of 1 and sum of 0.5 play the part of an earlier launch. The next impression is
// then number 2, a milestone, and reports 0.5 + 0.25 = 0.75.
TEST(RevenueMilestones, TheCountAndSumSurviveARestart) {
    AnalyticsRig rig;
    rig.prefs().setInt(game::prefs::AdCount, 1);
    rig.prefs().setFloat(game::prefs::TroasCache, 0.5f);
    rig.world.createObject("Milestones").addComponent<DruvAdRevenueAggregator>().OnAdImpression(0.25);
    ASSERT_EQ(rig.lines().size(), 1u);
    EXPECT_EQ(rig.lines()[0].event, "TwoAdsShown");
    EXPECT_FLOAT_EQ(rig.lines()[0].params["value"].get<float>(), 0.75f);
}

// A stored 125.5 plus 55 seconds is 180.5 and passes minute 3, while 50 seconds end at 175.5 and
// pass nothing; minute 2 was already behind the stored total and is not sent again. Negative and
// unreadable totals count as zero: if -30 were kept, 61 seconds would end at 31 and send no event.
TEST(PlayTime, EachNewWholeMinuteIsReportedOnceFromTheStoredTotalOn) {
    struct Case {
        const char* stored;  ///< null: no key
        float timeScale;
        float playSeconds;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"125.5", 1, 55, {"cloud/game_3_minutes"}},
        {"125.5", 1, 50, {}},
        {nullptr, 1, 61, {"cloud/game_1_minute"}},
        {"-30", 1, 61, {"cloud/game_1_minute"}},
        {"lots", 1, 61, {"cloud/game_1_minute"}},
        {nullptr, 2, 61, {"cloud/game_1_minute", "cloud/game_2_minutes"}},
        {nullptr, 0, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " x" + std::to_string(c.timeScale));
        AnalyticsRig rig;
        if (c.stored) rig.prefs().setString(game::prefs::PlaytimeTotalSeconds, c.stored);
        rig.world.createObject("PlayTime").addComponent<DruvPlayTimeTracker>();
        // Play time follows game time: 61 seconds at double speed make 122 and pass two minutes,
        // while at scale 0 even 200 seconds pass none.
        rig.world.time().setTimeScale(c.timeScale);
        rig.seconds(c.playSeconds);
        EXPECT_EQ(rig.names(), c.events);
    }
}

TEST(PlayTime, PausesAndFocusLossStopTheCountAndSaveIt) {
    AnalyticsRig rig;
    auto& tracker = rig.world.createObject("PlayTime").addComponent<DruvPlayTimeTracker>();
    rig.seconds(10);
    rig.world.setFocused(false);
    // No frame runs between the loss of focus and this read, so the save has to happen in the
    // focus change itself.
    EXPECT_NEAR(game::numbers::readInvariant(rig.prefs().getString(game::prefs::PlaytimeTotalSeconds)), 10,
                0.05);
    rig.seconds(100);
    rig.world.setFocused(true);
    rig.world.setPaused(true);
    rig.seconds(100);
    rig.world.setPaused(false);
    rig.seconds(40);
    // Only the first 10 and the last 40 seconds count; the 100 without focus and the 100 paused do
    // not. The total stays below 60, so no minute event is due yet.
    EXPECT_NEAR(DruvPlayTimeTracker::TotalSecondsPlayed, 50, 0.1);
    EXPECT_TRUE(rig.lines().empty());
    // A total that passes several minutes at once (a long frame): only the latest is reported.
    DruvPlayTimeTracker::TotalSecondsPlayed += 200;
    // The total is now about 250 seconds. The fourth minute ends at 240, so minute 4 is sent and
    // minutes 1 to 3 are skipped.
    rig.frames(1);
    EXPECT_EQ(rig.names(), std::vector<std::string>{"cloud/game_4_minutes"});
    // One tracker per process: a second one goes.
    engine::Ref<DruvPlayTimeTracker> second(
        &rig.world.createObject("Again").addComponent<DruvPlayTimeTracker>());
    // The duplicate is gone after this frame. It is held through a Ref, which then tests false,
    // while the instance still points at the first tracker.
    rig.frames(1);
    EXPECT_EQ(DruvPlayTimeTracker::_instance.get(), &tracker);
    EXPECT_FALSE(second);
}

// Letters are lowered and each byte other than a letter, digit or underscore becomes an
// underscore, so the two bytes of the umlaut give two. A name that would start with a digit gets
// "event_" in front, as with the empty prefix, where "5_minutes" comes first. The result is cut at
// 40 characters: the long prefix fills them all and the number is lost.
TEST(PlayTime, MinuteEventNamesAreCleanedAndCut) {
    struct Case {
        const char* prefix;
        int minutes;
        const char* name;
    };
    const Case cases[] = {
        {"game_", 1, "game_1_minute"},
        {"game_", 2, "game_2_minutes"},
        {"Level Time!", 3, "level_time_3_minutes"},
        {"9x", 3, "event_9x3_minutes"},
        {"", 5, "event_5_minutes"},
        {"a_very_long_prefix_for_play_time_events_", 12, "a_very_long_prefix_for_play_time_events_"},
        {"Zeit-ä_", 7, "zeit____7_minutes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DruvPlayTimeTracker::minuteEventName(c.prefix, c.minutes), c.name) << c.prefix;
}

/// Frames of the longest real time a frame counts.
void realMinutes(AnalyticsRig& rig, float minutes) {
    // The division is truncated, so the simulated span can end just short of the minutes asked
    // for. The spans used here end well away from the thresholds under test.
    for (int frame = 0; frame < int(minutes * 60 / engine::Time::kMaximumDelta); ++frame)
        rig.world.frame(engine::Time::kMaximumDelta);
}

// Both cases run 9 and then 45 minutes, 54 in all, so the 10 and 40 minute thresholds are both
// passed in each. Only the thresholds switched on by the case may send anything.
TEST(SessionLength, EnabledThresholdsAreReportedOnceEachOnRealTime) {
    struct Case {
        const char* name;
        std::function<void(DruvSessionAnalyticsManager&)> enable;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"10 without 5",
         [](DruvSessionAnalyticsManager& m) { m.for10minutes = true; },
         {"attribution/SESSION", "cloud/Session_10_Minutes"}},
        {"1 and 40",
         [](DruvSessionAnalyticsManager& m) { m.for1minutes = m.for40minutes = true; },
         {"attribution/SESSION", "cloud/Session_1_Minutes", "attribution/SESSION",
          "cloud/Session_40_Minutes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsRig rig;
        rig.manager();
        auto& session = rig.world.createObject("Session").addComponent<DruvSessionAnalyticsManager>();
        c.enable(session);
        int raised = 0;
        auto id = DruvSessionAnalyticsManager::on10minuteMethod.subscribe([&] { ++raised; });
        rig.world.time().setTimeScale(0);  // game time stands still; the launch goes on
        realMinutes(rig, 9);
        // This is not a count of elapsed minutes: nine minutes in, it is still 0 when only the 10
        // minute threshold is on, and 1 when the 1 minute threshold is on.
        EXPECT_EQ(session.currentMinutes, c.events.size() == 2 ? 0 : 1);
        realMinutes(rig, 45);
        // The event is static and outlives this pass of the loop, while the handler holds a
        // reference to the local counter. Left subscribed, it would write to a dead variable when
        // the next case raises the event.
        DruvSessionAnalyticsManager::on10minuteMethod.unsubscribe(id);
        EXPECT_EQ(rig.names(), c.events);
        // The second case also passes ten minutes but has that threshold off, so its handler is
        // not called.
        EXPECT_EQ(raised, c.events.size() == 2 ? 1 : 0);
        ASSERT_GE(rig.lines().size(), 2u);
        // The attribution event carries the name of the cloud event that follows it, which ties
        // the two lines of a pair together.
        EXPECT_EQ(rig.lines()[0].params, (nlohmann::json{{"SESSION", rig.lines()[1].event}}));
    }
}

// The dependency status is set before the manager is asked for, so the gate stays shut throughout.
// The threshold is still reached and recorded as 1: only the sending is held back.
TEST(SessionLength, NothingIsSentWhileTheGateIsShut) {
    AnalyticsRig rig;
    rig.log->dependencies = platform::DependencyStatus::UnavailableOther;
    rig.manager();
    auto& session = rig.world.createObject("Session").addComponent<DruvSessionAnalyticsManager>();
    session.for1minutes = true;
    realMinutes(rig, 1.5f);
    EXPECT_TRUE(rig.lines().empty());
    EXPECT_EQ(session.currentMinutes, 1);
}

TEST(GameAnalyticsWrapper, LevelEventsGoOutOnlyOnceTheServiceIsStarted) {
    AnalyticsRig rig;
    auto& wrapper = rig.world.createObject("GameAnalytics").addComponent<game::ByteBrewAnalyticsManager>();
    // Dropped means not queued either: the list below has level 7 once, from the second call.
    wrapper.LevelEvent(game::ByteBrewAnalyticsManager::Completed, 7);  // not started: dropped
    EXPECT_TRUE(rig.lines().empty());
    wrapper.shouldDoInitilization = true;
    wrapper.doSdkInitilization();
    wrapper.LevelEvent(game::ByteBrewAnalyticsManager::Completed, 7);
    wrapper.LevelEvent(game::ByteBrewAnalyticsManager::Started, 8);
    rig.world.setPaused(true);
    rig.world.setPaused(false);
    // Each level event gives two lines, the general one and one named after the outcome. Of the
    // pause and the return, only the return is reported.
    EXPECT_EQ(rig.names(),
              (std::vector<std::string>{"game_analytics/LEVEL_ANALYSIS", "game_analytics/LevelEnded",
                                        "game_analytics/LEVEL_ANALYSIS", "game_analytics/LevelStarted",
                                        "game_analytics/user_foreground"}));
    EXPECT_EQ(rig.lines()[0].params, (nlohmann::json{{"LEVEL", "7"}, {"STATUS", "Completed"}}));
    // A service that refuses is logged; the caller goes on.
    rig.log->refuseGameAnalytics = true;
    wrapper.LevelEvent(game::ByteBrewAnalyticsManager::Failed, 9);
    // Two level events of two lines each and one return make five; the refused event adds none.
    EXPECT_EQ(rig.lines().size(), 5u);
}

TEST(GameAnalyticsWrapper, OnlyTheFirstCreationIsAFirstSession) {
    AnalyticsRig rig;
    auto& first = rig.world.createObject("First").addComponent<game::ByteBrewAnalyticsManager>();
    EXPECT_TRUE(first.isFirstSession());
    rig.world.createObject("Second").addComponent<game::ByteBrewAnalyticsManager>();
    rig.frames(1);
    EXPECT_EQ(rig.prefs().getInt(game::prefs::ByteBrewConstant), 2);  // the copy counted itself
    // The answer follows the stored count and not this object: the copy raised the count to 2, so
    // the first wrapper, untouched in between, now says no.
    EXPECT_FALSE(first.isFirstSession());
    EXPECT_EQ(game::ByteBrewAnalyticsManager::instance.get(), &first);
}

// --- Numbers kept as text ---

struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte with value 3, not the character '3', asks for groups of three digits, which is why
    // 1234.5 prints as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberText, StoredNumbersReadTheSameUnderAnotherLanguage) {
    // The locale takes ownership of the new facet, so there is nothing to delete. The call returns
    // the previous global locale, which is kept to be put back at the end.
    std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // A stream takes the global locale when it is constructed, so this one has to be made after
    // the switch to show the comma form.
    std::ostringstream device;
    device << 1234.5;
    EXPECT_EQ(device.str(), "1.234,5");  // the device's own form, which the store never holds
    EXPECT_EQ(game::numbers::invariantText(1234.5), "1234.5");
    EXPECT_EQ(game::numbers::parseInvariant("0.012"), 0.012);
    // A comma is refused outright instead of ending the number early, which would turn 0.012 into
    // 0 without notice.
    EXPECT_EQ(game::numbers::parseInvariant("0,012"), std::nullopt);
    AnalyticsRig rig;
    auto& m = rig.manager();
    m.CheckTheRevenue(0.025);
    EXPECT_EQ(rig.prefs().getString(game::prefs::RevenueAdd), "0.025");
    // The global locale belongs to the whole process, so tests that run later would otherwise
    // print with commas. The checks above are EXPECT and do not return early; a failing ASSERT
    // would skip this line.
    std::locale::global(before);
}

// One unit is a millionth, and further digits are rounded: 0.0000005 is half a unit and becomes 1,
// 0.0000004 becomes 0. A digit on one side of the point is enough, but exponents, commas and a
// point alone are refused. The last text has too many digits to fit in 64 bits.
TEST(NumberText, DecimalTextsInMicroUnits) {
    struct Case {
        const char* text;
        std::optional<int64_t> micros;
    };
    const Case cases[] = {
        {"0", 0},
        {"0.012", 12000},
        {"12", 12000000},
        {"-0.5", -500000},
        {" 3.25 ", 3250000},
        {"0.0000005", 1},
        {"0.0000004", 0},
        {".5", 500000},
        {"5.", 5000000},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1,5", std::nullopt},
        {"1e3", std::nullopt},
        {"nan", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::numbers::parseMicros(c.text), c.micros) << '"' << c.text << '"';
    // Trailing zeros are dropped, together with the point when nothing is left behind it.
    EXPECT_EQ(game::numbers::microsText(12000), "0.012");
    EXPECT_EQ(game::numbers::microsText(-1500000), "-1.5");
    EXPECT_EQ(game::numbers::microsText(0), "0");
    EXPECT_EQ(game::numbers::sevenDigitMicros(0.004f), 4000);
    // Only seven significant digits of the float are kept: 12.345678 becomes 12.34568, hence
    // 12345680 and not 12345678.
    EXPECT_EQ(game::numbers::sevenDigitMicros(12.345678f), 12345680);
    EXPECT_EQ(game::numbers::sevenDigitMicros(std::nanf("")), std::nullopt);
    // 1e30 would be 1e36 micro units, far beyond a 64-bit integer, so there is no result instead
    // of an overflow.
    EXPECT_EQ(game::numbers::sevenDigitMicros(1e30f), std::nullopt);
}

}  // namespace
