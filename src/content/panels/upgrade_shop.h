#pragma once
// The home screen's upgrade row: the base number's +1 card (the player number's own rules) and
// the shop's fire-rate and fire-range cards, whose rules are the Priceshandler
// (game/progression/upgrade_prices.h). This builds the cards, puts the shop on the main menu and
// wires its labels, faces and buttons. Screen units (1080 wide, y up).

#include "engine/core/world.h"
#include "game/progression/upgrade_prices.h"

namespace game {
class GameManager;
class NumberPlayer;
}  // namespace game

namespace content {

/// The three upgrade cards above the banner on `hub.MainMenu`, wired to `player` and the shop.
void buildUpgradeRow(engine::World& w, game::GameManager& hub, game::NumberPlayer& player);

}  // namespace content
