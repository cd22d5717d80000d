#pragma once
// Props that travel: round a loop of points, back and forth between waypoints, once along a path,
// after the player, or ahead with the player's mover. World units and seconds of game time.

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "game/stage/object_mover.h"

namespace game {

/// Moves `object` straight toward `goal` by at most `maxStep` (landing on it when closer).
void stepToward(engine::Object& object, glm::vec3 goal, float maxStep);

/// Cycles through rampCenterPoints forever, at moveSpeed.
class CurvedRampMovement : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> rampCenterPoints;
    float moveSpeed = 5;  ///< units per second
    int currentRampIndex = 0;
    engine::Ref<engine::Object> currentRampCenter;

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    void step();
};

/// Starts on the first waypoint and walks the list round and round at moveSpeed.
class WaypointFollower : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> waypoints;
    float moveSpeed = 5;  ///< units per second
    int currentWaypointIndex = 0;

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// Once along pathPoints, `duration` seconds per leg, as one tween sequence.
class FollowPath : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> pathPoints;
    float duration = 5;      ///< seconds per leg
    bool completed = false;  ///< the sequence has run to its end

protected:
    void onFirstFrame() override;
};

/// Eases toward the player's height and z (plus offset) at a fixed x.
class FollowPlayer : public engine::Component {
public:
    glm::vec3 offset{0};  ///< x is the world x it keeps; y and z follow the player
    engine::Ref<engine::Object> player;

protected:
    void onFrame() override;
};

/// Moves ahead along its own forward at the player mover's speed while the mover shoots.
class MoveObjectInFrontOfCamera : public engine::Component {
public:
    engine::Ref<ObjectMover> objectMover;
    float moveSpeed = 5;  ///< units per second, taken from ObjectMover::Instance each step

protected:
    void onPhysicsStep() override;
};

}  // namespace game
