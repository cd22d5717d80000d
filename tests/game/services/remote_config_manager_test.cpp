// The remote advert settings: what a settings text gives, what is refused (and that a refusal
// keeps the last good settings), value() reading the analytics manager's entries, the timer's
// count-down, and the level ends that then ask for an interstitial.

#include "game/services/remote_config_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "analytics_rig.h"
#include "game/run/level_end/interstitial_rule.h"

namespace {

using game::RemoteConfigManager;

struct Settings {
    RemoteConfigManager* manager = nullptr;
    test::AnalyticsRig rig;
    // The rig is declared after the manager pointer, so it is not yet built when that pointer is
    // initialised. The constructor body runs once both members exist, and only there may the rig's
    // world be used.
    Settings() { manager = &rig.world.createObject("Remote").addComponent<RemoteConfigManager>(); }
    // Gives the tests s->field for the manager and s.rig for the world around it.
    RemoteConfigManager* operator->() { return manager; }
};

TEST(RemoteAdSettingsParse, GoodTextsFillEveryFieldAndMissingKeysTakeTheirDefaults) {
    struct Case {
        const char* text;
        std::vector<int> levels;
        int start, interval;
        bool every, timerOn;
        float timer;
    };
    const Case cases[] = {
        {R"({"Interstitial_Levels":[2,5],"Interstitial_Every_Level":true,"Interstitial_Start_After_Level":10,)"
         R"("Interstitial_Interval":3,"Time_Based_Ad":45.5,"Time_Based_Ad_Check":true})",
         {2, 5},
         10,
         3,
         true,
         true,
         45.5f},
        {"{}", {}, 0, 1, false, false, 0},
        {R"({"Interstitial_Levels":null,"Interstitial_Interval":null,"Unknown":[1,{"x":2}]})",
         {},
         0,
         1,
         false,
         false,
         0},
        {R"({"Interstitial_Start_After_Level":2147483647})",
         {},
         std::numeric_limits<int>::max(),
         1,
         false,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s;
        // Values no case expects are put in first. A missing key must bring its default back, not
        // leave the 99 or the 7 standing.
        s->Interstitial_Levels = {99};
        s->Time_Based_Ad = 7;
        EXPECT_TRUE(s->ParseAdSettings(c.text));
        EXPECT_TRUE(s->isConfigLoaded);
        // A null list or interval counts as a missing key, and unknown keys are ignored.
        EXPECT_EQ(s->Interstitial_Levels, c.levels);
        EXPECT_EQ(s->Interstitial_Start_After_Level, c.start);
        EXPECT_EQ(s->Interstitial_Interval, c.interval);
        EXPECT_EQ(s->Interstitial_Every_Level, c.every);
        EXPECT_EQ(s->Time_Based_Ad_Check, c.timerOn);
        EXPECT_FLOAT_EQ(s->Time_Based_Ad, c.timer);
    }
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Each text breaks one rule: wrong type, negative or fractional number, or a value out of range.
// 3000000000 is above the largest int, 1e39 is above the largest float and 1e999 does not even fit
// a double. Null is refused for the two timer keys, although the levels and the interval accept
// it. The list starts with one entry and adds kMaxLevels more, one too many; the padded text is
// valid JSON but longer than kMaxJsonBytes.
TEST(RemoteAdSettingsParse, ABadTextIsRefusedWholeAndTheLastGoodSettingsStay) {
    const std::string cases[] = {
        "not json",
        "[1,2]",
        R"({"Interstitial_Levels":[1,"2"]})",
        R"({"Interstitial_Levels":[1.5]})",
        R"({"Interstitial_Levels":[-1]})",
        R"({"Interstitial_Levels":{"a":1}})",
        R"({"Interstitial_Start_After_Level":"3"})",
        R"({"Interstitial_Start_After_Level":-4})",
        R"({"Interstitial_Interval":3000000000})",
        R"({"Interstitial_Interval":1e300})",
        R"({"Interstitial_Every_Level":1})",
        R"({"Time_Based_Ad":null})",
        R"({"Time_Based_Ad":"60"})",
        R"({"Time_Based_Ad":1e39})",
        R"({"Time_Based_Ad":-1})",
        R"({"Time_Based_Ad":1e999})",
        R"({"Time_Based_Ad":NaN})",
        R"({"Time_Based_Ad_Check":null})",
        // A good prefix does not count: the refusal comes after the levels were read.
        R"({"Interstitial_Levels":[8],"Interstitial_Interval":true})",
        "{\"Interstitial_Levels\":[1" + repeated(",1", RemoteConfigManager::kMaxLevels) + "]}",
        "{\"pad\":\"" + std::string(RemoteConfigManager::kMaxJsonBytes, ' ') + "\"}",
    };
    for (const std::string& text : cases) {
        // The trace is cut because the last two texts are as long as the limits they exceed.
        SCOPED_TRACE(text.substr(0, 80));
        Settings s;
        // The good settings must be in place first, or the comparisons below would prove nothing.
        // They differ from the defaults, an empty list and 1, so a reset would show up as well as
        // a partial read.
        ASSERT_TRUE(s->ParseAdSettings(R"({"Interstitial_Levels":[3],"Interstitial_Interval":4})"));
        EXPECT_FALSE(s->ParseAdSettings(text));
        EXPECT_TRUE(s->isConfigLoaded);
        EXPECT_EQ(s->Interstitial_Levels, std::vector<int>{3});
        EXPECT_EQ(s->Interstitial_Interval, 4);
    }
    Settings fresh;
    EXPECT_FALSE(fresh->ParseAdSettings("{"));
    EXPECT_FALSE(fresh->isConfigLoaded);  // nothing good yet: the built-in rule decides
}

// The order of the entries is fixed: the first gives the settings text, the second the switch and
// the third the audio level. Swapping them in the list would change which setting each one feeds.
TEST(RemoteAdSettingsValue, ReadsTheEntriesByPositionAndStartsTheTimer) {
    Settings s;
    auto& analytics = s.rig.manager();
    analytics.remote_Data[0].DefaultValue_Json = R"({"Time_Based_Ad_Check":true,"Time_Based_Ad":60})";
    analytics.remote_Data[1].DefaultValue_Boolean = true;
    analytics.remote_Data[2].DefaultValue_Number = 4;
    s->value();
    EXPECT_EQ(s->DefaultValue_Json, analytics.remote_Data[0].DefaultValue_Json);
    EXPECT_TRUE(s->Gadsme_ad);
    EXPECT_EQ(s->Odeeo_ad, 4);
    // The count-down is filled from the Time_Based_Ad value in the text just parsed.
    EXPECT_FLOAT_EQ(s->Remote_value, 60);
    // The two waits, 59.5 and 1 second, lie on either side of the 60 second mark.
    s.rig.seconds(59.5f);
    EXPECT_FALSE(game::timeBasedInterstitialDue(*s.manager));
    s.rig.seconds(1);
    EXPECT_TRUE(game::timeBasedInterstitialDue(*s.manager));  // and the count-down starts over
    // The question has a side effect: answering yes refills the count-down, so it should be asked
    // once per decision.
    EXPECT_FLOAT_EQ(s->Remote_value, 60);
    // Two entries only: what the first two give is taken, the audio level stays.
    analytics.remote_Data.pop_back();
    analytics.remote_Data[1].DefaultValue_Boolean = false;
    s->value();
    EXPECT_FALSE(s->Gadsme_ad);
    EXPECT_EQ(s->Odeeo_ad, 4);
}

// With no settings read, every level but 0 shows an advert, while settings that were read but are
// empty show none. In the third case 2 and 5 come from the list, and 6 and 9 from the interval,
// since 6 - 6 and 9 - 6 are multiples of 3. The start level itself counts. An interval of 0 acts
// as 1 and does not divide by zero.
TEST(RemoteAdSettingsRule, TheSettingsDecideWhichLevelEndsShowAnInterstitial) {
    struct Case {
        const char* text;  ///< null: no settings read
        std::vector<int> levels;
    };
    const Case cases[] = {
        {nullptr, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"{}", {}},
        {R"({"Interstitial_Levels":[2,5],"Interstitial_Every_Level":true,"Interstitial_Start_After_Level":6,)"
         R"("Interstitial_Interval":3})",
         {2, 5, 6, 9}},
        {R"({"Interstitial_Every_Level":true,"Interstitial_Start_After_Level":7,"Interstitial_Interval":0})",
         {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "none read");
        Settings s;
        if (c.text) {
            ASSERT_TRUE(s->ParseAdSettings(c.text));
        }
        std::vector<int> got;
        for (int level = 0; level < 10; ++level)
            if (game::shouldShowInterstitial(level, game::remoteAdSettings(s.rig.world)))
                got.push_back(level);
        EXPECT_EQ(got, c.levels);
    }
}

TEST(RemoteAdSettingsRule, AFarAwayStartLevelNeverOverflows) {
    // The fields are filled directly because the parser refuses negative start levels, so this
    // value could not come in through a text.
    game::RemoteAdSettings s;
    s.isConfigLoaded = true;
    s.Interstitial_Every_Level = true;
    s.Interstitial_Start_After_Level = std::numeric_limits<int>::min();
    s.Interstitial_Interval = 3;
    // 2147483647 - (-2147483648) = 4294967295, a multiple of 3; in 32 bits it wraps to -1.
    EXPECT_TRUE(game::shouldShowInterstitial(std::numeric_limits<int>::max(), &s));
}

}  // namespace
