#pragma once
// The coins of every payout: a layer over the screens with the coin template that CoinManager
// flies from the middle of the screen to the cash pill's banknote, and a hidden pile of coins
// (its coinReward counting into the hub's cash label) that CashPayoutFeedback bursts on each
// payout. Rules in game/progression/cash_feedback.h. Screen units (1080 wide, y up), every
// element anchored at the screen's top right corner, where the cash pill sits, so that the
// positions the rules compare share one reference point.

#include "engine/core/world.h"

namespace game {
class GameManager;
}

namespace content {

/// The layer under `canvas` (built last, so it draws over the panels), wired to `hub.TotalCash`.
engine::Object& buildCashFeedback(engine::World& w, engine::Object& canvas, game::GameManager& hub);

}  // namespace content
