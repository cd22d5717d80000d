#pragma once
// The scenes of the game, each built by a function of its own file.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "content/art/art.h"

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
void registerAdvertTestScene(engine::World& world);       ///< debug builds only: the advert test panel

/// A shaded mesh that casts a shadow, named `name`: at `at` in its parent's space (the world's
/// without one), scaled to `size` (world units), of one colour.
engine::Object& shadedShape(engine::World& world, const char* name, MeshPtr mesh, glm::vec3 at,
                            glm::vec3 size, glm::vec4 color, engine::Object* parent = nullptr);

/// A camera that stands still at `position` (world), turned by `eulerDegrees`; vertical field of
/// view in degrees.
engine::Object& fixedCamera(engine::World& world, glm::vec3 position, glm::vec3 eulerDegrees,
                            float fovYDegrees);

/// The navigation crowd's objects: a walled yard and two swarms of `perSwarm` members each.
void buildNavigationCrowd(engine::World& world, int perSwarm);
void registerRunnerTestTrackScene(engine::World& world);  ///< every piece of the number runner once
/// A scene like "Runner Test Track" that plays the runner level `file` (a path under the runner's
/// level folder, "test/crowd-clash.json"): for trials of one finale in tests and pictures.
void registerRunnerTrialScene(engine::World& world, std::string name, std::string file);

/// The test track's level object (hidden), read from its file at every call so an edit shows at
/// the next load; null, logged, when the file is faulty.
engine::Object* buildTestTrackLevel(engine::World& world);
/// The same for the number runner's test track.
engine::Object* buildRunnerTestTrackLevel(engine::World& world);

}  // namespace content
