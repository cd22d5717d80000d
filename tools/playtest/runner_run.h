#pragma once
// The number runner's level as a player who keeps to the middle of the lane plays it, for the
// benchmark: the main scene in the runner mode on the stored level, a free tap, the run to its
// finale, the level-complete panel declined once its interstitial has closed, up to the coins of
// the bank. Frame times are CPU time of this thread in the game's frame, as the bot keeps them.

#include "app/runtime.h"
#include "playtest/bot.h"

namespace playtest {

/// Switches the game to the runner mode, loads the main scene and plays its level; the result's
/// outcome, reason, seconds, number, cash banked, frames and frame times are filled in.
RunResult playRunnerLevel(app::Runtime& runtime, float timeoutSeconds);

}  // namespace playtest
