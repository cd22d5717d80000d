#pragma once
// Rigid-body trials and small test components: a body that follows a curve up a ramp, one pushed
// along a ramp's surface, a keyboard runner, an object that bursts into cubes, a bobbing test
// object and a lock/unlock list item. World units, seconds of game time.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace game {

/// Moves its body along a curve: the curve's value at game time x curveSpeed is the distance (units)
/// up the ramp from where the body stood at its first frame, along its forward direction then.
class MoveOnCurve : public engine::Component {
public:
    std::vector<engine::animation::Key<float>> curve;  ///< value by time, eased between keys
    float curveSpeed = 1;
    engine::Ref<engine::Rigidbody> rb;

    glm::vec3 CalculatePositionOnRamp(float value) const { return rampStart_ + rampDirection_ * value; }

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    float evaluate(float t) const;
    glm::vec3 rampStart_{0}, rampDirection_{0, 0, 1};
};

/// Pushes its body along the world forward direction laid onto the surface below it.
class MoveOnRamp : public engine::Component {
public:
    float slideForce = 10;
    float raycastDistance = 1;  ///< units
    uint32_t meshLayer = ~0u;   ///< bit per layer
    engine::Ref<engine::Rigidbody> rb;

protected:
    void onFirstFrame() override { rb = getComponent<engine::Rigidbody>(); }
    void onFrame() override;
};

/// Runs forward on its own; Space jumps (once, until ResetJump), Down Arrow marks a slide.
class PlayerController : public engine::Component {
public:
    float moveSpeed = 5;  ///< units per second
    bool isJumping = false, isSliding = false;
    engine::Ref<engine::Rigidbody> rb;

    void ResetJump() { isJumping = false; }
    void ResetSlide() { isSliding = false; }
    void Slide() { isSliding = true; }

protected:
    void onFirstFrame() override { rb = getComponent<engine::Rigidbody>(); }
    void onFrame() override;
};

/// Bursts into cubesInRow³ small cubes at its first frame (and on entering a trigger named "Floor").
class Explosion : public engine::Component {
public:
    float cubeSize = 0.2f;
    int cubesInRow = 5;
    float explosionForce = 50;
    float explosionRadius = 4;
    float explosionUpward = 0.4f;
    float cubesPivotDistance = 0;
    glm::vec3 cubesPivot{0};

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void onFirstFrame() override;

private:
    void explode();
    engine::Rigidbody& createPiece(glm::vec3 at);
};

/// Bobs between world y 1 and 0, half a second each, logging "Testing" once a second.
class example : public engine::Component {
protected:
    void onFirstFrame() override { startRoutine(bob()); }

private:
    engine::Routine bob();
};

/// A list item with lock, unlock and selected marks, shown from its stored key `id`.
class planeDetails : public engine::Component {
public:
    bool _default = false;  ///< unlocked from the start (and selected when nothing is)
    std::string id;         ///< its preference key: 1 = unlocked
    engine::Ref<engine::Object> _lock, _unlock, _selected;

protected:
    void onFirstFrame() override;
};

}  // namespace game
