// TriggerController: the tag table, the shared steps of a gain, and the track contacts that move
// the runner rather than change its number (booster, moving track, jumps, centre line, camera
// and lane bounds).

#include "game/runner/trigger_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/tags.h"
#include "game/runner/jumps_and_props.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/stage/object_mover.h"

namespace game {

// Maps each tag to its handler. A new tag needs a row here and a higher array size. The lane-limit
// zones are absent because they act on stay and exit instead.
const std::array<TriggerController::TagRule, 22> TriggerController::kTriggerRules{{
    {tags::SpeedBooster, &TriggerController::touchBooster},
    {tags::Multiply, &TriggerController::touchMultiply},
    {tags::ParentTrack, &TriggerController::touchParentTrack},
    {tags::Magnet, &TriggerController::touchMagnet},
    {tags::FinishLineStair, &TriggerController::touchStair},
    {tags::Cutter, &TriggerController::touchCutterLine},
    {tags::SpeedIncrease, &TriggerController::touchSpeedIncrease},
    {tags::TwoX, &TriggerController::touchTwoX},
    {tags::RewardedAddityion, &TriggerController::touchRewardedAddition},
    {tags::RewardMultiplier, &TriggerController::touchRewardMultiplier},
    {tags::Gate, &TriggerController::touchGate},
    {tags::Collectable, &TriggerController::touchCollectable},
    {tags::Fail, &TriggerController::touchFail},
    {tags::GreaterNumber, &TriggerController::touchGreaterNumber},
    {tags::Complete, &TriggerController::touchFinishLine},
    {tags::CompleteObstacle, &TriggerController::touchFinishWall},
    {tags::Jump, &TriggerController::touchJump},
    {tags::CenterLine, &TriggerController::touchCenterLine},
    {tags::CameraValues, &TriggerController::touchCameraValues},
    {tags::Clash, &TriggerController::touchClash},
    {tags::HoleTrack, &TriggerController::touchHoleTrack},
    {tags::HoleDrop, &TriggerController::touchHoleDrop},
}};

void TriggerController::onCreate() {
    RunnerHubBase::onCreate();
    if (!Instance) Instance = this;
}

// Routines left running are stopped before the level's speed is applied.
void TriggerController::onFirstFrame() {
    stopAllRoutines();
    rb = getComponent<engine::Rigidbody>();
    // The level's running speed, which the blocks and cutters also restore.
    if (LevelManager* level = LevelManager::Instance.get())
        if (auto* mover = getComponent<ObjectMover>()) mover->moveSpeed = level->Playerspeed;
}

void TriggerController::onFrame() {
    // Wear runs per frame for as long as isCollided holds; onCollisionExit clears it when a block
    // is left.
    if (isCollided) wearFrame();
    if (Iscomplete && !IsStairEnding) settleAtFinish();
}

void TriggerController::onTriggerEnter(engine::Collider& other) {
    // The loop does not stop at a match, so a tag listed twice would run both handlers in table
    // order.
    for (const TagRule& rule : kTriggerRules)
        if (other.compareTag(rule.tag)) (this->*rule.touch)(other);
}

// --- Shared steps ---

NumberValue* TriggerController::logical() const { return getComponent<NumberValue>(); }

// An object without a NumberValue counts as 0.
std::int32_t TriggerController::logicalValue() const {
    NumberValue* v = logical();
    return v ? v->Value : 0;
}

void TriggerController::setLogical(std::int32_t value) {
    if (NumberValue* v = logical()) v->Value = value;
}

// Call after setLogical, since the level sorts by the stored logical value.
void TriggerController::updateColours() {
    if (LevelManager* level = LevelManager::Instance.get()) level->UpdateNumberMaterials();
}

void TriggerController::play(const engine::AudioClip* clip) {
    if (audio && clip) audio->playOneShot(clip);
}

void TriggerController::pop() {
    if (NumberAnim && NumberAnim->enabled()) NumberAnim->play("Pop");
}

// The particle parent is activated before the system is played.
void TriggerController::gainBurst() {
    setShown(PopParticlesParent, true);
    if (popparticles) popparticles->play();
    play(NumAddsound);
}

void TriggerController::gainTail(std::int32_t popAmount) {
    if (Number* n = Number::Instance.get()) {
        n->ResetPosition();
        n->SetCollider();
    }
    startRoutine(NumberAddUp(popAmount));
}

engine::Routine TriggerController::NumberAddUp(std::int32_t amount) {
    co_await engine::seconds(0.05f);
    pop();
    // The number is read after the wait, so the amount goes on top of whatever is shown by then
    // and not on a value remembered from the contact.
    if (Number* n = Number::Instance.get()) n->AddNum(number::add(n->number, amount));
}

// Runner and camera receive the same speed; changing only one would make the distance between them
// drift.
void TriggerController::setSpeeds(float runner) {
    if (auto* mover = getComponent<ObjectMover>()) mover->moveSpeed = runner;
    if (MainCamera)
        if (auto* camera = MainCamera->getComponent<CameraFollowForward>()) camera->speed = runner;
}

// --- Moves ---

void TriggerController::touchBooster(engine::Collider&) {
    if (auto* mover = getComponent<ObjectMover>()) mover->moveSpeed = 24;
    if (CameraFollow* camera = CameraFollow::instance.get()) {
        camera->zOffset = -10;
        camera->IsBooster = true;
    }
    setShown(BoosterParticles, true);
    // The boost ends through this routine, not on leaving the trigger, so its length does not
    // depend on the size of the pad.
    startRoutine(OffBooster());
    play(BoostSound);
}

engine::Routine TriggerController::OffBooster() {
    // Counted from the contact, the speed drops at 1.5 seconds, the camera offset returns to -15
    // at 2.0, and the particles go off at 2.5. The camera is looked up again after each wait
    // because it may have changed meanwhile.
    co_await engine::seconds(1.5f);
    if (CameraFollow* camera = CameraFollow::instance.get()) {
        camera->zOffset = -10;
        camera->IsBooster = false;
    }
    if (auto* mover = getComponent<ObjectMover>()) mover->moveSpeed = 20;
    co_await engine::seconds(0.5f);
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->zOffset = -15;
    co_await engine::seconds(0.5f);
    setShown(BoosterParticles, false);
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->IsBooster = false;
}

// As a child of the track piece the runner is carried along by it; onTriggerExit detaches it.
void TriggerController::touchParentTrack(engine::Collider& other) {
    object().setParent(&other.object(), true);
}

void TriggerController::touchSpeedIncrease(engine::Collider&) {
    if (auto* mover = getComponent<ObjectMover>()) mover->IsSlide = true;
    // The slide ends by time, four seconds on, whether or not the runner is still on the slope.
    invoke(METHOD(DisAbleDownMove), 4.0f);
}

void TriggerController::DisAbleDownMove() {
    if (auto* mover = getComponent<ObjectMover>()) mover->IsSlide = false;
}

void TriggerController::touchJump(engine::Collider& other) {
    // Contacts within half a second of a jump are ignored, until JumpFalse clears the flag.
    if (IsJump) return;
    if (!IsFail) play(JumpSound);
    auto* jump = getComponent<JumpAnimation>();
    // The height must be set before Jump() is called below. It applies only when the touched
    // object or its parents carry a JumpValue.
    if (jump && other.object().getComponentInParent<JumpValue>()) jump->jumpHeight = 20;
    IsJump = true;
    if (jump) jump->Jump();
    startRoutine(JumpFalse());
    // The touched object's parent may hold an animator, which is started by enabling it.
    if (engine::Object* parent = other.object().parent())
        if (auto* animator = parent->getComponent<engine::animation::Animator>()) animator->setEnabled(true);
}

engine::Routine TriggerController::JumpFalse() {
    co_await engine::seconds(0.5f);
    IsJump = false;
}

void TriggerController::touchCenterLine(engine::Collider& other) {
    // One push per flag: a second contact while it is set would shift the runner again.
    if (IscenterlineTrigger) return;
    IscenterlineTrigger = true;
    float centre = other.bounds().center().x;
    glm::vec3 nearest = other.closestPoint(transform().position());
    // The nearest point on the line tells the runner's side. With the line's centre at 0 and its
    // half width 0.5, a runner at -2 has its nearest point at -0.5, so it is pushed further left.
    // A dead-centre contact goes right.
    float shift = centre > nearest.x ? -shiftAmount : shiftAmount;
    transform().translate({shift, 0, 0}, engine::Space::World);
}

void TriggerController::touchCameraValues(engine::Collider& other) {
    auto* limits = other.object().getComponentInParent<CameraLimitValues>();
    FAIL_NULL(limits);
    // Camera and mover take the same bounds, so the view and the lane the runner may use stay
    // matched.
    if (MainCamera)
        if (auto* camera = MainCamera->getComponent<CameraFollow>()) {
            camera->Left = limits->left;
            camera->Right = limits->right;
        }
    if (auto* mover = getComponent<ObjectMover>()) {
        mover->left = limits->left;
        mover->right = limits->right;
    }
}

void TriggerController::onTriggerStay(engine::Collider& other) {
    if (!other.compareTag(tags::Limt)) return;
    auto* zone = other.object().getComponentInParent<PlayerLimitValue>();
    auto* mover = getComponent<ObjectMover>();
    if (!zone || !mover) return;
    // Bounds are written again for as long as the runner is in the zone, to both the current
    // limits and their swap copies, so both pairs agree.
    mover->SwapLeftLimit = mover->left = zone->Left;
    mover->SwapRightLimit = mover->right = zone->Right;
}

void TriggerController::onTriggerExit(engine::Collider& other) {
    if (other.compareTag(tags::Limt))
        if (auto* mover = getComponent<ObjectMover>()) {
            // Leaving a zone restores the default lane of 7.6 units to either side, not the bounds
            // that held before it.
            mover->SwapLeftLimit = mover->left = -7.6f;
            mover->SwapRightLimit = mover->right = 7.6f;
        }
    if (other.compareTag(tags::ParentTrack)) object().setParent(nullptr, true);
}

// --- Collisions ---

void TriggerController::onCollisionEnter(const engine::Collision& collision) {
    // The sound object is switched on only if it is off, so touching a second block does not
    // restart it.
    if (collision.object->compareTag(tags::ReduceAble))
        if (DecreaseNumAudio && !DecreaseNumAudio->object().activeSelf())
            DecreaseNumAudio->object().setActive(true);
    if (collision.object->compareTag(tags::NumberFinish)) meetNumberFinish();
    // Collectable numbers at or below the runner's value are triggers, so a collision with this
    // tag means the number was solid, that is, larger. IsNotDestroy suppresses the fail.
    if (collision.object->compareTag(tags::Collectable) && !IsNotDestroy) {
        hub::sendLevelEvent("Fail_GreaterNoCollide_level_");
        fail(2.0f);
    }
}

void TriggerController::onCollisionStay(const engine::Collision& collision) {
    // Contact with a block or cutter acts on every stay callback, not just on the first touch.
    if (collision.object->compareTag(tags::ReduceAble)) wearBlock(*collision.object);
    if (collision.object->compareTag(tags::Cutter)) cutterStep();
}

void TriggerController::onCollisionExit(const engine::Collision& collision) {
    if (collision.object->compareTag(tags::ReduceAble)) {
        isOnReducAble = false;
        if (auto* block = collision.object->getComponent<ReduceAbleObject>()) block->pausetween();
        setSpeeds(13);
        // Cancelling first restarts the 0.3 second delay, so leaving several blocks in quick
        // succession ends the sound once, after the last one. The reverse step below is handled
        // the same way with 0.1 seconds.
        cancelInvoke(METHOD(OffReducableSound));
        invoke(METHOD(OffReducableSound), 0.3f);
        isCollided = false;
        cancelInvoke(METHOD(startReverseAgain));
        invoke(METHOD(startReverseAgain), 0.1f);
    }
    if (collision.object->compareTag(tags::Cutter)) setSpeeds(13);
    Number* n = Number::Instance.get();
    // Tested on leaving any object, not only blocks and cutters, and on the number shown, not the
    // logical value. Exactly 0 already ends the run.
    if (n && n->number <= 0 && !IsNotDestroy) {
        // A number at 0 or below ends the run through the one fail path (its replay reloads).
        engine::log::info("----------------levelload-----------------");
        fail(1.0f);
    }
}

}  // namespace game
