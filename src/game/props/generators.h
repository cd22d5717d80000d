#pragma once
// Props that multiply a template once, at their first frame: rings of copies round the world's
// origin, a ring of flyers that turns, and a spiral. Copies of a hidden template are shown. World
// units and degrees (the spiral's start angle is 360 radians).

#include "engine/core/world.h"

namespace game {

/// numberOfArms rings of copiesPerArm copies; arm i has the radius armLength x cos(360 i / arms).
class NumberCircleGenerator : public engine::Component {
public:
    engine::Ref<engine::Object> objectToCopy;
    int numberOfArms = 5;
    int copiesPerArm = 10;
    float armLength = 2;  ///< units

protected:
    void onFirstFrame() override;
};

/// spawnCount copies on a circle in the x-y plane (not parented); the spawner itself spins.
class SparrowShapeSpawn : public engine::Component {
public:
    engine::Ref<engine::Object> objectPrefab;
    int spawnCount = 10;
    float radius = 5;          ///< units
    float rotationSpeed = 10;  ///< degrees per second about its local z

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// numCopies copies on a spiral in the x-y plane, each turned to its angle, as its children.
class SpiralGenerator : public engine::Component {
public:
    engine::Ref<engine::Object> objectToClone;
    int numCopies = 50;
    float radiusIncrement = 0.1f;  ///< units of radius per copy
    float rotationSpeed = 5;       ///< degrees per copy

protected:
    void onFirstFrame() override;
};

/// A shown copy of `original` at `position` (world), unrotated, under `parent` (keeping its place).
engine::Object& placeCopy(engine::World& world, const engine::Object& original, glm::vec3 position,
                          engine::Object* parent);

}  // namespace game
