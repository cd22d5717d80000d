#pragma once
// The rate-us panel, opened from the settings panel's "RATE US" button: five stars to tap, a
// "no thanks" button that shows after a moment, and "thanks" (one to three stars) or "rate" (four
// or five, to the game's store page) once a star is chosen. The promotion slot of the home screen:
// a sibling game's trailer playing in a phone-shaped frame, opening its store page when tapped.

namespace engine {
class Object;
class World;
}  // namespace engine
namespace game {
class GameManager;
}

namespace content {

/// The panel, hidden, on `canvas`, and the button on the hub's settings card that opens it.
engine::Object& buildRatePanel(engine::World& world, engine::Object& canvas, game::GameManager& hub);
/// The promotion slot on the home menu, in the left column under the side buttons.
engine::Object& buildCrossPromotion(engine::World& world, engine::Object& menu);

}  // namespace content
