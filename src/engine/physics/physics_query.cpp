// Queries of the service: rays, overlaps, shape casts, and rays through the screen.

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/physics/physics_state.h"

namespace engine {

namespace {
// Answers spatial questions against the scene's Bullet world and hands back colliders instead of
// bodies. Each query that touches the world first calls freshScene, then turns the layer mask and
// trigger option into a QueryFilter, and reaches the collider through the record behind each body.
// Nothing here calls syncIn, so a transform written since the last sync does not move its body
// before the query. The two screenRay functions are pure maths and use no physics state.
QueryFilter filterFor(uint32_t layerMask, QueryTriggers triggers) {
    QueryFilter f;
    f.layerMask = layerMask;
    f.triggers = triggers == QueryTriggers::Collide;
    return f;
}

// The body must belong to a record with a collider, since that pointer is dereferenced to find the
// rigidbody.
RaycastHit hitOf(Physics& physics, Body& body, glm::vec3 point, glm::vec3 normal, float distance) {
    Collider* c = recordOf(body).collider;
    return {c, physics.rigidbodyOf(*c), point, normal, distance};
}
}  // namespace

std::optional<RaycastHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           uint32_t layerMask, QueryTriggers triggers) {
    freshScene(*state_, gravity_);
    float len = glm::length(direction);
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative distances.
    FAIL_IF(len <= 0 || !(maxDistance > 0), "raycast needs a direction and a distance", std::nullopt);
    glm::vec3 dir = direction / len;
    RayHitRaw raw;
    if (!state_->scene->raycast(origin, origin + dir * maxDistance, filterFor(layerMask, triggers), raw))
        return std::nullopt;
    // The ray's end was built from the unit direction, so the fraction scales maxDistance alone:
    // 0.25 of 40 is 10 units, however long the caller's direction was.
    return hitOf(*this, *raw.body, raw.point, raw.normal, raw.fraction * maxDistance);
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
    freshScene(*state_, gravity_);
    std::vector<Body*> bodies;
    // A negative radius counts as its size and zero becomes 0.0001, so the shape never has zero
    // extent.
    btSphereShape shape(std::max(std::fabs(radius), 1e-4f));
    state_->scene->overlap(shape, makeTransform(center, {1, 0, 0, 0}), filterFor(layerMask, triggers),
                           bodies);
    std::vector<Collider*> out;
    for (Body* b : bodies) out.push_back(recordOf(*b).collider);
    return out;
}

std::vector<Collider*> Physics::overlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                           uint32_t layerMask, QueryTriggers triggers) {
    freshScene(*state_, gravity_);
    std::vector<Body*> bodies;
    // Applied per axis: (-1, 0, 2) becomes (1, 0.0001, 2).
    btBoxShape shape(toBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    state_->scene->overlap(shape, makeTransform(center, rotation), filterFor(layerMask, triggers), bodies);
    std::vector<Collider*> out;
    for (Body* b : bodies) out.push_back(recordOf(*b).collider);
    return out;
}

namespace {
// Shared by both casts. The start and end poses have the same rotation, so the shape slides
// without turning.
std::optional<RaycastHit> castShape(Physics& physics, BulletScene& scene, const btConvexShape& shape,
                                    glm::vec3 from, glm::quat rotation, glm::vec3 direction,
                                    float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    float len = glm::length(direction);
    FAIL_IF(len <= 0 || !(maxDistance > 0), "a cast needs a direction and a distance", std::nullopt);
    glm::vec3 dir = direction / len;
    std::vector<SweepHit> hits;
    scene.sweep(shape, makeTransform(from, rotation), makeTransform(from + dir * maxDistance, rotation),
                filterFor(layerMask, triggers), hits);
    if (hits.empty()) return std::nullopt;
    // Only the first entry is read, so the result depends on the order in which sweep fills the
    // list.
    const SweepHit& h = hits.front();
    // Distance is the travel of the shape's centre, not the gap to the hit point: a 0.5 sphere
    // cast squarely at a wall 10 units away reports about 9.5.
    return hitOf(physics, *h.body, h.point, h.normal, h.fraction * maxDistance);
}
}  // namespace

std::optional<RaycastHit> Physics::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                              float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    // Must precede the use of state_->scene below, because a scene load can put a new Bullet world
    // there.
    freshScene(*state_, gravity_);
    btSphereShape shape(std::max(std::fabs(radius), 1e-4f));
    return castShape(*this, *state_->scene, shape, origin, {1, 0, 0, 0}, direction, maxDistance, layerMask,
                     triggers);
}

std::optional<RaycastHit> Physics::boxCast(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                           glm::vec3 direction, float maxDistance, uint32_t layerMask,
                                           QueryTriggers triggers) {
    freshScene(*state_, gravity_);
    btBoxShape shape(toBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    return castShape(*this, *state_->scene, shape, center, rotation, direction, maxDistance, layerMask,
                     triggers);
}

Ray Physics::screenRay(const glm::mat4& viewProjection, glm::vec2 screen, glm::vec2 screenSize) {
    // Flips y, as clip space points up: (400, 150) on an 800 by 600 screen gives (0, 0.5).
    glm::vec2 ndc{2 * screen.x / screenSize.x - 1, 1 - 2 * screen.y / screenSize.y};
    glm::mat4 inv = glm::inverse(viewProjection);
    glm::vec4 a = inv * glm::vec4(ndc, -1, 1), b = inv * glm::vec4(ndc, 1, 1);
    // The divide by w undoes perspective. The ray starts on the near plane, so hit distances count
    // from there, not from the camera.
    glm::vec3 nearPoint = glm::vec3(a) / a.w, farPoint = glm::vec3(b) / b.w;
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Physics::screenRay(glm::vec3 cameraPosition, glm::quat cameraRotation, float fovDegrees, glm::vec2 screen,
                       glm::vec2 screenSize) {
    glm::vec2 ndc{2 * screen.x / screenSize.x - 1, 1 - 2 * screen.y / screenSize.y};
    // Half the view's height at one unit in front of the camera.
    float t = std::tan(glm::radians(fovDegrees) * 0.5f);
    // Width follows the aspect ratio: at 90 degrees on 1600 by 800, the top right corner gives (2,
    // 1, 1).
    glm::vec3 local{ndc.x * t * screenSize.x / screenSize.y, ndc.y * t, 1};
    return {cameraPosition, glm::normalize(cameraRotation * local)};
}

}  // namespace engine
