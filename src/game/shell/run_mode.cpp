/*
 * Reads the stored run mode at creation, sets the scene and the hub up for that side, and on a
 * click stores the other mode and reloads. A click changes nothing in the running scene; the
 * reload's onCreate does.
 */
#include "game/shell/run_mode.h"

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/shell/game_manager.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"
#include "game/stage/scene_loads.h"

namespace game {

RunMode storedRunMode(engine::World& world) {
    return engine::preferences(world).getInt(prefs::RunMode) == 1 ? RunMode::Runner : RunMode::Shooting;
}

void RunModeSwitch::onCreate() {
    mode_ = runnerOnly ? RunMode::Runner : storedRunMode(world());
    if (mode_ == RunMode::Runner)
        apply(runner, shooting);
    else
        apply(shooting, runner);
}

void RunModeSwitch::apply(const Side& on, const Side& off) {
    // Hiding comes before showing, so an object listed in both sides' `shown` ends up visible.
    for (auto& o : off.shown) setShown(o, false);
    for (auto& level : off.levels) setShown(level, false);
    // A track shared by both sides must not be hidden here.
    if (off.infiniteTrack != on.infiniteTrack) setShown(off.infiniteTrack, false);
    for (auto& o : on.shown) setShown(o, true);
    if (runnerCamera) runnerCamera->setEnabled(mode_ == RunMode::Runner);
    if (chase) {
        // Left true, the camera's first frame would replace this target with the object tagged as
        // player.
        chase->followPlayerDefault = false;
        chase->target = on.followed;
    }
    FAIL_NULL(hub);
    hub->Levels = on.levels;
    hub->InfiniteTrack = on.infiniteTrack;
    hub->MainPlayer = on.mover;
    hub->CompletePannel = on.completePanel;
    hub->SkinFillenUnlockPannel = on.skinBar;
}

void RunModeSwitch::OnClickSwitchMode() {
    int next = mode_ == RunMode::Runner ? int(RunMode::Shooting) : int(RunMode::Runner);
    engine::preferences(world()).setInt(prefs::RunMode, next);
    engine::log::info("run mode switched to {}", next == 1 ? "the number runner" : "the shooting run");
    scenes::load(world(), scenes::Load::LevelMode);
}

}  // namespace game
