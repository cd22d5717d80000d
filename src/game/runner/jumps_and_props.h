#pragma once
// Small behaviours of the runner and its track: the runner's jump (JumpAnimation, started by the
// trigger hub's "Jump" contact), landing guides that carry the runner to a landing point, the
// long-jump marker, moving cutter blades, floor buttons, the two animation-event hooks of the
// number model (DisAbleAnim rebuilds the digits, PopAnimation ends the "Jump" pose) and the
// track-edge probes that tell the hub whether the runner's sides are over the ground. Each runs on
// its own object; positions in world units, times in seconds of game time, angles in degrees.

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/render/components.h"

namespace game {

class JumpAnimation : public engine::Component {
public:
    float jumpHeight = 2, jumpDuration = 1, forwardDistance = 1;
    engine::Ref<engine::Object> NumbersParent;  ///< turned a full backward turn by each jump
    bool jumpnow = false;                       ///< a manual trigger, read each frame
    float speedrot = 1;                         ///< seconds of the rise
    float bounceHeight = 1, bounceDuration = 1;
    int numberOfBounces = 1;

    void Jump();
    void setPos();
    void ResetPos();
    void NumberBounce();
    void JumpAndMoveForward();
    // Animation-event names the runner's clips may raise; they do nothing.
    void offAnimator() {}
    void OnAnimator() {}
    void BounceNumber() {}

protected:
    void onFrame() override;
};

/// A landing guide volume: the runner that enters it is carried toward JumpPos for 1.5 s with its
/// mover off.
class ObjectJumpPostioning : public engine::Component {
public:
    engine::Ref<engine::Object> JumpPos, Player;
    bool IsJump = false;

    void MovePlayer();
    void onTriggerEnter(engine::Collider& other) override;

protected:
    void onFrame() override;
};

/// On a long-jump pad: its presence makes the jump rise 20.
class JumpValue : public engine::Component {
public:
    float Height = 0;  ///< not read
};

/// A cutter blade that slides out and back for ever, one second after its first frame.
class CutterAnim : public engine::Component {
public:
    glm::vec3 max_pos{0}, max_posLong{0};  ///< local positions
    bool IsLongCutter = false;
    float Time = 1.5f;  ///< seconds each way of a long cutter

    void StartAnim();

protected:
    void onFirstFrame() override;
};

/// A floor button: the runner lights it, starts its animation and plays the hub's click.
class DiskButton : public engine::Component {
public:
    engine::Ref<engine::animation::Animator> DiskAnim;
    engine::render::Material Mat;
    engine::Ref<engine::render::MeshRenderer> Mesh;

    void onTriggerEnter(engine::Collider& other) override;
};

/// On a digit model. DisablenumAnim (an animation event) rebuilds the runner's digits while its
/// number is above 9 and no finale has begun; each frame a model that is not the player's is held
/// on its row line (local y and z at 0).
class DisAbleAnim : public engine::Component {
public:
    engine::Ref<engine::animation::Animator> anim;  ///< the object's own, fetched at creation
    bool IsPlayer = false;

    void DisablenumAnim();

protected:
    void onCreate() override;
    void onFrame() override;
};

/// On the number model: keeps the scale it had when enabled; FalseJump (an animation event) sets
/// the object's animator bool "Jump" to false.
class PopAnimation : public engine::Component {
public:
    float animationTime = 0.2f;                ///< not read
    float maxScale = 1.2f;                     ///< not read
    glm::vec3 initialScale{1};                 ///< the local scale when last enabled
    bool IsPlayer = false;                     ///< not read
    engine::Ref<engine::Object> NumberParent;  ///< not read

    void FalseJump();
    // Animation-event names the model's clips may raise; they do nothing.
    void StartPopAnimation() {}
    void StartScaleDownAnimation() {}
    void SetPosition() {}
    void RotateAnim() {}

protected:
    void onEnable() override;
};

/// A probe beside the runner: from level 11 on, each frame a ray straight down (100 units) tells
/// whether its side is over the ground (a collider tagged "Ground"): over the ground it clears
/// the hub's flag for its side (a probe of side 0 clears neither), over anything else it sets it
/// (side 0 sets IsLeft); a ray that meets nothing changes nothing. Nothing reads the flags yet.
class SetOutterBounds : public engine::Component {
public:
    int positive = 0;  ///< the side: above 0 right (Hub::IsRight), otherwise left (Hub::IsLeft)
    float offset = 1;  ///< not read
    engine::Ref<engine::Object> numberObject;  ///< not read

protected:
    void onFrame() override;
};

}  // namespace game
