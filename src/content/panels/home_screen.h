#pragma once
// The screens of the main scene: the home menu over the track, the settings panel, the countdown
// and the complete panel, the loading overlay. Each builder makes the objects and wires what the
// hub needs of them into its fields; the buttons call the hub's handlers.

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {
class GameManager;
class NumberPlayer;
}

namespace content {

/// The canvas with every screen of the main scene, wired into `hub`.
engine::Object& buildMainScreens(engine::World& world, game::GameManager& hub);
/// The home screen's number upgrade (+1 for cash, or an advert when cash is short), on the menu.
void buildNumberUpgrade(engine::World& world, game::GameManager& hub, game::NumberPlayer& player);

}  // namespace content
