// The scene "Test Track": one straight level that places every piece of the shooting run once,
// rows about 15 apart down the track (assets/levels/test/test-track.json), with the game's own
// run rig (the player with its number, shooter and hearts, the bullets, the chase camera, the
// sounds and the run's panels) and the hub with its cash and level labels. A free tap starts the run, as in
// the game; it is the place to look at the pieces and to play them one after another.

#include "content/levels/level_builder.h"
#include "content/levels/level_file.h"
#include "content/panels/cash_feedback_art.h"
#include "content/panels/run_panels.h"
#include "content/panels/ui_build.h"
#include "content/scenes/run_rig.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/analytics_manager.h"
#include "game/shell/game_manager.h"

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

void buildTestTrack(World& w) {
    w.setExecutionOrder<game::GameManager>(-100);
    Object& hubObject = w.createObject("GameManager");
    auto& hub = hubObject.addComponent<game::GameManager>();
    hubObject.addComponent<game::Constants>();
    w.createObject("DruvAnalysisManager").addComponent<game::DruvAnalysisManager>();
    hub.IsTest = true;  // show the test level, whatever level is stored
    if (Object* level = buildTestTrackLevel(w)) hub.Levels.push_back(level);

    Object& canvas = ui::canvas(w);
    hub.LevelNoText = &ui::label(w, "LevelNoText", canvas, {0.5f, 1}, {0, -60}, {360, 110}, "TEST TRACK", 64);
    buildCashCounter(w, canvas, hub);
    buildRunRig(w, hub, canvas);
    buildCashFeedback(w, canvas, hub);
}

}  // namespace

void registerTestTrackScene(World& world) { world.registerScene("Test Track", buildTestTrack); }

}  // namespace content
