// The staircase and the greater number: the track side of two runner endings.

#include "game/runner/finales.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/runner/jumps_and_props.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/stage/camera_rig.h"
#include "game/stage/destroy_mesh.h"
#include "game/stage/object_mover.h"

namespace game {

// --- Greater number ---

void GreaterNumberFinish::onCreate() {
    if (!Instance) Instance = this;
}

void GreaterNumberFinish::onFirstFrame() {
    Hub* hub = Hub::Instance.get();
    bool secondLevel = hub && hub->LevelNo == 1;
    // An empty list leaves the index at 0, where current() returns null, so callers can tell that
    // there is nothing to compare or break.
    if (AllNumbers.empty()) {
        CurrentNumber = 0;
        engine::log::error("GreaterNumberFinish: no numbers to choose from");
        return;
    }
    // The level whose LevelNo is 1 gets entry 0, as does any finale with IsLowerNum set; only the
    // rest draw an index at random.
    CurrentNumber = secondLevel || IsLowerNum ? 0 : world().random().range(0, int(AllNumbers.size()));
    // Every entry is set, not just the chosen one, so it doesn't matter which models the scene
    // left visible.
    for (size_t i = 0; i < AllNumbers.size(); ++i) setShown(AllNumbers[i].number, int(i) == CurrentNumber);
}

// The pointer leads into AllNumbers itself, so it must not be kept across a change to that vector.
const NumbersInfo* GreaterNumberFinish::current() const {
    if (CurrentNumber < 0 || size_t(CurrentNumber) >= AllNumbers.size()) return nullptr;
    return &AllNumbers[size_t(CurrentNumber)];
}

void GreaterNumberFinish::BreakNumber() {
    const NumbersInfo* entry = current();
    FAIL_NULL(entry);
    for (const auto& piece : entry->allchilds)
        if (piece) breakObject(*piece);
}

// --- Staircase ---

void MoveIt::onFrame() {
    ObjectMover* mover = ObjectMover::Instance.get();
    // settle() raises this flag, which halts the slide without disabling the component. With no
    // mover in the scene the root keeps sliding.
    if (mover && mover->IsCompleteBounce) return;
    // The step uses game time, so the climb's time scale speeds it up too: at moveSpeed 5 and
    // scale 2 the root covers 10 units per real second.
    transform().translate(transform().forward() * moveSpeed * world().time().deltaTime(),
                          engine::Space::World);
}

namespace {
/// The runner's parts the climb silences and wakes again.
template <class Each>
void runnerParts(engine::Object& runner, Each each) {
    // A part the runner lacks arrives as null, so the callback has to test its argument.
    each(runner.getComponent<TriggerController>());
    each(runner.getComponent<NumberValue>());
    each(runner.getComponent<JumpAnimation>());
    each(runner.getComponentInChildren<DisAbleAnim>(true));
}
}  // namespace

void Colliding::onCollisionEnter(const engine::Collision& collision) {
    engine::Object& runner = *collision.object;
    if (runner.layer() != layers::PlayerNumber) return;
    ObjectMover* mover = ObjectMover::Instance.get();
    // Once a step has settled the runner, later contacts with any step end here, so the level
    // completes only once.
    if (!mover || mover->IsCompleteBounce) return;
    // Each step has its own `once`, so the time scale is what stops a second start: the first step
    // raises it to 2, and the steps above then fail the test for 1.
    if (once && world().time().timeScale() == 1) startClimb(runner);
    // The runner may land on the same step again; the sound belongs to the first touch only, while
    // the bounce test below runs at every contact.
    if (!IsCollided) {
        IsCollided = true;
        if (Hitmusic)
            if (TriggerController* hub = TriggerController::Instance.get(); hub && hub->audio)
                hub->audio->playOneShot(Hitmusic);
    }
    mover->moveSpeed = 0;
    // With a carried number of 25 and steps of 10, 20 and 30, the runner bounces off the first two
    // and settles on 30. An equal value settles as well: 20 does not clear a step of 20.
    if (NextValue < mover->TotalNumbeValue) {
        // Up for one physics step: the runner flies up and lands on a higher step.
        if (auto* body = runner.getComponent<engine::Rigidbody>())
            body->addForce({0, 400, 0}, engine::ForceMode::Acceleration);
        return;
    }
    settle(runner);
}

void Colliding::startClimb(engine::Object& runner) {
    if (engine::Object* root = object().parent())
        if (auto* slide = root->getComponent<MoveIt>()) slide->setEnabled(true);
    // Only the step that began the climb has this cleared, which is how onDestroy() knows that the
    // raised game speed is its to undo.
    once = false;
    if (auto* body = runner.getComponent<engine::Rigidbody>()) {
        // The speed the runner arrived with is dropped, so it doesn't add to the first bounce.
        body->setVelocity({0, 0, 0});
        body->mass = 500;
        body->interpolate = true;
    }
    // settle() wakes the same set through runnerParts(), so a part added there is both silenced
    // and restored.
    runnerParts(runner, [](engine::Component* part) {
        if (part) part->setEnabled(false);
    });
    world().time().setTimeScale(kStairTimeScale);
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->zOffset = -30;
    engine::log::info("CollidingBounce");
}

// The caller has already checked that the mover exists, and this relies on it.
void Colliding::settle(engine::Object& runner) {
    ObjectMover* mover = ObjectMover::Instance.get();
    // Set before anything else, as both MoveIt and onCollisionEnter() stop on this flag.
    mover->IsCompleteBounce = true;
    // The climb is over: normal speed again before the level-complete panel.
    if (world().time().timeScale() == kStairTimeScale) world().time().setTimeScale(1);
    runnerParts(runner, [](engine::Component* part) {
        if (part) part->setEnabled(true);
    });
    if (auto* number = runner.getComponent<Number>()) number->setEnabled(true);
    TriggerController* hub = TriggerController::Instance.get();
    if (hub && hub->audio && hub->WinSound) hub->audio->playOneShot(hub->WinSound);
    // The hub is told only after the speed is back to normal and the runner's parts are enabled
    // again.
    if (hub) hub->StairComplete();
    if (Number* number = Number::Instance.get()) number->countLevelEnd();
}

// After a normal settle the scale is already 1, so the test fails and nothing is touched.
void Colliding::onDestroy() {
    // The scene leaves during a climb (a reload, a kill of the level): the game speed it set goes.
    if (!once && world().time().timeScale() == kStairTimeScale) world().time().setTimeScale(1);
}

}  // namespace game
