#pragma once
// The screens of the main scene: the home menu over the track (settings, skins, infinite, merge
// and doubling buttons, the level and cash labels), the settings panel with the numeral picker,
// the skin shop, the countdown panel and the loading overlay. Each builder makes the objects and
// wires what the hub needs of them into its fields (SkinPannel and ModernNumPannel included); the
// buttons call the hub's handlers. Nothing but the banner's own strip lies in the bottom 170
// screen units.

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {
class GameManager;
class NumberPlayer;
}  // namespace game

namespace content {

/// The canvas with every screen of the main scene, wired into `hub`.
engine::Object& buildMainScreens(engine::World& world, game::GameManager& hub);
/// The home screen's upgrade row above the banner (the number's +1, the fire-rate and range shop
/// cards: cash, or an advert when cash is short) and the advert-paid doubling button, on the menu.
void buildNumberUpgrade(engine::World& world, game::GameManager& hub, game::NumberPlayer& player);

}  // namespace content
