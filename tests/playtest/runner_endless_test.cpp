// The runner's endless track, opened as a player opens it: the main scene in the runner mode, the
// home screen's endless button pressed. The runner's own endless track shows in place of the
// stored level, and its track numbers follow the runner's value: one the runner has outgrown turns
// collectable, as on every level.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "game/common/pref_keys.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/shell/game_manager.h"
#include "playtest/runner_session.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

class RunnerEndless : public ::testing::Test, protected runnertest::RunnerSession {
protected:
    void SetUp() override {
        runtime = playtest::startLevel({.level = 1, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime);
        until([] { return false; }, 0.5f);
        prefs().setInt(game::prefs::RunMode, 1);
        world().loadScene("Ardentfall");
        ASSERT_TRUE(until([] { return bool(game::Number::Instance); }, 5));
        until([] { return false; }, 0.5f);
    }
    game::GameManager& hub() { return *game::GameManager::Instance; }
};

TEST_F(RunnerEndless, TheHomeButtonOpensTheRunnersOwnTrackWhoseNumbersFollowTheRunner) {
    ASSERT_TRUE(hub().Infinite_Btn && hub().Infinite_Btn->activeInHierarchy())
        << "the runner's home screen offers its endless track";
    hub().Infinite_Btn->getComponent<engine::ui::Button>()->click();
    until([] { return false; }, 3);  // the loading bar

    ASSERT_TRUE(hub().InfiniteTrack && hub().InfiniteTrack->activeInHierarchy());
    EXPECT_EQ(hub().InfiniteTrack->name(), "Endless Run");
    for (auto& level : hub().Levels) EXPECT_FALSE(level && level->activeInHierarchy()) << level->name();
    game::LevelManager* manager = game::LevelManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->object(), hub().InfiniteTrack.get()) << "the shown track's manager sorts its numbers";

    // The track's small numbers stand solid for the runner's first value and turn collectable
    // once the first gate has raised it past them.
    game::NumberValue* small = nullptr;
    for (auto& n : manager->allNumbers)
        if (n && (!small || n->Value < small->Value)) small = n.get();
    ASSERT_NE(small, nullptr);
    auto* box = small->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    game::NumberValue* runner = game::NumberValue::Instacne.get();
    ASSERT_NE(runner, nullptr);
    ASSERT_LT(runner->Value, small->Value);
    EXPECT_FALSE(box->isTrigger);

    tap();
    ASSERT_TRUE(until([&] { return runner->Value > small->Value; }, 5)) << "no gate raised the runner";
    EXPECT_TRUE(box->isTrigger) << "a number the runner outgrew stays solid";
}

}  // namespace
