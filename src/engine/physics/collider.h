#pragma once
// Colliders: the shapes that meet. Each enabled collider on an active object is one body in the
// scene's physics; a collider with no Rigidbody on its object or a parent is static.
//
// Content fills the plain fields; the physics reads them before every step, so a resize or a
// trigger switch at run time takes effect at the next step (a resize raises no new "enter").
// The Bullet side stays inside the physics module; a collider only holds its number there.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/physics/shape.h"

namespace engine {

class Rigidbody;
class Physics;

/// An axis-aligned box in world units.
struct Bounds {
    glm::vec3 min{0}, max{0};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool contains(glm::vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

/// One point where two solid colliders touch.
struct ContactPoint {
    glm::vec3 point{0};    ///< world
    glm::vec3 normal{0};   ///< world, unit: out of the other collider toward this one
    float separation = 0;  ///< units; negative while they overlap
};

/// What a collision handler hears: the other side and how the two meet. Valid during the call.
struct Collision {
    Collider* collider = nullptr;    ///< the other collider (never null in a handler)
    Object* object = nullptr;        ///< its object
    Rigidbody* rigidbody = nullptr;  ///< its body; null when it is static
    Collider* thisCollider = nullptr;
    ContactPoint points[4];  ///< the first `pointCount` are set (none on an exit)
    int pointCount = 0;
    glm::vec3 normal{0};            ///< world, unit: mean of the points' normals
    glm::vec3 relativeVelocity{0};  ///< world units/s: this side's velocity minus the other's
};

/// The physics' record number of a collider or body; a copy (a clone) starts without one.
struct PhysicsSlot {
    int value = -1;
    Physics* physics = nullptr;  ///< the service that keeps the record
    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }
};

class Collider : public Component {
public:
    bool isTrigger = false;  ///< meets others without pushing; hears onTrigger*

    /// The shape as the physics should build it (object-local, before scale).
    virtual ShapeSpec shape() const = 0;

    /// World box of the shape; an empty box at the object while it is out of the world.
    Bounds bounds() const;
    /// The point of the shape nearest to `point` (world); `point` itself when inside.
    glm::vec3 closestPoint(glm::vec3 point) const;
    /// The body this collider belongs to, on its object or a parent; null when static.
    Rigidbody* attachedRigidbody() const;
    /// In the world now: enabled, on an active object.
    bool inWorld() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics;
    PhysicsSlot slot_;
};

class BoxCollider : public Collider {
public:
    glm::vec3 center{0};  ///< object-local units
    glm::vec3 size{1};    ///< object-local units, full edges; a negative size counts as its magnitude

    ShapeSpec shape() const override;
};

class SphereCollider : public Collider {
public:
    glm::vec3 center{0};  ///< object-local units
    float radius = 0.5f;  ///< object-local units, scaled by the largest axis of the object's scale

    ShapeSpec shape() const override;
};

class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0};  ///< object-local units
    float radius = 0.5f;  ///< object-local units
    float height = 2.0f;  ///< end to end, caps included (object-local units)
    int direction = 1;    ///< axis: 0 = x, 1 = y, 2 = z

    ShapeSpec shape() const override;
};

/// A convex hull of points (a mesh's vertices); always convex, so it can move and be a trigger.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> points;  ///< object-local units

    ShapeSpec shape() const override;
};

}  // namespace engine
