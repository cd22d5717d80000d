#pragma once
// A first-person walk, sprint, crouch, jump and slope controller on a rigid body, and its slide
// add-on. The keyboard's "Horizontal" and "Vertical" axes steer relative to `orientation`; forces
// move the body each physics step, and each frame caps its speed and picks its state.
//
// Data flow: Sliding sets PlayerMovementAdvanced::sliding and pushes the same body; the mover
// reads `sliding` for its state and speed. Units: world units, seconds of game time, degrees.

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace game {

class PlayerMovementAdvanced : public engine::Component {
public:
    enum class MovementState { walking = 0, sprinting = 1, crouching = 2, sliding = 3, air = 4 };

    float walkSpeed = 7, sprintSpeed = 10, slideSpeed = 30;  ///< units per second
    float speedIncreaseMultiplier = 1.5f, slopeIncreaseMultiplier = 2.5f;
    float groundDrag = 4;  ///< share of velocity lost per second on the ground, as Unity-style drag
    float jumpForce = 12, jumpCooldown = 0.25f, airMultiplier = 0.4f;
    float crouchSpeed = 3.5f, crouchYScale = 0.5f;
    float playerHeight = 2;  ///< units
    float maxSlopeAngle = 40;
    std::string jumpKey = "Space", sprintKey = "Left Shift", crouchKey = "Left Ctrl";
    uint32_t whatIsGround = ~0u;  ///< bit per layer
    engine::Ref<engine::Object> orientation;

    float moveSpeed = 0, desiredMoveSpeed = 0, lastDesiredMoveSpeed = 0, startYScale = 1;
    bool readyToJump = true, grounded = false, exitingSlope = false;
    std::optional<engine::RaycastHit> slopeHit;
    float horizontalInput = 0, verticalInput = 0;
    glm::vec3 moveDirection{0};
    engine::Ref<engine::Rigidbody> rb;
    MovementState state = MovementState::walking;
    bool sliding = false;

    void ResetJump();
    bool OnSlope();
    glm::vec3 GetSlopeMoveDirection(glm::vec3 direction) const;

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    void MyInput();
    void StateHandler();
    void SpeedControl();
    void MovePlayer();
    void Jump();
    engine::Routine SmoothlyLerpMoveSpeed();
    engine::RoutineId speedChange_;
};

class Sliding : public engine::Component {
public:
    engine::Ref<engine::Object> orientation, playerObj;
    float maxSlideTime = 0.75f;  ///< seconds
    float slideForce = 200;
    float slideYScale = 0.5f;
    std::string slideKey = "Left Ctrl";

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<PlayerMovementAdvanced> pm;
    float slideTimer = 0, startYScale = 1;
    float horizontalInput = 0, verticalInput = 0;

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    void StartSlide();
    void SlidingMovement();
    void StopSlide();
};

/// Linear drag as a share of velocity lost per second (0 to 1), for Rigidbody::linearDamping.
float dragAsDamping(float drag);

}  // namespace game
