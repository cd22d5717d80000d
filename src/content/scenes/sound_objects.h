#pragma once
// The sound objects every game scene holds: the one-shot player with the game's clips, and the
// hexagons' own source, both switched by the sound setting through the hub.

namespace engine {
class World;
}
namespace game {
class GameManager;
}

namespace content {

void buildSoundManager(engine::World& world, game::GameManager& hub);

}  // namespace content
