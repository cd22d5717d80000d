/*
 * Holds the scene's cameras and their helpers: two main follow cameras, a shake, a trigger that
 * steers the side view, and two general followers. The trigger reaches the forward camera through
 * its static Instance and sets flags there, which that camera's frame step turns into sideways or
 * centring moves. Most motion here closes a share of the remaining gap per call, so it slows down
 * as it nears the goal.
 */
#include "game/stage/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/noise.hpp>
#include <glm/gtx/compatibility.hpp>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/common/hub.h"
#include "game/common/tags.h"

namespace game {
namespace {

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

glm::quat slerpClamped(glm::quat from, glm::quat to, float t) { return glm::slerp(from, to, clamp01(t)); }

}  // namespace

// --- CameraFollow ---

void CameraFollow::onCreate() {
    // The first camera created keeps the slot; a later one does not replace it.
    if (!instance) instance = this;
}

void CameraFollow::onFirstFrame() {
    startRotation = transform().localRotation();
    // Looked up once, so a player object that appears later is not picked up here.
    if (followPlayerDefault) target = world().findWithTag(tags::Player);
    targetRot = transform().localRotation();
}

void CameraFollow::onFrame() {
    if (IsBooster)
        transform().setRotation(
            slerpClamped(transform().rotation(), rotboster, world().time().deltaTime() * 8));
}

void CameraFollow::follow() {
    if (!target) {
        engine::log::error("ameraFollow:  NO TARGET FOUND");
        return;
    }
    glm::vec3 goal = target->transform().position() + glm::vec3(0, yOffset, zOffset);
    // Each axis closes its own share of the gap per call: a speed of 10 closes 10 percent, 100 or
    // more lands on the goal at once, and 0 or less leaves that axis still.
    glm::vec3 rate{clamp01(followSpeedX / 100), clamp01(followSpeedY / 100), clamp01(followSpeedZ / 100)};
    glm::vec3 p = transform().position();
    transform().setPosition(p + (goal - p) * rate);
}

void CameraFollow::MouseLook() {
    // With game time stopped, mouse movement must not add to the angle, or the view would turn
    // during a pause.
    if (world().time().timeScale() < std::numeric_limits<float>::min()) return;
    lookAngle += world().input().axis("Mouse X") * turnSpeed;
    // Only the yaw is kept; pitch and roll of the local rotation are driven to zero.
    targetRot = engine::eulerToQuat({0, lookAngle, 0});
    if (rotationSmooting > 0)
        transform().setLocalRotation(slerpClamped(transform().localRotation(), targetRot,
                                                  rotationSmooting * world().time().deltaTime()));
    else
        transform().setLocalRotation(targetRot);
}

// Makes one small step towards the rotation recorded on the first frame, so it has to be called
// every frame until the camera is back.
void CameraFollow::ReturnToStart() {
    transform().setLocalRotation(
        slerpClamped(transform().localRotation(), startRotation, world().time().deltaTime()));
}

// --- CameraFollowForward ---

void CameraFollowForward::onCreate() {
    if (!Instance) Instance = this;
}

void CameraFollowForward::onFirstFrame() {
    // The offset is the distance the scene was laid out with, so it must be taken before any
    // follow moves the camera.
    if (target) OffsetNew = transform().position() - target->transform().position();
    if (Hub* hub = Hub::Instance.get())
        IsStraightPath = hub->LevelNo > 9;
    else
        engine::log::error("CameraFollowForward: no GameManager; the straight-path mode stays off");
    CamOrigPos = transform().localPosition();
    if (TargetNew) TargetlastPos = TargetNew->transform().position();
}

void CameraFollowForward::onFrame() {
    // A scene without the runner's trigger hub keeps this component disabled, so a missing hub
    // here is a content fault.
    if (RunnerHubBase* hub = RunnerHubBase::Current.get())
        sideViews(*hub);
    else
        engine::log::debug("CameraFollowForward: no runner trigger hub; side views skipped");
}

// Eases x to 0 and y to 8.3 but leaves z alone, because follow() owns the forward motion. The
// rotation closes its gap at twice the rate of the position.
void CameraFollowForward::recentre(float dt) {
    glm::vec3 p = transform().position();
    transform().setPosition(glm::mix(p, glm::vec3(0, 8.3f, p.z), clamp01(dt)));
    transform().setRotation(slerpClamped(transform().rotation(), OrignalRot, 2 * dt));
}

void CameraFollowForward::sideViews(const RunnerState& hub) {
    float dt = world().time().deltaTime();
    if (!hub.IsFail && !hub.Iscomplete) {
        glm::vec3 p = transform().position();
        if (IsLeft) transform().setPosition(glm::mix(p, glm::vec3(sideposleft, p.y, p.z), clamp01(dt)));
        // Read again because the left move may just have changed x; the old value would undo it.
        p = transform().position();
        if (IsRight) transform().setPosition(glm::mix(p, glm::vec3(sideposright, p.y, p.z), clamp01(dt)));
        if (IsOrignal) recentre(dt);
    }
    // Cannot run in the same frame as the recentring above, which requires the level not to be
    // complete. After a failure without completion, neither runs.
    if (hub.Iscomplete) recentre(dt);
}

void CameraFollowForward::follow() {
    // The straight path places the camera rigidly at target plus offset, with only x held between
    // Left and Right. The other path smooths z alone and leaves x and y to sideViews.
    if (IsStraightPath) {
        FAIL_NULL(TargetNew);
        glm::vec3 t = TargetNew->transform().position() + OffsetNew;
        float x = t.x;
        if (x > Right) x = Right;
        if (x < Left) x = Left;  // after the right test: Left wins when the two cross
        transform().setPosition({x, t.y, t.z});
        return;
    }
    if (!target) {
        engine::log::warn("Camera target not set!");
        return;
    }
    FAIL_NULL(targetnew);
    float t = clamp01(smoothSpeed * world().time().deltaTime());
    glm::vec3 p = transform().position();
    float goalZ = targetnew->transform().position().z + offsetnew.z;
    transform().setPosition({p.x, p.y, p.z + (goalZ - p.z) * t});
}

// --- StressReceiver ---

void StressReceiver::onFrame() { ShakeCamera(shake); }

// Adds a noise offset on top of whatever else moves the transform. Each call takes off the
// previous offset while adding the new one: after 0.3, a new offset of 0.5 moves the camera by
// only 0.2, so the shake never piles up.
void StressReceiver::ShakeCamera(float shakecam) {
    engine::Transform& tr = transform();
    if (shakecam > 0) {
        // The noise is sampled along time at 25 units per second, and each of the six axes uses
        // its own k so that they do not move alike.
        float tau = world().time().time() * 25;
        // glm::perlin gives -1..1 directly, the 2p - 1 of a 0..1 noise.
        auto noise = [tau](int k) { return std::clamp(glm::perlin(glm::vec2(float(k), tau)), -1.0f, 1.0f); };
        glm::vec3 position = glm::vec3(noise(0), noise(1), noise(2)) * MaximumTranslationShake * shakecam;
        glm::vec3 angles = glm::vec3(noise(3), noise(4), noise(5)) * MaximumAngularShake * shakecam;
        tr.setLocalPosition(tr.localPosition() + position - _lastPosition);
        tr.setLocalEulerAngles(tr.localEulerAngles() + angles - _lastRotation);
        _lastPosition = position;
        _lastRotation = angles;
        _trauma = clamp01(_trauma - world().time().deltaTime());
        return;
    }
    // The shake has ended: the last offset is removed once and zeroed, so later calls return early
    // and the camera rests where its other movers put it.
    constexpr float kNear = 1e-6f;
    if (glm::length(_lastPosition) <= kNear && glm::length(_lastRotation) <= kNear) return;
    tr.setLocalPosition(tr.localPosition() - _lastPosition);
    tr.setLocalEulerAngles(tr.localEulerAngles() - _lastRotation);
    _lastPosition = _lastRotation = glm::vec3(0);
}

void StressReceiver::InduceStress(float Stress) { _trauma = clamp01(_trauma + Stress); }

// --- ChangeNumberPos ---

void ChangeNumberPos::onTriggerStay(engine::Collider& other) {
    // The stay event repeats while the number is inside; IsStay lets the body run once per visit,
    // and onTriggerExit opens it again.
    if (!other.compareTag(tags::PlayerNo) || IsStay) return;
    IsStay = true;
    CurrentNo = other.object().child(0);
    if (IsNumEffect && CurrentNo)
        transform().setPosition(CurrentNo->transform().position() -
                                glm::vec3(0, moveSpeed * world().time().deltaTime(), 0));
    CameraFollowForward* camera = CameraFollowForward::Instance.get();
    FAIL_NULL(camera);
    camera->offset = IsLeft ? -24.0f : -22.0f;
    // Exactly one of the three view flags is set here, and the exit sets IsOrignal alone, so
    // sideViews never pulls towards two places at once.
    camera->IsLeft = IsLeft;
    camera->IsRight = !IsLeft;
    camera->IsOrignal = false;
}

void ChangeNumberPos::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag(tags::PlayerNo)) return;
    IsStay = false;
    if (IsNumEffect && CurrentNo) CurrentNo->transform().translate({0, 0.5f, 0}, engine::Space::World);
    CameraFollowForward* camera = CameraFollowForward::Instance.get();
    FAIL_NULL(camera);
    camera->IsLeft = camera->IsRight = false;
    camera->offset = -22.0f;
    camera->IsOrignal = true;
}

// --- Generic follows ---

void CameraFollowObject::onFirstFrame() {
    if (!isCustomOffset && target) offset = transform().position() - target->transform().position();
}

void CameraFollowObject::onLateFrame() {
    if (!target) return;
    targetPos = target->transform().position() + offset;
    glm::vec3 p = transform().position();
    // A smoothSpeed of 1 or more lands on the goal each frame; 0 or less never moves.
    smoothFollow = p + (targetPos - p) * clamp01(smoothSpeed);
    // Stays at the smoothed point: jumping to the bare offset afterwards would undo the follow.
    transform().setPosition(smoothFollow);
    // Must follow the move, since the direction to the target depends on the camera's new
    // position.
    transform().lookAt(target->transform().position());
}

void SmoothFollow::onLateFrame() {
    if (!target) return;
    transform().setPosition(smoothDamp(transform().position(), target->transform().position() + offset,
                                       velocity, smoothness, world().time().deltaTime()));
}

// Moves `current` towards `goal` and carries the speed in `velocity`, which the caller must keep
// between calls. With smoothTime 0.2, dt 0.02, a start at rest and a gap of 1, omega is 10, x is
// 0.2 and decay about 0.819; the step covers about 0.017 and leaves a velocity of about 1.64. A dt
// of 0 changes neither position nor velocity.
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 goal, glm::vec3& velocity, float smoothTime, float dt) {
    // The usual closed-form approximation of a critically damped spring.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - goal;
    glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 out = goal + (change + temp) * decay;
    // Never overshoot the goal.
    if (glm::dot(goal - current, out - goal) > 0) {
        // The result lies beyond the goal as seen from the start, so it is put on the goal and the
        // velocity becomes zero.
        out = goal;
        velocity = dt > 0 ? (out - goal) / dt : glm::vec3(0);
    }
    return out;
}

}  // namespace game
