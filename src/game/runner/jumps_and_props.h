#pragma once
// Small behaviours of the runner and its track: the runner's jump (JumpAnimation, started by the
// trigger hub's "Jump" contact), landing guides that carry the runner to a landing point, the
// long-jump marker, moving cutter blades, animation-event hooks of the number model, floor
// buttons and track-edge probes. Each runs on its own object; positions in world units, times in
// seconds of game time, angles in degrees.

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

}  // namespace game
