// The run mode switch of the main scene, pressed as a player presses it: the home screen's mode
// button stores the other mode and the scene comes back with that mode's rig, levels and buttons;
// and each shipped runner level, played in the runner mode, never drops the runner into a gap.

#include <gtest/gtest.h>

#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "game/common/pref_keys.h"
#include "game/run/player/number_player.h"
#include "game/runner/runner_number.h"
#include "game/runner/trigger_controller.h"
#include "game/shell/game_manager.h"
#include "game/shell/shell_fixture.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

class RunModeSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = playtest::startLevel({.level = 1, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime);
        ASSERT_TRUE(playtest::stepUntil(
            *runtime, [] { return bool(game::GameManager::Instance); }, 5));
    }
    engine::World& world() { return runtime->world(); }
    engine::Object* menuButton(const char* name) {
        auto* hub = game::GameManager::Instance.get();
        return hub && hub->MainMenu ? hub->MainMenu->find(name) : nullptr;
    }
    /// Presses the mode button `name` and waits for the main scene to come back.
    void press(const char* name) {
        engine::Object* button = menuButton(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << name << " is not on this home screen";
        engine::Ref<game::GameManager> before(*game::GameManager::Instance);
        button->getComponent<engine::ui::Button>()->click();
        ASSERT_TRUE(playtest::stepUntil(
            *runtime, [&] { return !before && bool(game::GameManager::Instance); }, 10));
        playtest::stepUntil(
            *runtime, [] { return false; }, 0.5f);
    }
    int mode() { return engine::preferences(world()).getInt(game::prefs::RunMode); }

    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
};

TEST_F(RunModeSwitch, EachHomeScreenSwitchesToTheOtherRunAndTheChoiceIsKept) {
    // The shooting run by default: its player and home buttons, no runner.
    EXPECT_NE(game::NumberPlayer::Instance.get(), nullptr);
    EXPECT_EQ(game::Number::Instance.get(), nullptr);
    EXPECT_FALSE(menuButton("ShootMode_Btn")->activeInHierarchy());
    press("RunnerMode_Btn");
    EXPECT_EQ(mode(), 1);
    EXPECT_EQ(world().activeScene()->name, "Ardentfall");
    ASSERT_NE(game::Number::Instance.get(), nullptr);
    EXPECT_EQ(game::NumberPlayer::Instance.get(), nullptr) << "the shooting rig is never created";
    auto* hub = game::GameManager::Instance.get();
    EXPECT_EQ(hub->MainPlayer->object().getComponent<game::Number>(), game::Number::Instance.get());
    EXPECT_FALSE(hub->MergeControl_Btn->activeInHierarchy());
    EXPECT_TRUE(game::CameraFollowForward::Instance->enabled());
    // A runner level is shown.
    bool runnerLevel = false;
    for (auto& level : hub->Levels) runnerLevel |= level && level->activeInHierarchy();
    EXPECT_TRUE(runnerLevel);
    press("ShootMode_Btn");
    EXPECT_EQ(mode(), 0);
    EXPECT_NE(game::NumberPlayer::Instance.get(), nullptr);
    EXPECT_EQ(game::Number::Instance.get(), nullptr);
    EXPECT_TRUE(menuButton("RunnerMode_Btn")->activeInHierarchy());
}

/// Each runner level played in the main scene by a runner that keeps to the middle of the lane:
/// wherever it ends, its jumps carry it over every gap.
class RunnerLevels : public ::testing::TestWithParam<int> {};

TEST_P(RunnerLevels, KeepingToTheMiddleNeverFallsIntoAGap) {
    testsupport::ScratchDir dir;
    auto runtime = playtest::startLevel({.level = GetParam(), .dataFolder = dir.path(), .draw = false});
    ASSERT_TRUE(runtime);
    engine::World& world = runtime->world();
    engine::preferences(world).setInt(game::prefs::RunMode, 1);
    world.loadScene("Ardentfall");
    ASSERT_TRUE(playtest::stepUntil(
        *runtime, [] { return bool(game::Number::Instance); }, 5));
    playtest::stepUntil(
        *runtime, [] { return false; }, 0.5f);
    engine::Input& input = world.input();
    glm::vec2 at{input.screenWidth() * 0.5f, input.screenHeight() * 0.42f};
    input.pointerMove(at);
    input.pointerDown(at);
    world.frame(1 / 60.0f);
    input.pointerUp(at);
    ASSERT_TRUE(playtest::stepUntil(
        *runtime,
        [] {
            auto* hub = game::TriggerController::Instance.get();
            return !hub || hub->IsFail || hub->Iscomplete || hub->IsStairEnding;
        },
        60))
        << "stuck at " << game::Number::Instance->transform().position().x << ", "
        << game::Number::Instance->transform().position().z << " showing " << game::Number::Instance->number;
    bool fell = false;
    for (const std::string& e : shelltest::cloudEvents(dir.path()))
        fell |= e.rfind("Fail_TrackDown_level_", 0) == 0;
    EXPECT_FALSE(fell) << "the runner fell into a gap";
}

INSTANTIATE_TEST_SUITE_P(Shipped, RunnerLevels, ::testing::Values(1, 2, 3));

}  // namespace
