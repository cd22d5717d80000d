#pragma once
// The sound objects every game scene holds: the one-shot player with the game's clips, switched by
// the sound setting through the hub, and the hexagons' own source, which plays whatever the
// setting says.

namespace engine {
class World;
}
namespace game {
class GameManager;
}

namespace content {

void buildSoundManager(engine::World& world, game::GameManager& hub);

}  // namespace content
