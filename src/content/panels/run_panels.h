#pragma once
// The shooting run's screens, built and wired to their rules: the hearts in the top left corner,
// the restart panel shown when the hearts are gone, the cash counter, and the level-complete
// panel with its swinging needle over the x2 / x3 / x4 zones, its claim button (a rewarded
// advert, with the video mark) and its way out, and the coin animation of the banking.
//
// Screen units (1080 wide, y up). Every panel starts hidden; the rules show them. The heart and
// gauge pictures are drawn by code into the interface's sprites when the world has an interface
// service (without one, a headless test world, the images keep no sprite).

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {
class GameManager;
class PlayerHealth;
}  // namespace game

namespace content {

/// `count` hearts under `canvas`, top left, handed to `health` with their full and empty looks.
engine::Object& buildHeartsHud(engine::World& w, engine::Object& canvas, game::PlayerHealth& health,
                               int count = 3);

/// The restart panel (hidden), its button bound to RestartPanelControl::OnRestartButtonClicked,
/// and handed to `health` as its RestartPanel and restartButton.
engine::Object& buildRestartPanel(engine::World& w, engine::Object& canvas, game::PlayerHealth& health);

/// The cash counter in the top right corner: the hub's TotalCash label.
engine::Object& buildCashCounter(engine::World& w, engine::Object& canvas, game::GameManager& hub);

/// The level-complete panel (hidden) with NeedleAnimationEvents, the needle's animator calling
/// its zone events, and the older ConpletePannel wired but switched off (the animator swings the
/// needle); handed to the hub as CompletePannel, with the coin animation as CoinAnim.
engine::Object& buildNeedlePanel(engine::World& w, engine::Object& canvas, game::GameManager& hub);

}  // namespace content
