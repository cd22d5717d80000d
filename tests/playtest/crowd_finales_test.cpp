// The runner's crowd finales played as a player plays them: the game boots to the main scene, a
// scene plays one runner level that ends in the clash or on the hole track (its file under
// assets/levels/runner/test/), a free tap starts the run, the runner keeps to the middle of the
// lane and stops at the finale, the crowd ends the level, the level-complete panel's offer is
// declined and the runner's number is banked into "TotalCash" once before the main scene comes
// back.

#include <gtest/gtest.h>

#include "content/scenes/scenes.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "game/common/pref_keys.h"
#include "game/runner/crowds.h"
#include "game/runner/runner_number.h"
#include "game/runner/trigger_controller.h"
#include "game/shell/game_manager.h"
#include "game/shell/shell_fixture.h"
#include "platform/local/local_ad_network.h"
#include "playtest/runner_session.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

struct CrowdCase {
    const char* what;
    const char* file;
    bool clash;
};

class CrowdFinale : public ::testing::TestWithParam<CrowdCase>, protected runnertest::RunnerSession {
protected:
    void SetUp() override {
        runtime = playtest::startLevel({.level = 1, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime);
        prefs().setInt(game::prefs::TotalCash, 700);
        prefs().setInt(game::prefs::RunMode, 1);  // the reload after the level comes back to the runner
        content::registerRunnerTrialScene(world(), "Crowd Trial", GetParam().file);
        world().loadScene("Crowd Trial");
        ASSERT_TRUE(until([this] { return world().findObjectOfType<game::PlayerCrowd>() != nullptr; }, 5));
        until([] { return false; }, 0.5f);
        levelBefore = prefs().getInt(game::prefs::CurrentLevel);
    }

    int levelBefore = 0;
};

TEST_P(CrowdFinale, TheCrowdEndsTheLevelAndTheNumberIsBankedOnce) {
    const CrowdCase& c = GetParam();
    tap();
    auto* crowd = world().findObjectOfType<game::PlayerCrowd>();
    ASSERT_NE(crowd, nullptr);
    ASSERT_TRUE(until([&] { return crowd->spread(); }, 30)) << "the runner never reached the finale";
    EXPECT_GE(crowd->spawnClone, 50);
    EXPECT_LE(crowd->spawnClone, 64);
    EXPECT_EQ(int(crowd->AllEnemies.size()), crowd->spawnClone);
    EXPECT_FALSE(game::Number::Instance->AllNumber->activeSelf()) << "the men stand in for the number";
    game::EnemyCreator* enemies = game::EnemyCreator::Instance.get();
    int enemyCount = enemies ? enemies->spawnClone : 0;
    if (c.clash) {
        ASSERT_NE(enemies, nullptr);
        EXPECT_GE(enemyCount, 30);
        EXPECT_LE(enemyCount, 48);
    }
    ASSERT_TRUE(until([&] { return panelUp() || game::TriggerController::Instance->IsFail; }, 60))
        << c.what << ": the crowd did not end the level";
    ASSERT_TRUE(panelUp()) << c.what << ": the level was lost";
    if (c.clash) {
        EXPECT_TRUE(enemies->AllEnemies.empty());
        EXPECT_EQ(int(crowd->AllEnemies.size()), crowd->spawnClone - enemyCount) << "one man for one enemy";
        EXPECT_TRUE(crowd->IsComplete);
        EXPECT_EQ(sent("Complete_level_" + std::to_string(game::GameManager::Instance->LevelNo + 1)), 1);
    } else {
        EXPECT_TRUE(crowd->AllEnemies.empty()) << "every man has dropped";
        EXPECT_FALSE(crowd->getComponent<game::HoleTrackPlayerControl>()->enabled()) << "the walk stops";
    }
    EXPECT_EQ(prefs().getInt(game::prefs::CurrentLevel), levelBefore + 1);
    std::int32_t carried = game::Number::Instance->number;
    ASSERT_GT(carried, 0);
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), 700 + carried) << "stored with the level";

    // The level end's interstitial plays and closes; the offer is declined; the scene reloads.
    auto* network = platform::local::LocalAdNetwork::of(world());
    until([&] { return bool(network->fullScreen()); }, 3);
    ASSERT_TRUE(until([&] { return !network->fullScreen(); }, 20));
    auto* hub = game::GameManager::Instance.get();
    engine::Object* shown = nullptr;
    for (const char* name : {"SliderPanel", "NeedlePanel"})
        if (engine::Object* p = hub->CompletePannel->find(name); p && p->activeInHierarchy()) shown = p;
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(until([&] { return shown->find("NoThanks_Btn")->activeInHierarchy(); }, 3));
    shown->find("NoThanks_Btn")->getComponent<engine::ui::Button>()->click();
    engine::Ref<game::Number> before(*game::Number::Instance);
    ASSERT_TRUE(until([&] { return !before; }, 25)) << "the main scene did not come back";
    ASSERT_TRUE(until([] { return bool(game::Number::Instance); }, 5));
    until([] { return false; }, 1);
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), 700 + carried) << "banked once";
    EXPECT_EQ(prefs().getInt(game::prefs::CurrentLevel), levelBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Finales, CrowdFinale,
                         ::testing::Values(CrowdCase{"clash", "test/crowd-clash.json", true},
                                           CrowdCase{"hole track", "test/hole-track.json", false}),
                         [](const auto& info) {
                             return std::string(info.param.clash ? "Clash" : "HoleTrack");
                         });

}  // namespace
