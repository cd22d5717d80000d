/*
 * Forwards a collider's enable, disable and destroy events to its world's physics service, which
 * keeps the body, and answers spatial queries from that body. bounds() and closestPoint() read the
 * Bullet pose and fall back to the object's position while the body is out of the world. In the
 * other direction, the shape() overrides turn the plain content fields into the ShapeSpec that the
 * service builds from.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_state.h"

namespace engine {

void Collider::onEnable() { Physics::of(world()).addCollider(*this); }
void Collider::onDisable() { Physics::of(world()).removeCollider(*this); }
void Collider::onDestroy() { Physics::of(world()).destroyCollider(*this); }

bool Collider::inWorld() const {
    const Body* b = Physics::of(world()).bodyOf(*this);
    return b && b->inWorld;
}

Rigidbody* Collider::attachedRigidbody() const {
    // With a record, the answer is the rigidbody found when the collider was last attached; before
    // the first enable there is none, so the hierarchy is searched.
    if (slot_.value >= 0) return Physics::of(world()).rigidbodyOf(*this);
    return object().getComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const Body* b = Physics::of(world()).bodyOf(*this);
    if (!b || !b->inWorld) {
        glm::vec3 p = transform().position();
        return {p, p};
    }
    btVector3 mn, mx;
    b->shape->getAabb(b->rb->getWorldTransform(), mn, mx);
    return {toGlm(mn), toGlm(mx)};
}

namespace {
// Nearest point of a shape centred at the origin of its body space; `p` itself when inside.
glm::vec3 nearestLocal(const Body& b, glm::vec3 p) {
    // Magnitudes only: a mirrored scale would otherwise give clamp a lower limit above its upper
    // one.
    glm::vec3 k = glm::abs(b.scale);
    const ShapeSpec& s = b.spec;
    switch (s.type) {
        case ShapeType::Box: {
            glm::vec3 half = glm::abs(s.size) * k * 0.5f;
            return glm::clamp(p, -half, half);
        }
        case ShapeType::Sphere: {
            float r = std::fabs(s.radius) * std::max({k.x, k.y, k.z});
            float d = glm::length(p);
            // Testing d <= r first also covers a point at the centre, so the division never sees
            // zero.
            return d <= r ? p : p * (r / d);
        }
        case ShapeType::Capsule: {
            int axis = std::clamp(s.axis, 0, 2);
            float across = 0;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, k[i]);
            float r = std::fabs(s.radius) * across;
            // Half the straight part between the cap centres, 0 when the caps meet. Radius 0.5,
            // height 2 along y, scale (1, 2, 3): r = 0.5 * 3 = 1.5, half = 2 - 1.5 = 0.5.
            float half = std::max(std::fabs(s.height) * k[axis] * 0.5f - r, 0.0f);
            glm::vec3 q{0};
            q[axis] = std::clamp(p[axis], -half, half);
            glm::vec3 d = p - q;
            float len = glm::length(d);
            return len <= r ? p : q + d * (r / len);
        }
        case ShapeType::Hull: {
            // The hull's box: close enough for the hulls the game uses (crates, ramps).
            btVector3 mn, mx;
            b.shape->getAabb(btTransform::getIdentity(), mn, mx);
            return glm::clamp(p, toGlm(mn), toGlm(mx));
        }
    }
    return p;
}
}  // namespace

glm::vec3 Collider::closestPoint(glm::vec3 point) const {
    const Body* b = Physics::of(world()).bodyOf(*this);
    if (!b || !b->inWorld) return transform().position();
    const btTransform& pose = b->rb->getWorldTransform();
    // Into body space and back, so nearestLocal can ignore position and rotation.
    glm::vec3 local = toGlm(pose.invXform(toBt(point)));
    return toGlm(pose * toBt(nearestLocal(*b, local)));
}

ShapeSpec BoxCollider::shape() const {
    ShapeSpec s;
    s.type = ShapeType::Box;
    s.center = center;
    s.size = glm::abs(size);
    return s;
}

ShapeSpec SphereCollider::shape() const {
    ShapeSpec s;
    s.type = ShapeType::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

ShapeSpec CapsuleCollider::shape() const {
    ShapeSpec s;
    s.type = ShapeType::Capsule;
    s.center = center;
    s.radius = std::fabs(radius);
    s.height = std::fabs(height);
    s.axis = direction;
    return s;
}

ShapeSpec MeshCollider::shape() const {
    ShapeSpec s;
    s.type = ShapeType::Hull;
    s.points = points;
    return s;
}

}  // namespace engine
