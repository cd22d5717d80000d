// The scene "Test Track": one straight level that places every piece of the shooting run once,
// rows about 15 apart down the track (assets/levels/test/test-track.json), with the game's own
// run rig (the player with its number, shooter and hearts, the bullets, the chase camera, the
// sounds and the run's panels) and the hub with its cash and level labels. A free tap starts the run, as in
// the game; it is the place to look at the pieces and to play them one after another. The scene
// "Runner Test Track" does the same for the number runner (assets/levels/runner/test/).

#include "content/levels/level_builder.h"
#include "content/levels/level_file.h"
#include "content/panels/cash_feedback_art.h"
#include "content/panels/run_panels.h"
#include "content/panels/ui_build.h"
#include "content/scenes/analytics_objects.h"
#include "content/scenes/run_rig.h"
#include "content/scenes/runner_rig.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/shell/game_manager.h"
#include "game/shell/run_mode.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"

namespace content {

using engine::Object;
using engine::World;

Object* buildTestTrackLevel(World& w) {
    LevelLoad load = loadLevelFile(levelFolder() + "/test/test-track.json");
    if (!load) {
        engine::log::error("the test track is not built: {}", load.error);
        return nullptr;
    }
    return &buildLevelObject(w, *load.level);
}

namespace {
Object* buildRunnerLevelFile(World& w, const std::string& file) {
    LevelLoad load = loadLevelFile(runnerLevelFolder() + "/" + file);
    if (load && !load.level->runner) load = {std::nullopt, load.level->file + ": not a runner level"};
    if (!load) {
        engine::log::error("the runner's test level {} is not built: {}", file, load.error);
        return nullptr;
    }
    return &buildLevelObject(w, *load.level);
}
}  // namespace

Object* buildRunnerTestTrackLevel(World& w) { return buildRunnerLevelFile(w, "test/test-track.json"); }

namespace {

/// The hub of a test scene: it shows its one level whatever level is stored.
game::GameManager& testHub(World& w) {
    w.setExecutionOrder<game::GameManager>(-100);
    Object& hubObject = w.createObject("GameManager");
    auto& hub = hubObject.addComponent<game::GameManager>();
    hubObject.addComponent<game::Constants>();
    addSceneAnalytics(w);
    hub.IsTest = true;  // show the test level, whatever level is stored
    return hub;
}

void buildRunnerTestScene(World& w, const std::string& file) {
    auto& mode = w.createObject("RunMode").addComponent<game::RunModeSwitch>();
    mode.runnerOnly = true;
    game::GameManager& hub = testHub(w);
    Object& canvas = ui::canvas(w);
    hub.LevelNoText =
        &ui::label(w, "LevelNoText", canvas, {0.5f, 1}, {0, -60}, {460, 110}, "RUNNER TEST", 64);
    buildCashCounter(w, canvas, hub);
    RunRig rig = buildRunRig(w, hub, canvas);  // the camera, the sounds and the shared panels
    RunnerRig runner = buildRunnerRig(w, canvas, *rig.camera);
    mode.hub = &hub;
    mode.chase = rig.camera->getComponent<game::CameraFollow>();
    mode.runnerCamera = rig.camera->getComponent<game::CameraFollowForward>();
    mode.shooting.shown = {rig.player, canvas.find("Hearts")};
    mode.runner.shown = {runner.runner};
    mode.runner.mover = runner.runner->getComponent<game::ObjectMover>();
    mode.runner.followed = runner.runner;
    if (Object* built = buildRunnerLevelFile(w, file)) mode.runner.levels.emplace_back(built);
    mode.runner.completePanel = runner.completePanel;
}

void buildTestTrack(World& w) {
    game::GameManager& hub = testHub(w);
    if (Object* level = buildTestTrackLevel(w)) hub.Levels.push_back(level);

    Object& canvas = ui::canvas(w);
    hub.LevelNoText = &ui::label(w, "LevelNoText", canvas, {0.5f, 1}, {0, -60}, {360, 110}, "TEST TRACK", 64);
    buildCashCounter(w, canvas, hub);
    buildRunRig(w, hub, canvas);
    buildCashFeedback(w, canvas, hub);
}

}  // namespace

void registerTestTrackScene(World& world) { world.registerScene("Test Track", buildTestTrack); }

void registerRunnerTestTrackScene(World& world) {
    world.registerScene("Runner Test Track",
                        [](World& w) { buildRunnerTestScene(w, "test/test-track.json"); });
}

void registerRunnerTrialScene(World& world, std::string name, std::string file) {
    world.registerScene(std::move(name),
                        [file = std::move(file)](World& w) { buildRunnerTestScene(w, file); });
}

}  // namespace content
