// TriggerController: the finales that win a runner level (the finish walls, the greater number,
// the staircase), the level-complete routine, the banking at the panel's end, the finish settle,
// and the small routines the hole track and the shakes use.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/run/player/number_player.h"
#include "game/runner/crowds.h"
#include "game/runner/finales.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/stage/destroy_mesh.h"
#include "game/stage/object_mover.h"

namespace game {

namespace {

// Looks on the given object first and falls back to the global instance. The result can still be
// null, so callers test it before use.
CameraFollowForward* forwardCamera(const engine::Ref<engine::Object>& main) {
    if (main)
        if (auto* camera = main->getComponent<CameraFollowForward>()) return camera;
    return CameraFollowForward::Instance.get();
}

/// Every digit clone of the runner at local height `y` (x and z kept).
void digitsAtHeight(float y) {
    Number* n = Number::Instance.get();
    if (!n) return;
    for (auto& clone : n->SpwaningList) {
        // Slots in the list can be empty, so each one is tested before its transform is touched.
        if (!clone) continue;
        glm::vec3 p = clone->transform().localPosition();
        clone->transform().setLocalPosition({p.x, y, p.z});
    }
}

}  // namespace

// --- Shared endings ---

engine::Routine TriggerController::CompleteLevel() {
    // The runner's poses and bursts play during this wait. The animator is switched off only
    // afterwards, just before the panel opens.
    co_await engine::seconds(2.0f);
    if (ChildAnim) ChildAnim->setEnabled(false);
    if (Hub* hub = Hub::Instance.get()) {
        hub->ShowCompletePannel();
        setShown(hub->CompletePannel, true);
    }
}

// Sets the latch that fail() tests first, so a later zero or "Fail" volume returns at once. The
// two routines run side by side: level-end preparation at 1 s, the panel at 2 s. This method has
// no guard of its own, so each caller checks IsNotDestroy or IsLastObstacle before calling it.
void TriggerController::wonLevel() {
    // Nothing fails a won run; a later finale contact does not win it again.
    IsNotDestroy = true;
    setShown(CompleteParticle, true);
    startRoutine(CompleteLevel());
    startRoutine(hub::prepareLevelEndAfter(1.0f));  // halfway to the panel, while the runner settles
}

void TriggerController::breakSound() {
    play(bricksound);
    // These burst settings are shared and stay until something writes others. They replace the
    // larger ones from touchFinishLine, and must be set before the break that should use them.
    DestroyMesh::Effect().radius = 8;
    DestroyMesh::Effect().force = 2;
    DestroyMesh::Effect().fragments = 3;
}

// Call it once per run, because every call starts another CompleteLevel routine.
void TriggerController::CompleteNew() {
    if (ChildAnim) {
        ChildAnim->setEnabled(true);
        ChildAnim->setBool("Complete", true);
    }
    if (auto* mover = getComponent<ObjectMover>()) mover->setEnabled(false);
    startRoutine(CompleteLevel());
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->zOffset = -30;
}

void TriggerController::FreezePosition(bool freezeX, bool, bool) {
    if (!rb) return;
    std::uint8_t c = engine::FreezePositionX | engine::FreezeRotation;
    if (freezeX) c |= engine::FreezePositionX;
    // Assigns the whole mask, so constraints set earlier are replaced rather than added to.
    rb->constraints = c;
}

// --- The finish walls ---

void TriggerController::touchFinishLine(engine::Collider&) {
    // The volume's effects happen once. Iscomplete also arms the walls, since touchFinishWall
    // ignores every contact until it is set.
    if (!Iscomplete) {
        DestroyMesh::Effect().radius = 50;
        DestroyMesh::Effect().force = 50;
        DestroyMesh::Effect().fragments = 10;
        Iscomplete = true;
        play(WinSound);
    }
    if (Hub* hub = Hub::Instance.get()) setShown(hub->SkinSelect_Btn, false);
}

// Walls the shown number can match are broken and the run goes on faster; the first greater one
// stops the runner and wins the level. With 25 against walls of 10, 20 and 30, the first two break
// and the runner finishes at 30.
void TriggerController::touchFinishWall(engine::Collider& other) {
    if (!Iscomplete) return;
    engine::Object& wall = other.object();
    auto* breakable = wall.getComponentInParent<DestroyMesh>();
    auto* valued = wall.getComponentInParent<CompleteObstacleValue>();
    Number* n = Number::Instance.get();
    // Istrigger sits on the wall's shared parent, so a second contact with a wall already broken,
    // even through another of its colliders, does nothing.
    if (!breakable || !valued || !n || breakable->Istrigger) return;
    // An equal number breaks the wall too.
    if (n->number >= valued->value) {
        play(bricksound);
        engine::Object& root = breakable->object();
        if (engine::Object* plate = root.child(0)) plate->setActive(false);
        setShown(CompleteParticle, true);
        breakable->setEnabled(true);
        breakable->ExplodeMesh();
        // Camera and mover gain the same 5 per broken wall, so the difference between their speeds
        // stays as it was. Three walls add 15 to each.
        if (CameraFollowForward* camera = forwardCamera(MainCamera)) camera->speed += 5;
        if (auto* mover = getComponent<ObjectMover>()) mover->moveSpeed += 5;
        breakable->Istrigger = true;
        FreezePosition(true, false, false);
        return;
    }
    // The stopping wall never gets Istrigger, so repeated contacts with it reach this point.
    // Without this flag each would win and count the level again.
    if (IsLastObstacle) return;
    // Only numbers of two or more digits shift the row: 9 stays in place, 10 moves.
    if (n->number > 9 && NumParent) NumParent->transform().setLocalPosition({0.27f, 0, 0});
    if (CameraFollowForward* camera = CameraFollowForward::Instance.get()) {
        camera->offsetnew = {0, 0, -18};
        camera->smoothSpeed = 7;
    }
    IsLastObstacle = true;
    if (ChildAnim) {
        ChildAnim->setEnabled(true);
        ChildAnim->setBool("Complete", true);
    }
    if (auto* mover = getComponent<ObjectMover>()) mover->setEnabled(false);
    wonLevel();
    if (CameraFollowForward* camera = forwardCamera(MainCamera)) camera->offset = -40;
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->zOffset = -30;
    // Counted in the frame of the win rather than in CompleteLevel, so the stored result does not
    // depend on the panel's 2 s wait.
    n->countLevelEnd();
    digitsAtHeight(0.6f);
    play(WinCheerSound);
    hub::sendLevelEvent("Complete_level_");
}

// --- The greater number ---

void TriggerController::touchGreaterNumber(engine::Collider&) {
    if (Iscomplete) return;
    play(WinSound);
    CameraFollowForward* forward = forwardCamera(MainCamera);
    // Speeds here are set outright, not raised as at the walls, so whatever the runner had before
    // no longer matters.
    if (forward) forward->speed = 30;
    if (auto* mover = getComponent<ObjectMover>()) mover->moveSpeed = 50;
    if (forward) {
        forward->offset = -30;
        forward->offsetnew = {0, 0, -30};
    }
    Hub* hub = Hub::Instance.get();
    if (hub && hub->LevelNo >= 10 && MainCamera)
        if (auto* chase = MainCamera->getComponent<CameraFollow>()) chase->followSpeedZ = 15;
    Iscomplete = true;
    if (hub) setShown(hub->SkinSelect_Btn, false);
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->zOffset = -30;
}

void TriggerController::meetNumberFinish() {
    GreaterNumberFinish* finish = GreaterNumberFinish::Instance.get();
    // The entry can be non-null only when the finish is, so the one check below covers both
    // pointers.
    const NumbersInfo* entry = finish ? finish->current() : nullptr;
    FAIL_NULL(entry);
    // Acts once: a won or failing run ignores every later contact with the target.
    if (IsNotDestroy) return;
    // The runner must be strictly greater: 51 beats a target of 50, while 50 fails. The logical
    // value decides here, whereas the finish walls compare the shown number.
    if (entry->value < float(logicalValue())) {
        breakSound();
        if (auto* mover = getComponent<ObjectMover>()) mover->setEnabled(false);
        finish->BreakNumber();
        wonLevel();
        if (Number* n = Number::Instance.get()) n->countLevelEnd();
        digitsAtHeight(0.6f);
        play(WinCheerSound);
        hub::sendLevelEvent("Complete_level_");
        return;
    }
    breakSound();
    // With the replay's own waits of 0.1 s and 0.4 s, the reload comes about 3 s after the
    // contact.
    fail(2.5f);
}

// --- The staircase ---

void TriggerController::touchStair(engine::Collider&) {
    if (Number* n = Number::Instance.get()) {
        if (n->AllNumberCollider) {
            // The box is fixed, the same for any number of digits.
            n->AllNumberCollider->center = {0, 0.610556f, 0.3147376f};
            n->AllNumberCollider->size = {1, 1.272955f, 0.9303005f};
        }
        // Hands the mover the shown number as it stands on entering the stairs; later changes are
        // not passed on here.
        if (ObjectMover* mover = ObjectMover::Instance.get()) mover->TotalNumbeValue = n->number;
    }
    IsStairEnding = true;
}

void TriggerController::StairComplete() {
    // A run already won or failing is left alone, so a repeated call cannot open the panel twice.
    if (IsNotDestroy) return;
    wonLevel();
    hub::sendLevelEvent("Complete_level_");
}

// --- The crowd finales ---

ClashComplete* TriggerController::stopForCrowd(engine::Collider& other) {
    // The runner is stopped before the finale is looked up, so it halts even when the volume has
    // no ClashComplete and null is returned.
    if (rb) rb->isKinematic = true;
    if (auto* mover = getComponent<ObjectMover>()) mover->setEnabled(false);
    setShown(popAnimation, false);
    auto* finale = other.object().getComponentInParent<ClashComplete>();
    if (!finale) {
        engine::log::error("{}: the crowd finale's volume has no ClashComplete", other.object().name());
        return nullptr;
    }
    finale->StartClash();
    return finale;
}

void TriggerController::touchClash(engine::Collider& other) {
    stopForCrowd(other);
    if (EnemyCreator* enemies = EnemyCreator::Instance.get()) enemies->PlayAnim();
}

void TriggerController::touchHoleTrack(engine::Collider& other) {
    ClashComplete* finale = stopForCrowd(other);
    CameraFollowForward* forward = forwardCamera(MainCamera);
    if (forward) forward->speed = 30;
    if (auto* mover = getComponent<ObjectMover>()) mover->moveSpeed = 0;
    if (forward) {
        forward->offset = -30;
        forward->offsetnew = {0, 0, -30};
    }
    if (MainCamera)
        if (auto* chase = MainCamera->getComponent<CameraFollow>()) chase->yOffset = 20;
    Iscomplete = true;
    if (Hub* hub = Hub::Instance.get()) setShown(hub->SkinSelect_Btn, false);
    // The runner stands still from here, so the camera follows the player's crowd instead. Without
    // a finale it keeps its old target.
    if (CameraFollow* camera = CameraFollow::instance.get(); camera && finale)
        camera->target = finale->PlayerCharacters;
}

void TriggerController::touchHoleDrop(engine::Collider&) {
    if (auto* mover = getComponent<ObjectMover>()) mover->setEnabled(false);
    // As a trigger the collider no longer rests on solids, so it cannot hold the runner up over
    // the hole.
    if (Number* n = Number::Instance.get(); n && n->AllNumberCollider) n->AllNumberCollider->isTrigger = true;
}

// --- The finish settle ---

void TriggerController::settleAtFinish() {
    // Called every frame, it closes a fraction 2 * dt of the remaining gap: at 60 frames per
    // second about 1/30, so x = 3 becomes 2.9. The clamp makes a frame longer than 0.5 s land on
    // the target instead of passing it. The target reuses the runner's own z, so only x and y
    // move.
    float dt = world().time().deltaTime();
    if (MainCamera && CompleteCameraAngle) {
        engine::Transform& camera = MainCamera->transform();
        camera.setRotation(glm::slerp(camera.rotation(), CompleteCameraAngle->transform().rotation(),
                                      std::clamp(2 * dt, 0.0f, 1.0f)));
    }
    glm::vec3 p = transform().position();
    transform().setPosition(glm::mix(p, glm::vec3(0, -7.9f, p.z), std::clamp(2 * dt, 0.0f, 1.0f)));
}

// --- Banking ---

void TriggerController::adanim() {
    // Banking comes first, so a missing label does not prevent it.
    AddAnimationNumber();
    if (!MultiplierText) return;
    setShown(engine::Ref<engine::Object>(MultiplierText->object()), true);
    float income = engine::preferences(world()).getFloat(prefs::CurrentIncome);
    // The general format drops trailing zeros and would give "x1" for 1, hence the special case;
    // 1.5 gives "x1.5".
    setLabel(*MultiplierText, income == 1.0f ? "x1.0" : fmt::format("x{:.7g}", income));
}

void TriggerController::AddAnimationNumber() {
    if (Number* n = Number::Instance.get()) n->ReduceNum();
    if (Hub* hub = Hub::Instance.get()) setShown(hub->CoinAnim, true);
    setShown(CoinAnim, true);
}

void TriggerController::popAnimationNew() {
    if (!NumberAnim) return;
    engine::Object& o = NumberAnim->object();
    // The scale is set at once so that the tween starts from 0.8, even if an earlier bounce is
    // still short of 1.
    o.transform().setLocalScale(glm::vec3(0.8f));
    engine::tween::motion(world()).scale(o, 1.0f, 0.3f).ease(engine::tween::Ease::OutBounce);
}

// --- Routines no finale calls yet ---

engine::Routine TriggerController::ShakeCoroutine() {
    if (!ChildAnim) co_return;
    engine::Transform& t = ChildAnim->object().transform();
    engine::Random& random = world().random();
    // Counts nominal steps of 0.02 s, not measured time: a duration of 0.5 gives about 25 steps.
    for (float elapsed = 0; elapsed < shakeDuration; elapsed += 0.02f) {
        glm::vec3 r{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
        // Each offset starts from originalPosition, not from the last place, so the shake cannot
        // drift. An intensity of 0.1 keeps every axis within 0.1 of it.
        t.setLocalPosition(originalPosition + r * shakeIntensity);
        co_await engine::seconds(0.02f);
    }
    t.setLocalPosition(originalPosition);
}

engine::Routine TriggerController::MoveTarget(float offset) {
    // The goal is fixed once at the start, so the routine closes on one point however the runner
    // moves meanwhile.
    float target = transform().position().x + offset;
    // Each frame covers speedofShift of the remaining gap. At 0.1 an offset of 1 leaves 0.9, then
    // 0.81, and ends after 22 frames, within 0.1 of the goal and without snapping to it. The
    // factor must be above zero, or the loop never ends.
    while (std::abs(transform().position().x - target) > 0.1f) {
        glm::vec3 p = transform().position();
        transform().setPosition({p.x + (target - p.x) * std::clamp(speedofShift, 0.0f, 1.0f), p.y, p.z});
        co_await engine::nextFrame();
    }
}

engine::Routine TriggerController::DropNumberInHole() {
    co_await engine::seconds(1.0f);
    if (auto* mover = getComponent<ObjectMover>()) mover->setEnabled(false);
}

// Tests the runner's origin against the hole's box in x and z; height is ignored. Half the local
// scale serves as the half-width, so a hole at x = 10 with scale 4 spans 8 to 12, edges included.
bool TriggerController::IsCompletelyInHole() const {
    engine::Object* hole = world().findWithTag(tags::Hole);
    if (!hole) return false;
    glm::vec3 at = transform().position(), centre = hole->transform().position();
    glm::vec3 half = hole->transform().localScale() * 0.5f;
    return std::abs(at.x - centre.x) <= half.x && std::abs(at.z - centre.z) <= half.z;
}

// The angle is in degrees, measured from +x towards +z, and the point lies in the ground plane.
// Radius 5 at 45 degrees gives about (3.54, 0, 3.54).
glm::vec3 TriggerController::CalculateMidpoint(float radius, float angle) {
    float a = glm::radians(angle);
    return {radius * std::cos(a), 0, radius * std::sin(a)};
}

void TriggerController::Start1() {
    glm::vec3 m = CalculateMidpoint(5, 45);
    engine::log::info("Midpoint: ({:.2f}, {:.2f}, {:.2f})", m.x, m.y, m.z);
}

}  // namespace game
