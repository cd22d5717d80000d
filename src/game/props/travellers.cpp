/*
 * Moves objects along points or after a target, with a different rule of motion for each
 * component. The ramp and waypoint followers share stepToward and loop through their lists,
 * FollowPath hands its whole route to the tween system once, and the last two follow the player or
 * run forward at a mover's speed.
 */
#include "game/props/travellers.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace game {

void stepToward(engine::Object& object, glm::vec3 goal, float maxStep) {
    engine::Transform& t = object.transform();
    glm::vec3 to = goal - t.position();
    float distance = glm::length(to);
    // Landing on the goal when it is within reach prevents overshooting. Otherwise the offset is
    // scaled to the step: at distance 10 with a step of 2, a fifth of the way.
    t.setPosition(distance <= maxStep || distance == 0 ? goal : t.position() + to * (maxStep / distance));
}

void CurvedRampMovement::step() {
    stepToward(object(), currentRampCenter->transform().position(), moveSpeed * world().time().deltaTime());
}

void CurvedRampMovement::onFirstFrame() {
    if (rampCenterPoints.empty()) return;
    currentRampIndex = std::clamp(currentRampIndex, 0, int(rampCenterPoints.size()) - 1);
    currentRampCenter = rampCenterPoints[size_t(currentRampIndex)];
    if (currentRampCenter) step();
}

void CurvedRampMovement::onFrame() {
    if (!currentRampCenter) return;
    step();
    // On arrival the next point is chosen and a second step follows in the same frame, so the
    // object does not pause at the corner. After the last point the index wraps to 0.
    if (glm::distance(transform().position(), currentRampCenter->transform().position()) < 0.01f) {
        currentRampIndex = (currentRampIndex + 1) % int(rampCenterPoints.size());
        currentRampCenter = rampCenterPoints[size_t(currentRampIndex)];
        if (currentRampCenter) step();
    }
}

void WaypointFollower::onFirstFrame() {
    if (!waypoints.empty() && waypoints[0]) transform().setPosition(waypoints[0]->transform().position());
}

void WaypointFollower::onFrame() {
    if (waypoints.empty()) return;
    currentWaypointIndex = std::clamp(currentWaypointIndex, 0, int(waypoints.size()) - 1);
    engine::Object* goal = waypoints[size_t(currentWaypointIndex)].get();
    // A missing waypoint holds the object here without advancing the index.
    if (!goal) return;
    stepToward(object(), goal->transform().position(), moveSpeed * world().time().deltaTime());
    if (glm::distance(transform().position(), goal->transform().position()) < 0.1f)
        currentWaypointIndex = (currentWaypointIndex + 1) % int(waypoints.size());
}

void FollowPath::onFirstFrame() {
    if (pathPoints.size() < 2) {
        engine::log::warn("Path requires at least two points.");
        return;
    }
    auto& tweens = engine::tween::motion(world());
    engine::tween::Sequence path = tweens.sequence();
    // Positions are read once, here, so points that move later do not change the route. Every leg
    // lasts `duration` whatever its length, and missing points are skipped.
    for (auto& point : pathPoints)
        if (point)
            path.append(tweens.move(object(), point->transform().position(), duration)
                            .ease(engine::tween::Ease::Linear));
    // The callback runs long after this method returns, so it holds a reference it can test in
    // case the component is gone by then.
    engine::Ref<FollowPath> self = this;
    path.appendCallback([self] {
        if (!self) return;
        self->completed = true;
        engine::log::info("Path completed.");
    });
}

void FollowPlayer::onFrame() {
    if (!player) return;
    glm::vec3 p = player->transform().position();
    // The x comes from the offset alone, so the player's sideways movement is not followed.
    glm::vec3 goal{offset.x, p.y + offset.y, p.z + offset.z};
    // A frame of 0.02 s closes 0.014 of the gap. The upper limit keeps a very long frame from
    // carrying the object past the goal.
    float share = std::clamp(world().time().deltaTime() * 0.7f, 0.0f, 1.0f);
    transform().setPosition(glm::mix(transform().position(), goal, share));
}

void MoveObjectInFrontOfCamera::onPhysicsStep() {
    if (!objectMover || !objectMover->enabled() || !objectMover->Isshoot) return;
    // The speed is refreshed from the shared instance at each step; without one, the last value
    // stays in use.
    if (ObjectMover* mover = ObjectMover::Instance.get()) moveSpeed = mover->moveSpeed;
    transform().translate(transform().forward() * moveSpeed * world().time().deltaTime(),
                          engine::Space::World);
}

}  // namespace game
