#pragma once
// The scenes of the game, each built by a function of its own file.

#include <glm/vec3.hpp>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

void registerBootScenes(engine::World& world);       ///< build indices 0 and 1
void registerArdentfallScene(engine::World& world);  ///< build index 2
void registerDemoScene(engine::World& world);
void registerPhysicsDemoScene(engine::World& world);
void registerTestTrackScene(engine::World& world);        ///< every piece of the shooting run once
void registerNavigationCrowdScene(engine::World& world);  ///< two swarms chasing over a baked mesh
void registerPrototypesScene(engine::World& world);       ///< the prototype movers, each at work

/// A camera that stands still at `position` (world), turned by `eulerDegrees`; vertical field of
/// view in degrees.
engine::Object& fixedCamera(engine::World& world, glm::vec3 position, glm::vec3 eulerDegrees,
                            float fovYDegrees);

/// The navigation crowd's objects: a walled yard and two swarms of `perSwarm` members each.
void buildNavigationCrowd(engine::World& world, int perSwarm);
void registerRunnerTestTrackScene(engine::World& world);  ///< every piece of the number runner once

/// The test track's level object (hidden), read from its file at every call so an edit shows at
/// the next load; null, logged, when the file is faulty.
engine::Object* buildTestTrackLevel(engine::World& world);
/// The same for the number runner's test track.
engine::Object* buildRunnerTestTrackLevel(engine::World& world);

}  // namespace content
