// TriggerController: how a runner level fails, and the replay that follows. Every cause goes
// through fail(), which acts once per run: one replay routine, one interstitial request, one
// reload. A won level cannot fail afterwards (the finales set the same latch).

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/runner/runner_number.h"
#include "game/runner/trigger_controller.h"
#include "game/services/advert_requests.h"
#include "game/stage/destroy_mesh.h"
#include "game/stage/object_mover.h"
#include "game/stage/scene_loads.h"

namespace game {

void TriggerController::fail(float delay) {
    if (IsNotDestroy) return;
    IsNotDestroy = true;
    play(bricksound);
    if (Number* n = Number::Instance.get()) n->ReplaceMat();
    IsFail = true;
    if (MainCamera)
        if (auto* shake = MainCamera->getComponent<StressReceiver>()) shake->shake = 0.03f;
    if (auto* mover = getComponent<ObjectMover>()) mover->setEnabled(false);
    startRoutine(ReplayGame(delay));
}

void TriggerController::FailOnZero() { fail(2.0f); }

void TriggerController::touchFail(engine::Collider&) {
    if (IsNotDestroy) return;
    hub::sendLevelEvent("Fail_TrackDown_level_");
    fail(1.0f);
}

engine::Routine TriggerController::ReplayGame(float time) {
    co_await engine::seconds(0.1f);
    if (Number* n = Number::Instance.get()) n->BreakMesh();
    co_await engine::seconds(0.4f);
    adverts::requestInterstitial("runner replay");
    if (MainCamera)
        if (auto* shake = MainCamera->getComponent<StressReceiver>()) shake->shake = 0;
    co_await engine::seconds(time);
    scenes::load(world(), scenes::Load::ReloadActive);
}

}  // namespace game
