#pragma once
// The home screen's upgrade row: the base number's +1 card (the player number's own rules) and
// the shop's fire-rate and fire-range cards, whose rules are the Priceshandler
// (game/progression/upgrade_prices.h). This builds the cards, puts the shop on the main menu and
// wires its labels, faces and buttons; and the number runner's two cards (its base number and
// its income, the runner number's own rules, game/runner/runner_upgrades.h). Screen units (1080
// wide, y up).

#include <vector>

#include "engine/core/world.h"
#include "game/progression/upgrade_prices.h"

namespace game {
class GameManager;
class NumberPlayer;
class Number;
}  // namespace game

namespace content {

/// The three upgrade cards above the banner on `hub.MainMenu`, wired to `player` and the shop.
void buildUpgradeRow(engine::World& w, game::GameManager& hub, game::NumberPlayer& player);
/// The runner's base-number and income cards above the banner on `hub.MainMenu`, wired to
/// `runner` and into the hub's labels and badges; returns the cards (shown in the runner mode only).
std::vector<engine::Object*> buildRunnerUpgradeRow(engine::World& w, game::GameManager& hub,
                                                   game::Number& runner);

}  // namespace content
