// Whole runs of the test track, played by the playtest bot through the game's own input, as the
// game boots on a phone: the consent scene, the splash, the main scene, then "Test Track". Each
// checks where the run ends, what it leaves in the preference store and the analytics events it
// recorded, in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/preferences_service.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/run/level_end/level_end_banking.h"
#include "game/run/player/player_health.h"
#include "game/services/analytics_recorder.h"
#include "game/shell/game_manager.h"
#include "platform/local/local_ad_network.h"
#include "playtest/bot.h"
#include "playtest/session.h"
#include "support/recorded_events.h"
#include "support/scratch_dir.h"

namespace playtest {
void PrintTo(Outcome outcome, std::ostream* out) { *out << outcomeName(outcome); }
}  // namespace playtest

namespace {

using playtest::Bot;
using playtest::BotSettings;
using playtest::NeedleAnswer;
using playtest::Outcome;
using playtest::RunResult;
using playtest::Strategy;

class TestTrackRun : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = playtest::startLevel(
            {.scene = "Test Track", .level = 1, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime) << "the game did not reach the test track";
        cashBefore = pref(game::prefs::TotalCash);
        levelBefore = pref(game::prefs::CurrentLevel);
        eventsBefore = events().size();
    }

    RunResult play(BotSettings settings) {
        bot = std::make_unique<Bot>(*runtime, settings);
        return bot->play();
    }

    int pref(std::string_view key) { return engine::preferences(runtime->world()).getInt(key); }

    /// "service/event" of every analytics line since the track was loaded.
    std::vector<std::string> events() const {
        std::vector<std::string> out = testsupport::recordedEvents(dir.path());
        if (out.size() >= eventsBefore) out.erase(out.begin(), out.begin() + std::ptrdiff_t(eventsBefore));
        return out;
    }

    /// `expected` appear among the events in this order (others may come between them).
    ::testing::AssertionResult recordedInOrder(const std::vector<std::string>& expected) const {
        std::vector<std::string> got = events();
        size_t at = 0;
        for (const std::string& e : expected) {
            while (at < got.size() && got[at] != e) ++at;
            if (at == got.size()) {
                std::string all;
                for (const std::string& g : got) all += "\n  " + g;
                return ::testing::AssertionFailure() << "'" << e << "' missing or out of order in:" << all;
            }
            ++at;
        }
        return ::testing::AssertionSuccess();
    }

    bool recorded(const std::string& event) const {
        std::vector<std::string> got = events();
        return std::find(got.begin(), got.end(), event) != got.end();
    }

    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
    std::unique_ptr<Bot> bot;
    int cashBefore = 0, levelBefore = 0;
    size_t eventsBefore = 0;
};

// What a run of the track records up to its end: the hub's start report, then the stop at the
// row of hexagons that ends the level.
const std::vector<std::string> kLevelEnd = {"cloud/Start_level_1", "cloud/Complete_level_1"};
const std::string kClaimClick = "cloud/Rewarded_CompleteLevel_2XReward_Click_001";
const std::string kClaimPaid = "cloud/Rewarded_CompleteLevel_2XReward_Closed_001";

TEST_F(TestTrackRun, ReachesTheFinaleAndBanksTheNumberItDeclinedToMultiply) {
    RunResult run = play({.strategy = Strategy::Player, .needle = NeedleAnswer::Decline});
    ASSERT_EQ(run.outcome, Outcome::Completed) << run.reason;
    EXPECT_TRUE(run.steered);
    EXPECT_LT(run.heartsLost, 3);
    ASSERT_TRUE(run.numberAtPanel);
    EXPECT_EQ(run.number, *run.numberAtPanel) << "declining keeps the number";
    EXPECT_EQ(pref(game::prefs::TotalCash), cashBefore + game::CashValue(run.number));
    EXPECT_EQ(run.cashBanked, game::CashValue(run.number));
    // The finale wall and the decline button both end the level: it counts once.
    EXPECT_EQ(pref(game::prefs::CurrentLevel), levelBefore + 1);
    EXPECT_TRUE(recordedInOrder(kLevelEnd));
    EXPECT_FALSE(recorded(kClaimClick));
}

TEST_F(TestTrackRun, ClaimWithAWatchedAdvertMultipliesTheNumberBeforeTheBank) {
    RunResult run = play({.strategy = Strategy::Player, .needle = NeedleAnswer::ClaimEarned});
    ASSERT_EQ(run.outcome, Outcome::Completed) << run.reason;
    ASSERT_TRUE(run.claimed);
    ASSERT_TRUE(run.numberAtPanel);
    // The bot claims while the needle is over the x4 zone.
    EXPECT_EQ(run.number, *run.numberAtPanel * 4);
    EXPECT_EQ(pref(game::prefs::TotalCash), cashBefore + game::CashValue(run.number));
    EXPECT_EQ(pref(game::prefs::CurrentLevel), levelBefore + 1);
    std::vector<std::string> expected = kLevelEnd;
    expected.insert(expected.end(), {"cloud/ad_rewarded", kClaimClick, kClaimPaid});
    EXPECT_TRUE(recordedInOrder(expected));
}

TEST_F(TestTrackRun, ClaimWithAnAdvertClosedEarlyPaysNothingExtra) {
    RunResult run = play({.strategy = Strategy::Player, .needle = NeedleAnswer::ClaimClosed});
    ASSERT_EQ(run.outcome, Outcome::Completed) << run.reason;
    ASSERT_TRUE(run.claimed);
    ASSERT_TRUE(run.numberAtPanel);
    EXPECT_EQ(run.number, *run.numberAtPanel) << "an advert left early earns no multiplier";
    EXPECT_EQ(pref(game::prefs::TotalCash), cashBefore + game::CashValue(run.number));
    // The claim counted the level before the advert's outcome was known; the decline after it
    // does not count it again.
    EXPECT_EQ(pref(game::prefs::CurrentLevel), levelBefore + 1);
    std::vector<std::string> expected = kLevelEnd;
    expected.insert(expected.end(), {"cloud/ad_rewarded", kClaimClick});
    EXPECT_TRUE(recordedInOrder(expected));
    EXPECT_FALSE(recorded(kClaimPaid));
}

/// The store as a fresh process would read it: what a kill at this frame would leave.
struct Stored {
    int level = 0, cash = 0;
};
Stored onDisk(const std::filesystem::path& file) {
    std::optional<engine::Preferences> store = engine::Preferences::open(file);
    if (!store) return {};
    return {store->getInt(game::prefs::CurrentLevel), store->getInt(game::prefs::TotalCash)};
}

// What a level end earns is on disk by the frame the complete panel closes, with the level
// counter: the coins that fly afterwards only show it, and a kill during them loses nothing.
class LevelEndStore : public TestTrackRun {
protected:
    void playAndCheck(NeedleAnswer answer) {
        bool panelSeen = false, cardSeen = false;
        int framesSinceCard = 0;
        std::optional<Stored> whenClosed, whenPaid;
        BotSettings settings{.strategy = Strategy::Player, .needle = answer};
        settings.afterFrame = [&] {
            auto* hub = game::Hub::Instance.get();
            bool shown = hub && hub->CompletePannel && hub->CompletePannel->activeSelf();
            if (shown) panelSeen = true;
            if (panelSeen && !shown && !whenClosed) whenClosed = onDisk(dir.path() / "prefs.db");
            // The card goes in one frame and its close is heard, and the reward paid, in the next,
            // while the world still stands: what it paid is on disk by that frame's end.
            auto* network = platform::local::LocalAdNetwork::of(runtime->world());
            if (network && network->fullScreen())
                cardSeen = true;
            else if (cardSeen && ++framesSinceCard == 2)
                whenPaid = onDisk(dir.path() / "prefs.db");
            return false;
        };
        RunResult run = play(settings);
        ASSERT_EQ(run.outcome, Outcome::Completed) << run.reason;
        ASSERT_TRUE(whenClosed) << "the complete panel never closed";
        if (answer == NeedleAnswer::ClaimEarned) {
            ASSERT_TRUE(whenPaid) << "no advert was watched";
            EXPECT_EQ(whenPaid->cash, cashBefore + game::CashValue(run.number))
                << "the reward waited for a later frame to be stored";
        }
        EXPECT_EQ(whenClosed->level, levelBefore + 1);
        EXPECT_EQ(whenClosed->cash, cashBefore + game::CashValue(run.number))
            << "the cash waited for the coins";
        EXPECT_EQ(pref(game::prefs::TotalCash), cashBefore + game::CashValue(run.number))
            << "and is paid once";
    }
};

TEST_F(LevelEndStore, ADeclineStoresTheCashWithTheLevel) { playAndCheck(NeedleAnswer::Decline); }
TEST_F(LevelEndStore, AClaimStoresTheMultipliedCashWhenTheAdvertPays) {
    playAndCheck(NeedleAnswer::ClaimEarned);
}

TEST_F(TestTrackRun, LosingEveryHeartShowsTheRestartPanelWhichReloadsTheTrack) {
    RunResult run = play({.strategy = Strategy::Reckless});
    ASSERT_EQ(run.outcome, Outcome::Failed);
    EXPECT_EQ(run.reason, "out of hearts");
    EXPECT_EQ(run.heartsLost, 3);
    ASSERT_TRUE(bot->restartFromPanel());
    // A fresh copy of the track: full hearts, nothing banked, the same level to play.
    auto* health = runtime->world().findObjectOfType<game::PlayerHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->currentHealth, 3);
    EXPECT_FALSE(health->isDead);
    EXPECT_EQ(runtime->world().activeScene()->name, "Test Track");
    EXPECT_EQ(pref(game::prefs::TotalCash), cashBefore);
    EXPECT_EQ(pref(game::prefs::CurrentLevel), levelBefore);
    EXPECT_FALSE(recorded("cloud/Complete_level_1"));
    // The hub reports the start of its level 5 s after the scene starts.
    bot->idle(5.5f);
    EXPECT_TRUE(recordedInOrder({"cloud/Start_level_1", "cloud/ad_interstitial", "cloud/Start_level_1"}))
        << "the restart shows an interstitial, then the reloaded track starts again";
}

}  // namespace
