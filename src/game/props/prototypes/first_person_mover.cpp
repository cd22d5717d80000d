/*
 * Each frame the mover probes the ground, reads the keys, caps the body's speed and picks a state
 * with its target speed; each physics step turns the stored input into forces. The slide component
 * shares the body, raises the mover's sliding flag and borrows its slope test and slope direction.
 * Slope work rests on slopeHit, which OnSlope refreshes, so OnSlope has to run before slopeHit is
 * read. A jump sets exitingSlope, which suspends the slope force and slope speed cap until
 * ResetJump.
 */
#include "game/props/prototypes/first_person_mover.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"

namespace game {

namespace {
constexpr glm::vec3 kUp{0, 1, 0};
// Gives zero for a vector too short to normalize, so no steering means no force.
glm::vec3 safeNormalize(glm::vec3 v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0);
}
void setYScale(engine::Object& o, float y) {
    glm::vec3 s = o.transform().localScale();
    o.transform().setLocalScale({s.x, y, s.z});
}
/// Orientation's forward x vertical + right x horizontal (the object's own axes when unset).
glm::vec3 steering(const engine::Ref<engine::Object>& orientation, engine::Transform& fallback,
                   float horizontal, float vertical) {
    engine::Transform& t = orientation ? orientation->transform() : fallback;
    return t.forward() * vertical + t.right() * horizontal;
}
}  // namespace

float dragAsDamping(float drag) {
    // Drag d takes d x step of the velocity each 0.02 s step; the body loses that share per second.
    float perStep = std::clamp(drag * engine::Time::kPhysicsStep, 0.0f, 1.0f);
    // Compounds the loss of one step over a second. Drag 4 at 0.02 s takes 0.08 per step, and 1 -
    // 0.92^50 is about 0.985.
    return 1 - std::pow(1 - perStep, 1 / engine::Time::kPhysicsStep);
}

void PlayerMovementAdvanced::onFirstFrame() {
    rb = getComponent<engine::Rigidbody>();
    // Added to the constraints already set; without it contacts could tip the body over.
    if (rb) rb->constraints |= engine::FreezeRotation;
    readyToJump = true;
    startYScale = transform().localScale().y;
}

void PlayerMovementAdvanced::onFrame() {
    // The ray starts at the object's position and reaches half the height plus 0.2, so 1.2 for a
    // height of 2. It runs first because the input, state and damping below all read grounded.
    grounded = engine::Physics::of(world())
                   .raycast(transform().position(), -kUp, playerHeight * 0.5f + 0.2f, whatIsGround,
                            engine::QueryTriggers::Ignore)
                   .has_value();
    MyInput();
    // Runs before StateHandler, so the cap uses the moveSpeed in force before this frame's state
    // is chosen.
    SpeedControl();
    StateHandler();
    // No damping in the air, so drag does not slow a jump or a fall.
    if (rb) rb->linearDamping = grounded ? dragAsDamping(groundDrag) : 0;
}

void PlayerMovementAdvanced::MyInput() {
    const engine::Input& in = world().input();
    horizontalInput = in.axis("Horizontal");
    verticalInput = in.axis("Vertical");
    // Tests the held key, so holding it jumps again after the cooldown once grounded. Clearing
    // readyToJump stops a second jump in the next frames, while the ray may still reach the
    // ground.
    if (in.key(jumpKey) && readyToJump && grounded) {
        readyToJump = false;
        Jump();
        invoke(METHOD(ResetJump), jumpCooldown);
    }
    if (in.keyDown(crouchKey)) {
        setYScale(object(), crouchYScale);
        if (rb) rb->addForce(-kUp * 5.0f, engine::ForceMode::Impulse);
    }
    if (in.keyUp(crouchKey)) setYScale(object(), startYScale);
}

void PlayerMovementAdvanced::StateHandler() {
    const engine::Input& in = world().input();
    // Sliding comes before crouching because both use the same key by default.
    if (sliding) {
        state = MovementState::sliding;
        desiredMoveSpeed = OnSlope() && rb && rb->velocity().y < 0.1f ? slideSpeed : sprintSpeed;
    } else if (in.key(crouchKey)) {
        state = MovementState::crouching;
        desiredMoveSpeed = crouchSpeed;
    } else if (grounded && in.key(sprintKey)) {
        state = MovementState::sprinting;
        desiredMoveSpeed = sprintSpeed;
    } else if (grounded) {
        state = MovementState::walking;
        desiredMoveSpeed = walkSpeed;
    } else {
        // The target speed is left alone, so a jump from a sprint keeps the sprint speed.
        state = MovementState::air;
    }
    // With the defaults, walking to sprinting (7 to 10) is taken at once, while sprinting to a
    // downhill slide (10 to 30) starts the gradual change, replacing one still running. From
    // moveSpeed 0 the target is taken directly.
    if (std::abs(desiredMoveSpeed - lastDesiredMoveSpeed) > 4 && moveSpeed != 0) {
        stopRoutine(speedChange_);
        speedChange_ = startRoutine(SmoothlyLerpMoveSpeed());
    } else {
        moveSpeed = desiredMoveSpeed;
    }
    lastDesiredMoveSpeed = desiredMoveSpeed;
}

engine::Routine PlayerMovementAdvanced::SmoothlyLerpMoveSpeed() {
    // Counts units of speed, not seconds. A change of 20 off a slope advances by 1.5 per second
    // and takes about 13.3 s; on a 30 degree slope the rate is 1.5 x 2.5 x (1 + 30/90) = 5, so 4
    // s. Equal speeds skip the loop, and with it the division by difference.
    float time = 0;
    float difference = std::abs(desiredMoveSpeed - moveSpeed);
    float start = moveSpeed;
    float goal = desiredMoveSpeed;
    while (time < difference) {
        moveSpeed = start + (goal - start) * time / difference;
        if (OnSlope()) {
            float angle = glm::degrees(std::acos(std::clamp(glm::dot(kUp, slopeHit->normal), -1.0f, 1.0f)));
            time += world().time().deltaTime() * speedIncreaseMultiplier * slopeIncreaseMultiplier *
                    (1 + angle / 90);
        } else {
            time += world().time().deltaTime() * speedIncreaseMultiplier;
        }
        co_await engine::nextFrame();
    }
    moveSpeed = goal;
}

void PlayerMovementAdvanced::onPhysicsStep() { MovePlayer(); }

void PlayerMovementAdvanced::MovePlayer() {
    if (!rb) return;
    moveDirection = steering(orientation, transform(), horizontalInput, verticalInput);
    // Also refreshes slopeHit, which GetSlopeMoveDirection projects onto.
    bool slope = OnSlope();
    if (slope && !exitingSlope) {
        rb->addForce(GetSlopeMoveDirection(moveDirection) * moveSpeed * 20.0f);
        // Presses the body back to the surface when it is moving upward, since gravity is off on a
        // slope.
        if (rb->velocity().y > 0) rb->addForce(-kUp * 80.0f);
    } else if (grounded) {
        rb->addForce(safeNormalize(moveDirection) * moveSpeed * 10.0f);
    } else {
        // At moveSpeed 7 this is a force of 28, against 70 on the ground.
        rb->addForce(safeNormalize(moveDirection) * moveSpeed * 10.0f * airMultiplier);
    }
    rb->useGravity = !slope;
}

void PlayerMovementAdvanced::SpeedControl() {
    if (!rb) return;
    glm::vec3 v = rb->velocity();
    // On a slope the whole velocity is capped, climb included. Otherwise only the horizontal part
    // is, so falls and jumps keep their y: at moveSpeed 7, (6, -3, 8) becomes (4.2, -3, 5.6).
    if (OnSlope() && !exitingSlope) {
        if (glm::length(v) > moveSpeed) rb->setVelocity(safeNormalize(v) * moveSpeed);
        return;
    }
    glm::vec3 flat{v.x, 0, v.z};
    if (glm::length(flat) > moveSpeed) {
        glm::vec3 limited = safeNormalize(flat) * moveSpeed;
        rb->setVelocity({limited.x, v.y, limited.z});
    }
}

void PlayerMovementAdvanced::Jump() {
    exitingSlope = true;
    if (!rb) return;
    glm::vec3 v = rb->velocity();
    // Clears vertical speed before the impulse, so earlier rising or falling does not change the
    // jump's strength.
    rb->setVelocity({v.x, 0, v.z});
    rb->addForce(transform().up() * jumpForce, engine::ForceMode::Impulse);
}

void PlayerMovementAdvanced::ResetJump() {
    readyToJump = true;
    exitingSlope = false;
}

bool PlayerMovementAdvanced::OnSlope() {
    // Reaches 0.1 further than the grounded ray and tests all layers, not just whatIsGround. The
    // hit is kept even when the answer is false because the surface is flat or too steep.
    slopeHit = engine::Physics::of(world()).raycast(transform().position(), -kUp, playerHeight * 0.5f + 0.3f,
                                                    ~0u, engine::QueryTriggers::Ignore);
    if (!slopeHit) return false;
    // Rounding can push the dot of two unit vectors just past 1, where acos gives NaN; hence the
    // clamp.
    float angle = glm::degrees(std::acos(std::clamp(glm::dot(kUp, slopeHit->normal), -1.0f, 1.0f)));
    return angle < maxSlopeAngle && angle > 0.01f;
}

glm::vec3 PlayerMovementAdvanced::GetSlopeMoveDirection(glm::vec3 direction) const {
    if (!slopeHit) return safeNormalize(direction);
    glm::vec3 n = slopeHit->normal;
    return safeNormalize(direction - n * glm::dot(direction, n));
}

void Sliding::onFirstFrame() {
    rb = getComponent<engine::Rigidbody>();
    // The mover must sit on the same object; without it no slide starts.
    pm = getComponent<PlayerMovementAdvanced>();
    if (playerObj) startYScale = playerObj->transform().localScale().y;
}

void Sliding::onFrame() {
    const engine::Input& in = world().input();
    horizontalInput = in.axis("Horizontal");
    verticalInput = in.axis("Vertical");
    // A slide needs a held direction at the moment of the key press.
    if (in.keyDown(slideKey) && (horizontalInput != 0 || verticalInput != 0)) StartSlide();
    if (in.keyUp(slideKey) && pm && pm->sliding) StopSlide();
}

void Sliding::onPhysicsStep() {
    if (pm && pm->sliding) SlidingMovement();
}

void Sliding::StartSlide() {
    if (!pm) return;
    pm->sliding = true;
    if (playerObj) setYScale(*playerObj, slideYScale);
    if (rb) rb->addForce(-kUp * 5.0f, engine::ForceMode::Impulse);
    slideTimer = maxSlideTime;
}

void Sliding::SlidingMovement() {
    engine::log::debug("Sliding");
    if (!rb) return;
    // Along the steering, as the player holds it: a slide carries on the way the player is going.
    glm::vec3 direction = steering(orientation, transform(), horizontalInput, verticalInput);
    // The timer runs down only off a slope or while not descending, so a downhill slide goes on
    // until the key is released or the slope ends.
    if (!pm->OnSlope() || rb->velocity().y > -0.1f) {
        rb->addForce(safeNormalize(direction) * slideForce);
        slideTimer -= world().time().deltaTime();
    } else {
        rb->addForce(pm->GetSlopeMoveDirection(direction) * slideForce);
    }
    // After a timeout the key must be pressed again, since holding it does not restart the slide.
    if (slideTimer <= 0) StopSlide();
}

void Sliding::StopSlide() {
    if (pm) pm->sliding = false;
    if (playerObj) setYScale(*playerObj, startYScale);
}

}  // namespace game
