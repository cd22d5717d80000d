#pragma once
// The camera rig of the main scene. The main camera carries the chase camera CameraFollow, the
// runner's camera CameraFollowForward (which of the two runs is decided by enabling them) and the
// shake StressReceiver. Run code steers the rig by writing its public fields; trigger zones
// (CameraLimitValues, ChangeNumberPos) carry bounds and switch side views. CameraFollowObject and
// SmoothFollow are generic follows for other scene objects.
// Units: world units; follow rates as documented per field; angles in degrees.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world.h"

namespace game {

/// Follows `target` each physics step, closing a share of the gap per axis.
class CameraFollow : public engine::Component {
public:
    static inline engine::Ref<CameraFollow> instance;  ///< first created wins

    engine::Ref<engine::Object> target;  ///< at the first frame, the "Player" object by default
    bool followPlayerDefault = true;
    /// Percent of the remaining distance closed per physics step, per axis (100 snaps).
    float followSpeedX = 1, followSpeedY = 1, followSpeedZ = 1;
    float yOffset = 0;                ///< world units above the target
    float zOffset = 0;                ///< world units along z from the target (negative = behind)
    bool IsBooster = false;           ///< turn toward `rotboster` while set
    glm::quat rotboster{1, 0, 0, 0};  ///< world rotation during the booster
    bool cursorLocked = false;        ///< kept for the scene; the desktop build has no cursor lock
    float turnSpeed = 1.5f;           ///< mouse-look: degrees per "Mouse X" unit
    float rotationSmooting = 0;       ///< mouse-look smoothing rate per second; 0 = direct
    float lookAngle = 0;              ///< mouse-look yaw, degrees
    glm::quat targetRot{1, 0, 0, 0}, startRotation{1, 0, 0, 0};  ///< local rotations
    float Left = 0, Right = 0;  ///< written from camera limit zones; not read here

    /// One follow step toward the target (each physics step).
    void follow();
    /// Mouse-look and the return to the start rotation: no rule calls them.
    void MouseLook();
    void ReturnToStart();

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override { follow(); }
};

/// What the runner's trigger hub reports to the runner camera.
struct RunnerState {
    bool IsFail = false;
    bool Iscomplete = false;
};

/// The runner's trigger hub as the stage sees it: its flags, and the first hub of the scene for
/// the runner camera to follow (the hub itself lives with the runner mode, above the stage).
class RunnerHubBase : public engine::Component, public RunnerState {
public:
    static inline engine::Ref<RunnerHubBase> Current;  ///< first created wins

protected:
    void onCreate() override {
        if (!Current) Current = this;
    }
};

/// The runner mode's camera: side views each frame, the follow after the frame's updates.
class CameraFollowForward : public engine::Component {
public:
    static inline engine::Ref<CameraFollowForward> Instance;  ///< first created wins

    engine::Ref<engine::Object> target;     ///< must be set in the non-straight mode
    engine::Ref<engine::Object> targetnew;  ///< z-follow target of the non-straight mode
    glm::vec3 offsetnew{0};                 ///< world offset from `targetnew`
    float smoothSpeed = 0.125f;             ///< z-follow rate per second
    engine::Ref<engine::Object> TargetNew;  ///< followed object of the straight-path mode
    glm::vec3 OffsetNew{0};                 ///< camera minus `target` position, at the first frame
    bool IsStraightPath = false;            ///< at the first frame: the hub's LevelNo is above 9
    float Left = -100, Right = 100;         ///< world x clamp of the straight-path mode
    bool IsLeft = false, IsRight = false, IsOrignal = false;  ///< side views, set by zones
    float sideposleft = 0, sideposright = 0;                  ///< world x of the side views
    glm::quat OrignalRot{1, 0, 0, 0};                         ///< the centre view's rotation
    float speed = 0, offset = 0;  ///< written by the runner and zones; not read here
    glm::vec3 CamOrigPos{0}, TargetlastPos{0};

    /// The side-view step for the trigger hub's state (each frame, once the runner mode exists).
    void sideViews(const RunnerState& hub);
    /// The follow (after the frame's other updates).
    void follow();
    void ChangeCameraFar() {}
    void OrigCameraFar() {}

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onLateFrame() override { follow(); }

private:
    void recentre(float dt);
};

/// Camera shake from gradient noise; the pose returns exactly when `shake` goes back to 0.
class StressReceiver : public engine::Component {
public:
    float shake = 0;                               ///< strength, 0 = off
    glm::vec3 MaximumTranslationShake{0.75f};      ///< world units at strength 1
    glm::vec3 MaximumAngularShake{5.0f};           ///< degrees at strength 1
    float TraumaExponent = 1.0f;                   ///< read by no rule
    float _trauma = 0;                             ///< 0..1, lowered by the frame time while shaking
    glm::vec3 _lastPosition{0}, _lastRotation{0};  ///< offsets applied in the last frame

    /// One shake step with `shakecam` in place of `shake`.
    void ShakeCamera(float shakecam);
    void InduceStress(float Stress);

protected:
    void onFrame() override;
};

/// A zone tagged "CameraValues": bounds that the runner copies to the camera and the mover.
class CameraLimitValues : public engine::Component {
public:
    float left = 0, right = 0;  ///< world x
    float ValOffset = 0;        ///< read by no rule
};

/// A runner zone that asks the runner camera for a side view while the number stays in it.
class ChangeNumberPos : public engine::Component {
public:
    bool IsLeft = false, IsRight = false;  ///< the side view asked for (only IsLeft is read)
    bool IsNumEffect = false;              ///< move the zone with the number's first child
    float moveSpeed = 1.0f;                ///< world units per second, downward
    bool IsStay = false;                   ///< the zone has fired
    engine::Ref<engine::Object> CurrentNo;

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// Follows `target` at a fixed offset by a share of the gap per late frame, looking at it.
class CameraFollowObject : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    bool isCustomOffset = false;
    glm::vec3 offset{0};       ///< world units from the target
    float smoothSpeed = 0.1f;  ///< share of the gap closed per late frame (0..1)
    glm::vec3 smoothFollow{0}, targetPos{0};

protected:
    void onFirstFrame() override;
    void onLateFrame() override;
};

/// Follows `target` + `offset` with a critically damped spring.
class SmoothFollow : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    float smoothness = 0.5f;  ///< seconds, the spring's smoothing time
    glm::vec3 offset{0};      ///< world units
    glm::vec3 velocity{0};    ///< world units per second, kept between frames

protected:
    void onLateFrame() override;
};

/// A critically damped spring step (no speed limit); `velocity` is kept by the caller.
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 goal, glm::vec3& velocity, float smoothTime, float dt);

}  // namespace game
