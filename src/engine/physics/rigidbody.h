#pragma once
// A body that moves: kinematic (moved by the game, pushes dynamic bodies) or dynamic (moved by the
// simulation). It gives motion to the colliders on its object and its children.
//
// Data flow: the Bullet body is the authority for a dynamic body; its pose is copied to the
// transform after each step. A kinematic body follows its transform: a transform write or
// movePosition is swept at the next step and stopped by solid colliders (and the transform is
// corrected to where it stopped). movePosition on a dynamic body is swept the same way, against
// static and kinematic solids only; the solver keeps pushing it out of other dynamic bodies.
// Plain fields are read before each step and before every call below.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>

#include "engine/core/scene/component.h"
#include "engine/physics/collider.h"

namespace engine {

class Collider;

enum class ForceMode : uint8_t {
    Force,           ///< newtons, over the next step
    Acceleration,    ///< units/s², over the next step, whatever the mass
    Impulse,         ///< newton-seconds, at once
    VelocityChange,  ///< units/s, at once, whatever the mass
};

/// Bits of Rigidbody::constraints: world axes the body may not move along or turn about.
enum Freeze : uint8_t {
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63,
};

class Rigidbody : public Component {
public:
    float mass = 1;  ///< kg
    bool useGravity = true;
    bool isKinematic = false;                                    ///< may change at run time
    float linearDamping = 0;                                     ///< 0..1: share of velocity lost per second
    float angularDamping = 0.05f;                                ///< 0..1
    uint8_t constraints = 0;                                     ///< Freeze bits
    float maxVelocity = std::numeric_limits<float>::infinity();  ///< units/s, cap on speed
    bool neverSleep = false;                                     ///< kinematic bodies never sleep anyway
    bool interpolate = true;                                     ///< drawn between steps

    glm::vec3 velocity() const;  ///< world units/s
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  ///< world radians/s
    void setAngularVelocity(glm::vec3 w);
    /// Pose of the body now (world); the transform follows it after each step.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 worldCenterOfMass() const;

    /// Moves the body there at the next step, swept and stopped by solid colliders.
    void movePosition(glm::vec3 position);
    void moveRotation(glm::quat rotation);

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);  ///< world axis × size
    /// Pushes away from `center` (world), by `force` scaled down linearly to nothing at `radius`
    /// (units; 0 means no falloff); the centre counts as `upwardsModifier` units lower, so the push
    /// lifts. Bodies beyond the radius are untouched.
    void addExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    /// The collider whose Bullet body carries this body's motion (the first on its object).
    Collider* mainCollider() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    PhysicsSlot slot_;  ///< the main collider's record
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
};

}  // namespace engine
