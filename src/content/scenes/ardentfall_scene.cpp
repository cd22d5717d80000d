// The main scene "Ardentfall": the hub and its screens, the run rig (the player on the track with
// its mover, the chase camera, the run's panels), the number runner's rig beside it, the levels of
// both modes read from their files, the managers the rules look for, and the run mode switch that
// shows one mode and hides the other.

#include "content/art/palette.h"
#include "content/levels/level_builder.h"
#include "content/levels/level_file.h"
#include "content/panels/cash_feedback_art.h"
#include "content/panels/home_screen.h"
#include "content/panels/merge/merge_boards.h"
#include "content/panels/ui_build.h"
#include "content/panels/upgrade_shop.h"
#include "content/scenes/analytics_objects.h"
#include "content/scenes/promo_objects.h"
#include "content/scenes/run_rig.h"
#include "content/scenes/runner_rig.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "game/run/player/number_player.h"
#include "game/runner/runner_number.h"
#include "game/services/handle_ad_with_delay.h"
#include "game/shell/game_manager.h"
#include "game/shell/run_mode.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"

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

/// The runner's levels, hidden, then its test track (last: only test mode shows it); the runner's
/// endless track apart.
std::vector<engine::Ref<Object>> addRunnerLevels(World& w, engine::Ref<Object>& infinite) {
    std::vector<engine::Ref<Object>> out;
    const LevelSet& set = runnerLevels();
    if (set.levels.empty()) engine::log::error("no runner level could be read from {}", runnerLevelFolder());
    for (const LevelData& level : set.levels) out.emplace_back(buildLevelObject(w, level));
    if (Object* test = buildRunnerTestTrackLevel(w)) out.emplace_back(*test);
    if (set.infinite) infinite = &buildLevelObject(w, *set.infinite);
    return out;
}

/// A home-screen button that switches the run mode, styled as the other side buttons.
Object& modeButton(World& w, Object& menu, game::RunModeSwitch& mode, const char* name, const char* caption,
                   char32_t icon, engine::ui::ButtonColor color) {
    auto& b = ui::button(w, name, menu, {1, 1}, {-110, -880}, {170, 170}, color, caption);
    b.icon = icon;
    b.labelSize = 36;
    b.onClick.bind([m = engine::Ref(mode)] {
        if (m) m->OnClickSwitchMode();
    });
    return b.object();
}

/// Both modes' rigs, levels, panels and home buttons, handed to the run mode switch.
void wireModes(World& w, game::GameManager& hub, game::RunModeSwitch& mode, Object& canvas, RunRig rig) {
    RunnerRig runner = buildRunnerRig(w, canvas, *rig.camera);
    mode.hub = &hub;
    mode.chase = rig.camera->getComponent<game::CameraFollow>();
    mode.runnerCamera = rig.camera->getComponent<game::CameraFollowForward>();
    auto& shooting = mode.shooting;
    shooting.shown = {*rig.player, *canvas.find("Hearts"), *hub.MergeControl_Btn};
    for (const char* name : {"BaseNum_Btn", "FireRate_Btn", "FireRange_Btn", "BaseNumber2X"})
        if (Object* o = hub.MainMenu->find(name)) shooting.shown.emplace_back(*o);
    shooting.shown.emplace_back(modeButton(w, *hub.MainMenu, mode, "RunnerMode_Btn", "RUNNER",
                                           engine::ui::icons::Bolt, engine::ui::ButtonColor::Blue));
    shooting.mover = hub.MainPlayer;
    shooting.followed = rig.player;
    shooting.levels = hub.Levels;
    shooting.infiniteTrack = hub.InfiniteTrack;
    shooting.completePanel = hub.CompletePannel;
    shooting.skinBar = hub.SkinFillenUnlockPannel;  // the runner's level end goes straight to its panel
    auto& run = mode.runner;
    run.shown = {*runner.runner, modeButton(w, *hub.MainMenu, mode, "ShootMode_Btn", "SHOOT",
                                            engine::ui::icons::GpsFixed, engine::ui::ButtonColor::Orange)};
    if (auto* number = runner.runner->getComponent<game::Number>())
        for (Object* card : buildRunnerUpgradeRow(w, hub, *number)) run.shown.emplace_back(*card);
    run.mover = runner.runner->getComponent<game::ObjectMover>();
    run.followed = runner.runner;
    run.levels = addRunnerLevels(w, run.infiniteTrack);
    // The endless button plays whichever mode's endless track there is.
    for (auto* side : {&shooting, &run})
        if (side->infiniteTrack) side->shown.emplace_back(hub.Infinite_Btn);
    run.completePanel = runner.completePanel;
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
    // The run mode goes first of all: it hides the mode not played before that mode is created.
    auto& mode = w.createObject("RunMode").addComponent<game::RunModeSwitch>();
    // The hub goes first, so the mover and the camera read the stored level at their first frame.
    w.setExecutionOrder<game::GameManager>(-100);
    Object& hubObject = w.createObject("GameManager");
    auto& hub = hubObject.addComponent<game::GameManager>();
    hubObject.addComponent<game::Constants>();
    addSceneAnalytics(w);

    addLevels(w, hub);

    Object& canvas = buildMainScreens(w, hub);
    RunRig rig = buildRunRig(w, hub, canvas);
    if (auto* number = rig.player->getComponentInChildren<game::NumberPlayer>(true))
        buildNumberUpgrade(w, hub, *number);
    w.createObject("HandleAdWithDelay").addComponent<game::HandleAdWithDelay>().Timmer =
        &buildIdleCountdown(w, canvas);
    buildMergeBoards(w, hub, canvas);
    wireModes(w, hub, mode, canvas, rig);
    addPromoObjects(w, hub, canvas);
    buildCashFeedback(w, canvas, hub);  // last: the coins fly over every panel
}

}  // namespace

void registerArdentfallScene(World& world) { world.registerScene("Ardentfall", buildArdentfall); }

}  // namespace content
