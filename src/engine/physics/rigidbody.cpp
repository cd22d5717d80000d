/*
 * Maps the component's calls onto its Bullet body, which is looked up through Physics on each call
 * rather than kept here. Velocity writes, forces and sleep go through dynamicOf, so they do
 * nothing on a kinematic or missing body; reads accept either kind and fall back to zero or to the
 * object's transform. movePosition and moveRotation touch no Bullet state: they store a target,
 * which position and rotation report for as long as it is set.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/physics/physics_state.h"

namespace engine {

namespace {
// The cast is there because bodyOf takes a mutable reference, while the const getters need the
// body too. Null when the component has no body.
btRigidBody* bulletOf(const Rigidbody& rb) {
    Body* b = Physics::of(rb.world()).bodyOf(const_cast<Rigidbody&>(rb));
    return b ? b->rb.get() : nullptr;
}
// Null for a kinematic body as well as a missing one. Callers below rely on that before they
// divide by the inverse mass, which Bullet keeps at zero for bodies without mass.
btRigidBody* dynamicOf(Rigidbody& rb) {
    Body* b = Physics::of(rb.world()).bodyOf(rb);
    return b && b->kind == BodyKind::Dynamic ? b->rb.get() : nullptr;
}
}  // namespace

void Rigidbody::onEnable() { Physics::of(world()).rigidbodyChanged(*this); }
void Rigidbody::onDisable() { Physics::of(world()).rigidbodyChanged(*this); }

// A negative slot means no record, and is answered before the world is asked for anything.
Collider* Rigidbody::mainCollider() const {
    if (slot_.value < 0) return nullptr;
    Body* b = Physics::of(world()).bodyOf(const_cast<Rigidbody&>(*this));
    return b ? recordOf(*b).collider : nullptr;
}

glm::vec3 Rigidbody::velocity() const {
    btRigidBody* b = bulletOf(*this);
    return b ? toGlm(b->getLinearVelocity()) : glm::vec3(0);
}

void Rigidbody::setVelocity(glm::vec3 v) {
    if (btRigidBody* b = dynamicOf(*this)) {
        b->setLinearVelocity(toBt(v) * b->getLinearFactor());  // frozen axes stay still
        // A zero velocity does not wake the body, so code that writes zero every frame still lets
        // it sleep.
        if (glm::length(v) > 0) b->activate();
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = bulletOf(*this);
    return b ? toGlm(b->getAngularVelocity()) : glm::vec3(0);
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    if (btRigidBody* b = dynamicOf(*this)) {
        b->setAngularVelocity(toBt(w) * b->getAngularFactor());
        if (glm::length(w) > 0) b->activate();
    }
}

glm::vec3 Rigidbody::position() const {
    // A pending target wins over the Bullet pose, so moves made before the step add up: from x =
    // 0, two calls of movePosition(position() + 1) along x store 1, then 2.
    if (movePosition_) return *movePosition_;
    // Read every step by movers: no field sync, no shape, no service lookup.
    Body* b = slot_.physics ? slot_.physics->rawBodyOf(*this) : nullptr;
    if (!b) return transform().position();
    const btTransform& t = b->rb->getWorldTransform();
    glm::vec3 offset = recordOf(*b).offset;
    if (offset == glm::vec3(0)) return toGlm(t.getOrigin());
    // Bullet's origin sits at the offset from the object's own, turned with the body. With offset
    // (0, 1, 0), origin (0, 5, 0) and a quarter turn about z, the offset becomes (-1, 0, 0) and
    // the position is (1, 5, 0).
    return toGlm(t.getOrigin()) - toGlm(t.getRotation()) * offset;
}

glm::quat Rigidbody::rotation() const {
    if (moveRotation_) return *moveRotation_;
    btRigidBody* b = bulletOf(*this);
    return b ? toGlm(b->getWorldTransform().getRotation()) : transform().rotation();
}

// Unlike position, this ignores a pending move and gives where the body is now.
glm::vec3 Rigidbody::worldCenterOfMass() const {
    btRigidBody* b = bulletOf(*this);
    return b ? toGlm(b->getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::movePosition(glm::vec3 position) { movePosition_ = position; }
void Rigidbody::moveRotation(glm::quat rotation) { moveRotation_ = rotation; }

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* b = dynamicOf(*this);
    if (!b) return;
    btVector3 f = toBt(force);
    // Bullet divides by mass, so the two modes that ignore mass multiply by it first: an
    // acceleration of 3 on a mass of 2 is applied as a force of 6.
    float m = 1.0f / b->getInvMass();
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(f * m);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * m);
            break;
    }
    b->activate();
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    btRigidBody* b = dynamicOf(*this);
    if (!b) return;
    btVector3 f = toBt(force);
    // Bullet wants the lever arm from the centre of mass in world axes, not a world point. Scaling
    // by mass below cancels it for the push only; the turn still depends on the body's inertia.
    btVector3 rel = toBt(worldPoint) - b->getCenterOfMassPosition();
    float m = 1.0f / b->getInvMass();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f * m, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * m, rel);
            break;
    }
    b->activate();
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    btRigidBody* b = dynamicOf(*this);
    if (!b) return;
    btVector3 t = toBt(torque);
    // Acceleration and velocity change ignore the body's inertia: scale by it about each axis.
    btVector3 inertia = b->getLocalInertia();
    // Inertia is given per body axis, so the torque is turned into body space, scaled and turned
    // back. Unrotated with inertia (2, 4, 4), a torque of (0, 3, 0) becomes (0, 12, 0), which
    // Bullet divides by 4 to give 3 again.
    btVector3 scaled =
        b->getWorldTransform().getBasis() * ((b->getWorldTransform().getBasis().transpose() * t) * inertia);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b->applyTorque(scaled);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->applyTorqueImpulse(scaled);
            break;
    }
    b->activate();
}

void Rigidbody::addExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = dynamicOf(*this);
    if (!b) return;
    glm::vec3 body = toGlm(b->getCenterOfMassPosition());
    float distance = glm::length(body - center);
    if (radius > 0 && distance > radius) return;
    // Measured from the true centre, not the lowered one, which only tilts the direction. At
    // distance 4 of radius 10, a force of 50 pushes with 30.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    glm::vec3 from = center - glm::vec3(0, upwardsModifier, 0);
    glm::vec3 dir = body - from;
    float len = glm::length(dir);
    // A body right on the lowered centre has no direction to go, so it is pushed straight up
    // instead of dividing by zero.
    dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
    addForce(dir * (force * falloff), mode);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = bulletOf(*this);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    // Forced, since a plain activate() skips kinematic bodies in Bullet.
    if (btRigidBody* b = bulletOf(*this)) b->activate(true);
}

void Rigidbody::sleep() {
    btRigidBody* b = dynamicOf(*this);
    if (b && b->getActivationState() != DISABLE_DEACTIVATION) b->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
