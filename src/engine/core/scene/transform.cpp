/*
 * Derives world values from local ones by walking the parent chain. Setters write only local
 * values and take a new stamp; world setters first convert into the parent's space. A world matrix
 * is rebuilt on reading, when the highest stamp along its chain differs from the one it was cached
 * under, so a parent never has to notify its descendants. Render poses stay outside this cache.
 */
#include "engine/core/scene/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/scene/object.h"

namespace engine {
namespace {

// One counter serves all transforms, so a fresh stamp exceeds every earlier one and changes the
// maximum of any chain it belongs to.
uint64_t nextStamp() {
    static uint64_t counter = 0;
    return ++counter;
}

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

glm::quat eulerToQuat(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    // Applied about z, then x, then y: q = qy * qx * qz.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Inverts eulerToQuat up to equivalent angles: asin gives x only within 90 degrees of zero, so
// (120, 0, 0) reads back as about (60, 180, 180).
glm::vec3 quatToEuler(glm::quat q) {
    // Rotation matrix of qy*qx*qz; m[col][row] in glm.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinX = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sinX = glm::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put everything into y
        // With x near 90 degrees either way, y and z turn about the same axis, so only their
        // combination can be recovered.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

void Transform::touch() { localStamp_ = nextStamp(); }

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    touch();
}
void Transform::setLocalPose(glm::vec3 p, glm::quat q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    touch();
}

uint64_t Transform::stamp() const {
    uint64_t s = localStamp_;
    for (const Object* p = owner_->parent(); p; p = p->parent()) s = std::max(s, p->transform().localStamp_);
    return s;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

// The reference points into the cache: a later call may overwrite the matrix after a change, so
// copy it to keep the old value. `cachedStamp_` starts at the largest integer, which forces the
// first build even at stamp 0.
const glm::mat4& Transform::localToWorld() const {
    uint64_t s = stamp();
    if (s != cachedStamp_) {
        const Object* parent = owner_->parent();
        cachedWorld_ = parent ? parent->transform().localToWorld() * localMatrix() : localMatrix();
        cachedStamp_ = s;
    }
    return cachedWorld_;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::mat4 Transform::renderMatrix() const {
    // Most objects ride on no interpolated body: their cached world matrix is the one drawn.
    bool posed = false;
    for (const Object* o = owner_; o && !posed; o = o->parent())
        posed = o->transform().renderPose_.has_value();
    if (!posed) return localToWorld();
    glm::mat4 local;
    if (renderPose_) {
        // The pose replaces position and rotation only; scale still comes from the local values.
        local = glm::translate(glm::mat4(1), renderPose_->first) * glm::mat4_cast(renderPose_->second);
        local = glm::scale(local, localScale_);
    } else {
        local = localMatrix();
    }
    const Object* parent = owner_->parent();
    return parent ? parent->transform().renderMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    // A root's world position is its local one: no matrix to build for it.
    return owner_->parent() ? glm::vec3(localToWorld()[3]) : localPosition_;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Parents multiply on the left, ending with the root. Scale takes no part, so a mirrored
    // parent does not flip the result.
    for (const Object* p = owner_->parent(); p; p = p->parent()) q = p->transform().localRotation_ * q;
    return q;
}

// A per-axis product that ignores rotation: a child turned 90 degrees about z under scale (2, 1,
// 1) still reports (2, 1, 1), though its own y axis is the one stretched.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Object* p = owner_->parent(); p; p = p->parent()) s *= p->transform().localScale_;
    return s;
}

void Transform::setPosition(glm::vec3 p) {
    const Object* parent = owner_->parent();
    setLocalPosition(parent ? parent->transform().inverseTransformPoint(p) : p);
}

void Transform::setRotation(glm::quat q) {
    const Object* parent = owner_->parent();
    // World is parent * local, so local is inverse(parent) * world.
    setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * q : q);
}

void Transform::setPositionAndRotation(glm::vec3 p, glm::quat q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::transformPoint(glm::vec3 p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1)); }
glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1));
}
glm::vec3 Transform::transformDirection(glm::vec3 d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::transformVector(glm::vec3 v) const {
    return glm::vec3(localToWorld() * glm::vec4(v, 0));
}

void Transform::translate(glm::vec3 offset, Space space) {
    // A Self offset is rotated but not scaled, so its length stays in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat r = eulerToQuat(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

// The axis must not be zero, since it is normalized. About the origin, 90 degrees around y takes
// (1, 0, 0) to (0, 0, -1).
void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    // quatLookAtLH: +z looks along dir in our left-handed space.
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace engine
