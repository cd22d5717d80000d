// The road of a rewarded advert, headless, from the button to the reward: a button stores its tag
// and asks for the advert, the local network plays it by its script, the controller decides at the
// close, the callback manager pays through the game manager, and the tag's closed event is sent.

#include <gtest/gtest.h>

#include <fstream>

#include "ad_rig.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/common/ui_types.h"
#include "game/services/analytics_manager.h"
#include "game/services/analytics_recorder.h"
#include "game/services/plugin_callbacks_manager.h"
#include "game/shell/game_manager.h"
#include "platform/local/jsonl_file.h"

using game::AdController;
using platform::local::AdKind;
using platform::local::ShowOutcome;

namespace {

constexpr const char* kTag = "UpgradeBaseNumber";
constexpr const char* kClosedEvent = "Rewarded_PopUpPannel_Upgrade_BaseNumber_Closed_001";  // level 1

struct RewardedScene : test::AdRig {
    game::Button* button = nullptr;
    game::PluginCallBacksManager* callbacks = nullptr;

    RewardedScene() {
        game::AnalyticsRecorder::install(world, dir);
        world.createObject("Analytics").addComponent<game::DruvAnalysisManager>();
        world.createObject("GameManager").addComponent<game::GameManager>();
        callbacks = &world.createObject("Callbacks").addComponent<game::PluginCallBacksManager>();
        started();
        // As content binds a rewarded button: store the tag, then ask for the advert.
        button = &world.createObject("UpgradeButton").addComponent<game::Button>();
        button->onClick.bind([] {
            game::Constants::WatchVideo() = kTag;
            if (AdController* ads = AdController::instance.get()) ads->ShowAd(AdController::REWARDED);
        });
    }
    int playerNumber() { return engine::preferences(world).getInt(game::prefs::PlayerNumber); }
    /// Cloud events of that name in analytics.jsonl.
    int sent(const std::string& event) {
        int n = 0;
        platform::local::JsonlFile::settle();
        std::ifstream in(dir / game::analytics::FileName);
        for (std::string line; std::getline(in, line);)
            n += line.find("\"" + event + "\"") != std::string::npos;
        return n;
    }
    int closedEvents() { return sent(kClosedEvent); }
};

TEST(RewardedScenario, WatchedToTheEndPaysTheTagOnceAndSendsItsClosedEvent) {
    RewardedScene s;
    s.net->scriptShow(AdKind::Rewarded, ShowOutcome::Earned);
    s.button->click();
    s.seconds(5);
    EXPECT_EQ(s.playerNumber(), 0);  // nothing is paid while the advert is up
    s.seconds(8);
    EXPECT_EQ(s.outcomes, std::vector<std::string>{"reward"});
    EXPECT_EQ(s.playerNumber(), 50);
    EXPECT_EQ(s.closedEvents(), 1);
    EXPECT_EQ(s.sent("ad_rewarded"), 1);  // the format reported when it went up
    s.seconds(5);
    EXPECT_EQ(s.playerNumber(), 50);  // once
}

TEST(RewardedScenario, ClosedEarlyGrantsNothing) {
    RewardedScene s;
    s.net->scriptShow(AdKind::Rewarded, ShowOutcome::ClosedEarly);
    s.button->click();
    s.seconds(13);
    EXPECT_EQ(s.outcomes, std::vector<std::string>{"cancel"});
    EXPECT_EQ(s.playerNumber(), 0);
    EXPECT_EQ(s.closedEvents(), 0);
}

TEST(RewardedScenario, ADisabledCallbackManagerPaysNothing) {
    RewardedScene s;
    s.callbacks->setEnabled(false);
    s.button->click();
    s.seconds(13);
    EXPECT_EQ(s.outcomes, std::vector<std::string>{"reward"});
    EXPECT_EQ(s.playerNumber(), 0);
}

TEST(RewardedScenario, NoRewardedAdvertShowsTheNoVideoDialog) {
    test::AdRig rig;
    rig.net->settings().unitFillRate[game::AdsIds::RewardedAdUnitId()] = 0;
    engine::Object& dialog = rig.world.createObject("NoVideo");
    dialog.setActive(false);
    auto& callbacks = rig.world.createObject("Callbacks").addComponent<game::PluginCallBacksManager>();
    callbacks.noVideoDialog = &dialog;
    AdController& ads = rig.started();
    ads.ShowAd(AdController::REWARDED);
    ads.ShowAd(AdController::REWARDED);
    rig.frames(1);
    int shown = 0;
    for (engine::Object* root : rig.world.roots()) shown += root->name() == "NoVideo" && root->activeSelf();
    EXPECT_EQ(shown, 2);  // one copy per outcome
}

}  // namespace
