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
}

namespace content {

/// The canvas with every screen of the main scene, wired into `hub`.
engine::Object& buildMainScreens(engine::World& world, game::GameManager& hub);

}  // namespace content
