#pragma once
// The scenes of the game, each built by a function of its own file.

namespace engine {
class World;
}

namespace content {

void registerDemoScene(engine::World& world);
void registerPhysicsDemoScene(engine::World& world);

}  // namespace content
