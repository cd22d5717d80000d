// What analytics.jsonl holds after sessions of the shipped game, booted as on a phone (consent,
// splash, "Ardentfall") from a store on disk: the start-up events, a level played by the bot to
// its end with the advert that follows, the infinite track opened at start, and the level ends
// that the remote settings beside the store choose for an interstitial.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/services/ad_controller.h"
#include "platform/local/jsonl_file.h"
#include "platform/local/local_analytics.h"
#include "platform/local/local_remote_config.h"
#include "playtest/bot.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

using playtest::Bot;
using playtest::NeedleAnswer;
using playtest::Outcome;
using playtest::Strategy;

/// "service/event" of every line of the analytics file in `folder`, in order.
std::vector<std::string> eventsIn(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const nlohmann::json& j :
         platform::local::readJsonLines(folder / std::string(platform::local::analytics::FileName)))
        out.push_back(j["service"].get<std::string>() + "/" + j["event"].get<std::string>());
    return out;
}

class ShippedSession : public ::testing::Test {
protected:
    /// Values in the store before the game starts, as a previous session left them.
    void store(std::string_view key, int value) {
        engine::Preferences prefs = engine::Preferences::open(dir.path() / "prefs.db").value();
        prefs.setInt(key, value);
        prefs.save();
        prefs.close();
    }
    void remoteSettings(const nlohmann::json& doc) {
        std::ofstream(dir.path() / platform::local::LocalRemoteConfig::kFileName) << doc.dump();
    }
    void boot(int level) {
        runtime = playtest::startLevel({.level = level, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime) << "the game did not reach its main scene";
    }
    int pref(std::string_view key) { return engine::preferences(runtime->world()).getInt(key); }

    std::vector<std::string> events() const { return eventsIn(dir.path()); }
    std::string all() const {
        std::string text;
        for (const std::string& e : events()) text += "\n  " + e;
        return text;
    }
    /// `expected` appear in this order (others may come between them).
    ::testing::AssertionResult inOrder(const std::vector<std::string>& expected) const {
        std::vector<std::string> got = events();
        size_t at = 0;
        for (const std::string& e : expected) {
            while (at < got.size() && got[at] != e) ++at;
            if (at == got.size())
                return ::testing::AssertionFailure() << "'" << e << "' missing or out of order in:" << all();
            ++at;
        }
        return ::testing::AssertionSuccess();
    }
    int count(const std::string& event) const {
        std::vector<std::string> got = events();
        return int(std::count(got.begin(), got.end(), event));
    }

    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
};

/// The events up to the first game-analytics level report: what the end of the run recorded
/// before the level counted as done.
std::vector<std::string> untilLevelReport(const std::vector<std::string>& events) {
    auto end = std::find(events.begin(), events.end(), "game_analytics/LEVEL_ANALYSIS");
    return {events.begin(), end};
}

TEST_F(ShippedSession, BootALevelAndItsAdvertsRecordEveryServiceInOrder) {
    boot(2);
    Bot bot(*runtime, {.strategy = Strategy::Player, .needle = NeedleAnswer::Decline});
    auto run = bot.play();
    ASSERT_EQ(run.outcome, Outcome::Completed) << run.reason;
    bot.idle(10);        // the main scene again, and its start report 5 s in
    EXPECT_TRUE(inOrder({// boot: the banner loads and pays, the hub reports its level 5 s in
                         "cloud/ad_adaptive_banner", "cloud/ad_impression", "attribution/ad_revenue",
                         "cloud/Start_level_2",
                         // the level end: an interstitial, the level report, the advert's revenue
                         "cloud/ad_interstitial", "game_analytics/LEVEL_ANALYSIS",
                         "game_analytics/LevelEnded", "cloud/ad_impression", "attribution/ad_revenue",
                         // the next level starts
                         "cloud/Start_level_3"}));
    // The second paid impression of the install is a revenue milestone.
    EXPECT_EQ(count("cloud/TwoAdsShown"), 1);
    EXPECT_EQ(count("game_analytics/LevelEnded"), 1);
}

TEST_F(ShippedSession, TheInfiniteTrackChosenAtStartIsReported) {
    store(game::prefs::InFiniteTrack, 1);  // the last session's level end asked for it
    boot(1);
    playtest::stepUntil(
        *runtime, [] { return false; }, 1);
    EXPECT_EQ(count("cloud/PlayInfinite_Level"), 1) << all();
    EXPECT_EQ(pref(game::prefs::InFiniteTrack), 0);
}

TEST_F(ShippedSession, WithoutTheAdvertControllerNoGameEventGoesOut) {
    boot(1);
    auto* ads = game::AdController::instance.get();
    ASSERT_NE(ads, nullptr) << "the consent scene starts the advert controller";
    runtime->world().destroy(ads->object());
    playtest::stepUntil(
        *runtime, [] { return false; }, 6);
    EXPECT_EQ(count("cloud/Start_level_1"), 0) << all();  // the hub's report 5 s in
}

TEST_F(ShippedSession, RemoteSettingsBesideTheStoreChooseWhichLevelEndsShowAnInterstitial) {
    struct Case {
        const char* name;
        std::optional<nlohmann::json> settings;  ///< none: no file, the shipped settings
        bool interstitial;
    };
    const Case cases[] = {
        {"shipped: every level from the second", std::nullopt, true},
        {"only the sixth level", nlohmann::json{{"ads_settings", {{"Interstitial_Levels", {5}}}}}, false},
        {"the level played is listed", nlohmann::json{{"ads_settings", {{"Interstitial_Levels", {5, 1}}}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir folder;
        if (c.settings)
            std::ofstream(folder.path() / platform::local::LocalRemoteConfig::kFileName)
                << c.settings->dump();
        // The test track ends at a row of hexagons: the run's own level-end rule decides.
        auto session = playtest::startLevel(
            {.scene = "Test Track", .level = 2, .dataFolder = folder.path(), .draw = false});
        ASSERT_TRUE(session);
        Bot bot(*session, {.strategy = Strategy::Player, .needle = NeedleAnswer::Decline});
        ASSERT_EQ(bot.play().outcome, Outcome::Completed);
        std::vector<std::string> atEnd = untilLevelReport(eventsIn(folder.path()));
        EXPECT_EQ(std::count(atEnd.begin(), atEnd.end(), "cloud/ad_interstitial"), c.interstitial ? 1 : 0);
    }
}

}  // namespace
