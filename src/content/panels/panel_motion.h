#pragma once
// How the game's panels and buttons move, chosen once and put on each by its builder: dialog cards
// pop up and shrink away, full-screen parts rise from below and sink back, a panel's rays turn,
// and the home screen's buttons swing in and wear a shaking "!" badge. The components are the
// interface motions of game/shell/motion; this picks their values (seconds, screen units).
//
// A panel with an exit closes through it (a game::PanelExit on the panel): the rules' closePanel
// and the kit's close buttons play the exit, the panel's backdrop and all fading with it, and
// what follows the close runs once the exit has hidden the panel.
//
// For a dialog built elsewhere, one line gives it the usual motion, its way out included:
//     motion::closeBy(declineButton, motion::popIn(card), [] { /* the panel's own close */ });
// and for a panel the rules close, motion::exitBy(motion::popIn(card)).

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
class TransitionScale;
class TweenPosition;
class TweenScaling;
}  // namespace game

namespace content::motion {

/// The card pops up from `from` (70 %) of its size with a small overshoot at each showing of its
/// panel (its parent), and shrinks away on Cancel(), which then hides the panel.
game::TweenScaling& popIn(engine::Object& card, float from = 0.7f);
/// The card's panel closes through the card's shrink. A panel with several cards, one shown at a
/// time, gives each its exit: the shown one plays.
void exitBy(game::TweenScaling& pop);
/// The card's panel closes through the card's slide-out (its Cancel()).
void exitBy(game::TweenPosition& slide);
/// `panel` closes through `rise` played back: the element sinks `drop` units down again.
void exitBy(engine::Object& panel, game::TransitionMove& rise);
/// `panel` closes through `grow` played back: the element shrinks to where it grew from.
void exitBy(engine::Object& panel, game::TransitionScale& grow);
/// A click on `button` closes the card's panel through its shrink; `then` runs once the panel is
/// hidden. Clicks during the exit change nothing.
void closeBy(engine::ui::Button& button, game::TweenScaling& pop, std::function<void()> then);

/// The element rises `drop` screen units into its place at each showing, `delay` seconds after.
game::TransitionMove& riseIn(engine::Object& element, float drop, float delay = 0);
/// A click on `button` closes `panel` by sinking the element back down; `then` runs when the
/// panel is hidden. Clicks during the exit change nothing.
void sinkBy(engine::Object& panel, engine::ui::Button& button, game::TransitionMove& rise,
            std::function<void()> then);

/// The element grows from `from` times its size to its size at each showing.
game::TransitionScale& growIn(engine::Object& element, float from, float seconds);
/// The element turns about its centre for as long as it is shown, once every `seconds`.
void keepTurning(engine::Object& element, float seconds);

/// A home screen button swings in from edge-on at each showing of the menu, `delay` seconds after.
void swingIn(engine::Object& button, float delay);
/// The round "!" badge in the top right corner of `button`, wobbling in bursts.
engine::Object& attentionBadge(engine::World& w, engine::Object& button);

}  // namespace content::motion
