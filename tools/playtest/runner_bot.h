#pragma once
// The playtest bot of the number runner: boots the main scene in the runner mode on a stored
// level (or the runner's endless track), waits a given number of frames, starts the run with a
// free tap and steers with one dragged finger, as a player would. Each frame it reads the runner's
// pieces ahead (gates, factor gates, track numbers, "-N" blocks, blades) and picks the lane whose
// pieces leave the runner's number largest, counting a lane that meets a greater track number, a
// subtraction it cannot pay or a block that wears it out as lost. At the level end it turns the
// multiplier panel down, so the bank is the number the run ends with.
//
// A run is completed when its level-complete panel opened and the number was banked (the coins
// fly, or the main scene comes back); failed when the runner's trigger hub reports the fail; timed
// out after the settings' game time.

#include <memory>

#include "app/runtime.h"
#include "playtest/bot.h"
#include "playtest/session.h"

namespace playtest {

/// Which runner track a session plays.
struct RunnerStart {
    int level = 1;         ///< 1-based; ignored for the endless track
    bool endless = false;  ///< the runner's endless track
    int delayFrames = 0;   ///< frames between the scene's start and the tap
};

/// The game booted as on a phone, then the main scene again in the runner mode on `start`'s track.
/// Null (logged) when it cannot start or the runner's rig does not come up.
std::unique_ptr<app::Runtime> startRunner(const SessionSettings& session, const RunnerStart& start);

/// How many runner levels the loaded scene offers (its test track not counted).
int runnerLevelCount(engine::World& world);
/// Whether the loaded scene holds the runner's endless track.
bool hasRunnerEndless(engine::World& world);

/// Plays the runner track that is shown, from the tap to the bank or the fail.
RunResult playRunner(app::Runtime& runtime, const BotSettings& settings, int delayFrames);

}  // namespace playtest
