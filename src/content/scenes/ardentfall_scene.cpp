// The main scene "Ardentfall": the hub and its screens, the run rig (the player on the track with
// its mover, the chase camera, the run's panels), the levels read from their files, and the
// managers the rules look for.

#include "content/art/palette.h"
#include "content/levels/level_builder.h"
#include "content/levels/level_file.h"
#include "content/panels/cash_feedback_art.h"
#include "content/panels/home_screen.h"
#include "content/panels/merge/merge_boards.h"
#include "content/panels/ui_build.h"
#include "content/scenes/run_rig.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/run/player/number_player.h"
#include "game/services/analytics_manager.h"
#include "game/services/handle_ad_with_delay.h"
#include "game/shell/game_manager.h"

namespace content {
namespace {

using engine::Object;
using engine::World;

/// Every level hidden under the hub's list (each is built when first shown), and the endless track.
void addLevels(World& w, game::GameManager& hub) {
    const LevelSet& set = gameLevels();  // read once per process: every reload builds from it
    if (set.levels.empty()) engine::log::error("no shooting level could be read from {}", levelFolder());
    for (const LevelData& level : set.levels) hub.Levels.push_back(&buildLevelObject(w, level));
    // The level choice cycles through every object of the list but the last, which only test
    // mode shows: the test track closes the list, so every shipped level is played.
    if (Object* test = buildTestTrackLevel(w)) hub.Levels.push_back(test);
    if (set.infinite) hub.InfiniteTrack = &buildLevelObject(w, *set.infinite);
}

/// The idle advert's count-down in a corner; its first child carries the label.
Object& buildIdleCountdown(World& w, Object& canvas) {
    Object& timer = ui::element(w, "Timmer", canvas, {0.5f, 0.5f}, {260, 260}, {0, 200});
    auto& ring = timer.addComponent<engine::ui::Image>();
    ring.shape = engine::ui::ShapeKind::Circle;
    ring.color = palette::Navy;
    ui::label(w, "Count", timer, {0.5f, 0.5f}, {0, 0}, {200, 200}, "3", 150);
    timer.setActive(false);
    return timer;
}

void buildArdentfall(World& w) {
    // The hub goes first, so the mover and the camera read the stored level at their first frame.
    w.setExecutionOrder<game::GameManager>(-100);
    Object& hubObject = w.createObject("GameManager");
    auto& hub = hubObject.addComponent<game::GameManager>();
    hubObject.addComponent<game::Constants>();
    w.createObject("DruvAnalysisManager").addComponent<game::DruvAnalysisManager>();

    addLevels(w, hub);

    Object& canvas = buildMainScreens(w, hub);
    RunRig rig = buildRunRig(w, hub, canvas);
    if (auto* number = rig.player->getComponentInChildren<game::NumberPlayer>(true))
        buildNumberUpgrade(w, hub, *number);
    w.createObject("HandleAdWithDelay").addComponent<game::HandleAdWithDelay>().Timmer =
        &buildIdleCountdown(w, canvas);
    buildMergeBoards(w, hub, canvas);
    buildCashFeedback(w, canvas, hub);  // last: the coins fly over every panel
}

}  // namespace

void registerArdentfallScene(World& world) { world.registerScene("Ardentfall", buildArdentfall); }

}  // namespace content
