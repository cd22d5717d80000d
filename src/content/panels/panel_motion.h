#pragma once
// How the game's panels and buttons move, chosen once and put on each by its builder: dialog cards
// pop up and shrink away, full-screen parts rise from below and sink back, a panel's rays turn,
// and the home screen's buttons swing in and wear a shaking "!" badge. The components are the
// interface motions of game/shell/motion; this picks their values (seconds, screen units).
//
// A panel with an exit closes through it: the close button plays the exit, and the game's own
// close handler runs once the exit has hidden the panel.
//
// For a dialog built elsewhere, one line gives it the usual motion, its way out included:
//     motion::closeBy(declineButton, motion::popIn(card), [] { /* the panel's own close */ });

#include <functional>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::ui {
class Button;
}

namespace game {
class TransitionMove;
class TweenScaling;
}  // namespace game

namespace content::motion {

/// The card pops up from 70 % with a small overshoot at each showing of its panel (its parent),
/// and shrinks away on Cancel(), which then hides the panel.
game::TweenScaling& popIn(engine::Object& card);
/// A click on `button` shrinks the card away; `then` runs once the panel is hidden. Clicks during
/// the exit change nothing.
void closeBy(engine::ui::Button& button, game::TweenScaling& pop, std::function<void()> then);

/// The element rises `drop` screen units into its place at each showing, `delay` seconds after.
game::TransitionMove& riseIn(engine::Object& element, float drop, float delay = 0);
/// A click on `button` sinks the element back down; `then` runs when it is there (it hides the
/// panel). Clicks during the exit change nothing.
void sinkBy(engine::ui::Button& button, game::TransitionMove& rise, std::function<void()> then);

/// The element grows from `from` times its size to its size at each showing.
void growIn(engine::Object& element, float from, float seconds);
/// The element turns about its centre for as long as it is shown, once every `seconds`.
void keepTurning(engine::Object& element, float seconds);

/// A home screen button swings in from edge-on at each showing of the menu, `delay` seconds after.
void swingIn(engine::Object& button, float delay);
/// The round "!" badge in the top right corner of `button`, wobbling in bursts.
engine::Object& attentionBadge(engine::World& w, engine::Object& button);

}  // namespace content::motion
