// Sessions of the shipped game booted as on a phone (consent, splash, "Ardentfall") from a store
// on disk, with a player's taps through the interface: the sound switches kept across a restart
// and a reload, a lost run ending on the countdown panel, and a revive whose advert pays nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/ui_draw.h"
#include "game/common/pref_keys.h"
#include "game/common/ui_types.h"
#include "game/run/level_end/revive_offer.h"
#include "game/run/player/number_player.h"
#include "game/services/analytics_recorder.h"
#include "game/shell/boot_scenes.h"
#include "game/shell/game_manager.h"
#include "platform/local/jsonl_file.h"
#include "platform/local/local_ad_network.h"
#include "playtest/bot.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

namespace keys = game::prefs;
using engine::Object;
using platform::local::AdKind;
using platform::local::ShowOutcome;

constexpr float kFrame = 1.0f / 60.0f;

/// One store on disk; each start() is a fresh launch of the game on it.
class ShippedGame : public ::testing::Test {
protected:
    void start(std::string scene = std::string(playtest::kMainScene)) {
        runtime.reset();  // the previous launch ends first: its store is closed
        runtime = playtest::startLevel({.scene = scene, .level = 1, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime) << "the game did not reach its main scene";
        seconds(0.5f);  // the hub's first frames
        ASSERT_TRUE(game::GameManager::Instance);
    }
    engine::World& world() { return runtime->world(); }
    game::GameManager& hub() { return *game::GameManager::Instance; }
    int pref(std::string_view key) { return engine::preferences(world()).getInt(key); }

    bool waitFor(const std::function<bool()>& done, float maxSeconds) {
        return playtest::stepUntil(*runtime, done, maxSeconds);
    }
    void seconds(float s) {
        waitFor([] { return false; }, s);
    }
    /// A finger on the middle of a shown interface element, lifted a frame later.
    void tap(const Object* element) {
        ASSERT_TRUE(element && element->activeInHierarchy()) << "nothing shown to tap";
        engine::ui::ElementFrame f = engine::ui::frameOf(*element);
        glm::vec2 at(f.toScreen * glm::vec4(f.center(), 0, 1));
        world().input().pointerMove(at);
        world().input().pointerDown(at);
        seconds(kFrame);
        world().input().pointerUp(at);
        seconds(3 * kFrame);
    }
    void tap(const engine::Ref<Object>& element) { tap(element.get()); }
    void tap(std::string_view name) { tap(world().find(name)); }

    /// The cloud events recorded so far, in order.
    std::vector<std::string> cloudEvents() const {
        std::vector<std::string> out;
        for (const nlohmann::json& j :
             platform::local::readJsonLines(dir.path() / std::string(game::analytics::FileName)))
            if (j["service"] == game::analytics::Cloud) out.push_back(j["event"].get<std::string>());
        return out;
    }

    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
};

// --- Sound switches ---

class SoundSwitches : public ShippedGame {
protected:
    /// The music, the sound bars and the hexagons' source as a player who switched both off
    /// must find them.
    void expectBothOff(const char* when) {
        game::GameManager& h = hub();
        ASSERT_TRUE(h.gamesoundaudio) << when;
        EXPECT_FALSE(h.gamesoundaudio->isPlaying()) << when << ": the music plays through its switch";
        EXPECT_FALSE(h.gamesoundaudio->enabled()) << when;
        for (auto& source : h.audioSources) EXPECT_FALSE(source->enabled()) << when;
        EXPECT_TRUE(h.SoundBarOff->activeSelf() && !h.SoundBarOn->activeSelf()) << when;
        EXPECT_TRUE(h.VfxBarOff->activeSelf() && !h.VfxBarOn->activeSelf()) << when;
        // The hexagons' hits sound whatever the sound switch says.
        ASSERT_TRUE(h.HexagoneAudio) << when;
        EXPECT_TRUE(h.HexagoneAudio->enabled()) << when;
    }
};

TEST_F(SoundSwitches, BothOffStayOffAcrossARestartAndAReload) {
    start();
    ASSERT_TRUE(hub().gamesoundaudio->isPlaying()) << "a first launch plays the music";
    tap("Setting_Btn");
    ASSERT_TRUE(hub().SettingPannel->activeSelf());
    tap(hub().SoundBarOn);  // "SoundOn": the button on the "on" bar turns sound off
    tap(hub().VfxBarOn);    // "VFX": the same for the music
    tap("SettingBack");
    EXPECT_EQ(pref(keys::GameSounds), 1);
    EXPECT_EQ(pref(keys::VfxOff), 1);
    EXPECT_FALSE(hub().gamesoundaudio->isPlaying());

    start();  // a second launch on the same store
    expectBothOff("after the restart");

    // The infinite track and back to the levels: the level-mode button reloads the scene.
    tap(hub().Infinite_Btn);
    ASSERT_TRUE(hub().LoadingBar->activeSelf());
    auto* bar = hub().LoadingBar->getComponent<game::LoadingBar>();
    ASSERT_TRUE(bar && bar->ProgressBar) << "the loading overlay has no bar";
    seconds(1.5f);
    EXPECT_GT(game::fillOf(*bar->ProgressBar), 0.2f) << "the bar fills while the overlay shows";
    EXPECT_LT(game::fillOf(*bar->ProgressBar), 1.0f);
    ASSERT_TRUE(waitFor([&] { return !hub().LoadingBar->activeSelf(); }, 2));
    engine::Ref<game::GameManager> before(hub());
    tap(hub().LevelMode_Btn);
    ASSERT_TRUE(waitFor([&] { return !before && game::GameManager::Instance; }, 5)) << "no reload";
    seconds(0.5f);
    expectBothOff("after the reload");
}

// --- A lost run ---

TEST_F(ShippedGame, ALostRunEndsOnTheCountdownWhoseFreeCashPaysAndWhoseSkipReloads) {
    start();
    game::GameManager& h = hub();
    auto* player = game::NumberPlayer::Instance.get();
    ASSERT_NE(player, nullptr);
    int cash = pref(keys::TotalCash);
    player->startRoutine(player->ReplayGame(4));  // as a negative block or the third cutter starts it
    ASSERT_TRUE(waitFor([&] { return h.timeradpanel->activeSelf(); }, 6)) << "the countdown never opened";
    EXPECT_TRUE(game::GameManager::Instance.get() == &h) << "the scene reloaded before the countdown";
    seconds(1.2f);
    EXPECT_EQ(h.timerText->text, "08");

    auto* network = platform::local::LocalAdNetwork::of(world());
    ASSERT_NE(network, nullptr);
    tap(h.timeradpanel->find("FreeCash_Btn"));
    ASSERT_TRUE(network->fullScreen()) << "free cash plays a rewarded advert";
    ASSERT_TRUE(waitFor([&] { return !network->fullScreen(); }, network->settings().rewardedSeconds + 2));
    seconds(0.2f);
    EXPECT_EQ(pref(keys::TotalCash), cash + 200);
    EXPECT_EQ(h.timerText->text, "08") << "the count holds while the advert plays";
    std::vector<std::string> events = cloudEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "OnClickFreeCashRewardAd"), events.end());

    engine::Ref<game::GameManager> before(h);
    tap(h.timeradpanel->find("SkipTimer_Btn"));
    ASSERT_TRUE(waitFor([&] { return !before && game::GameManager::Instance; }, 2)) << "skip did not reload";
    EXPECT_EQ(pref(keys::TotalCash), cash + 200);
}

// --- Revive ---

struct UnpaidRevive {
    const char* name;
    ShowOutcome outcome;
};
void PrintTo(const UnpaidRevive& c, std::ostream* out) { *out << c.name; }

class ReviveUnpaid : public ShippedGame, public ::testing::WithParamInterface<UnpaidRevive> {};

// The test track ends at a row of money hexagons: the first blocking stop, where the revive
// offer opens. The game boots to "Ardentfall" first, then loads it.
constexpr const char* kHexagonFinale = "Test Track";

TEST_P(ReviveUnpaid, TheRingGoesOnAndThePlayerGetsOutToTheBank) {
    start(kHexagonFinale);
    Object* revive = world().findIncludingInactive("RevivePannel");
    ASSERT_NE(revive, nullptr);
    auto* offer = revive->getComponent<game::ReviveOffer>();
    playtest::Bot bot(*runtime, {.strategy = playtest::Strategy::Player,
                                 .afterFrame = [&] { return revive->activeInHierarchy(); }});
    playtest::RunResult run = bot.play();
    ASSERT_EQ(run.outcome, playtest::Outcome::Stopped) << "no revive offer: " << run.reason;
    int level = pref(keys::CurrentLevel), cashBefore = pref(keys::TotalCash);

    auto* network = platform::local::LocalAdNetwork::of(world());
    ASSERT_NE(network, nullptr);
    network->scriptShow(AdKind::Rewarded, GetParam().outcome);
    tap(revive->find("Revive_Btn"));
    ASSERT_TRUE(waitFor([&] { return !network->fullScreen(); }, 5));
    seconds(0.2f);
    float left = offer->remaining();
    seconds(1);
    EXPECT_LT(offer->remaining(), left - 0.5f) << "the ring froze after the advert";

    // The ring runs out: the revive is over, the level is counted with its cash, and the needle
    // panel stays for the player to leave.
    ASSERT_TRUE(waitFor([&] { return !revive->activeInHierarchy(); }, game::kReviveSeconds + 1));
    EXPECT_FALSE(game::NumberPlayer::Instance->IsRevive);
    EXPECT_EQ(pref(keys::CurrentLevel), level + 1) << "the ring's end counts the level";
    EXPECT_GT(pref(keys::TotalCash), cashBefore) << "and stores its cash in the same frame";
    ASSERT_TRUE(hub().CompletePannel->activeSelf());
    // Then the player declines the needle: the number is banked and the scene loads again. An
    // interstitial (the ring's end asks for one) or the no-video dialog may stand in the way first.
    int cash = pref(keys::TotalCash);
    engine::Ref<game::GameManager> before(hub());
    auto reloaded = [&] { return !before && game::GameManager::Instance; };
    for (int attempt = 0; attempt < 4 && !reloaded(); ++attempt) {
        ASSERT_TRUE(waitFor([&] { return !network->fullScreen(); }, 12));
        if (Object* dialog = world().find("NoVideoDialog")) tap(dialog->find("Card/Ok"));
        if (before && before->CompletePannel->activeSelf()) tap(before->CompletePannel->find("NoThanks_Btn"));
        waitFor(reloaded, 4);
    }
    ASSERT_TRUE(reloaded()) << "the decline did not bank and reload";
    EXPECT_EQ(pref(keys::TotalCash), cash) << "the bank shows the cash stored with the level, once";
    std::vector<std::string> events = cloudEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Clicl_Revive_Btn"), events.end());
}

INSTANTIATE_TEST_SUITE_P(Adverts, ReviveUnpaid,
                         ::testing::Values(UnpaidRevive{"ClosedEarly", ShowOutcome::ClosedEarly},
                                           UnpaidRevive{"FailedToShow", ShowOutcome::FailedToShow}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
