/*
 * Lays out copies of a template once, at the first frame, as rings, a circle or a spiral. Each
 * generator computes positions from an angle and a radius and leaves cloning, parenting and
 * activation to placeCopy.
 */
#include "game/props/generators.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"

namespace game {

namespace {
float radians(float degrees) { return degrees * glm::pi<float>() / 180.0f; }
}  // namespace

engine::Object& placeCopy(engine::World& world, const engine::Object& original, glm::vec3 position,
                          engine::Object* parent) {
    engine::Object& copy = world.clone(original, position, glm::quat(1, 0, 0, 0));
    if (parent) copy.setParent(parent, true);
    copy.setActive(true);
    return copy;
}

void NumberCircleGenerator::onFirstFrame() {
    if (numberOfArms <= 0 || copiesPerArm <= 0) return;
    FAIL_NULL(objectToCopy);
    for (int i = 0; i < numberOfArms; ++i) {
        // The arm's angle sets the radius of a ring around the origin: with 6 arms of length 2,
        // arm 1 gives 2 * cos(60°) = 1.
        float r = armLength * std::cos(radians(360.0f / float(numberOfArms) * float(i)));
        for (int j = 0; j < copiesPerArm; ++j) {
            float a = radians(float(j) * 360.0f / float(copiesPerArm));
            placeCopy(world(), *objectToCopy, {r * std::cos(a), 0, r * std::sin(a)}, &object());
        }
    }
}

void SparrowShapeSpawn::onFirstFrame() {
    if (spawnCount <= 0) return;
    FAIL_NULL(objectPrefab);
    for (int i = 0; i < spawnCount; ++i) {
        // Sine drives x and cosine y, so copy 0 sits at the top and, of 4 copies, copy 1 lies at
        // +x.
        float a = radians(float(i) * 360.0f / float(spawnCount));
        placeCopy(world(), *objectPrefab, {radius * std::sin(a), radius * std::cos(a), 0}, nullptr);
    }
}

void SparrowShapeSpawn::onFrame() { transform().rotate({0, 0, rotationSpeed * world().time().deltaTime()}); }

void SpiralGenerator::onFirstFrame() {
    if (numCopies <= 0) return;
    FAIL_NULL(objectToClone);
    float theta = 360.0f;  // radians, as the spiral has always started
    for (int i = 0; i < numCopies; ++i) {
        float r = float(i) * radiusIncrement;
        engine::Object& copy =
            placeCopy(world(), *objectToClone, {r * std::cos(theta), r * std::sin(theta), 0}, nullptr);
        // The angle is set before parenting, so it is not taken relative to the generator's own
        // rotation.
        copy.transform().setEulerAngles({0, 0, theta * 180.0f / glm::pi<float>()});
        copy.setParent(&object(), true);
        theta += radians(rotationSpeed);
    }
}

}  // namespace game
