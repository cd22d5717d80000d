#pragma once
// Inside the tween engine: the state of one tween or sequence, and how time moves it on.
//
// A TweenSet holds the only strong pointers to its tweens (a sequence holds its members); handles
// are weak. A tween knows nothing of what it drives: its Driver reads the start value, applies an
// eased share of the way, and measures the change for speed-based tweens.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene/handle.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

namespace engine::tween::detail {

struct Driver {
    /// Reads the start values; false if there is nothing left to drive.
    std::function<bool()> begin;
    /// Applies `eased` share of one cycle's change, `cycle` whole changes on (Incremental loops).
    std::function<void(float eased, int cycle)> apply;
    /// Size of one cycle's change (units or degrees), read after begin, for speed-based tweens.
    std::function<float()> length;
};

struct TweenState {
    // Options.
    Driver driver;
    float duration = 0;  ///< seconds; a speed (per second) until start when speedBased
    float delay = 0;     ///< seconds
    Ease ease = Ease::Linear;
    int cycles = 1;  ///< -1: forever
    LoopType loopType = LoopType::Restart;
    bool speedBased = false, unscaled = false;
    int id = 0;
    HandleId target;
    bool hasTarget = false;
    std::function<void()> onStep, onLoop, onComplete;

    // Progress.
    bool started = false;  ///< the delay is over and the start values are read
    bool paused = false;
    bool ended = false;   ///< finished, or its target is gone; onComplete has run if it should
    bool killed = false;  ///< stopped by a kill
    bool owned = false;   ///< a member of a sequence; its set no longer updates it
    float waited = 0;     ///< seconds of delay counted so far
    float elapsed = 0;    ///< seconds into the current cycle
    int cycle = 0;

    // Sequences only.
    bool isSequence = false;
    std::vector<std::shared_ptr<TweenState>> members;
    size_t current = 0;

    bool over() const { return ended || killed; }
};

enum class Outcome { Running, Finished, Gone };
struct StepResult {
    Outcome outcome;
    float leftover;  ///< seconds not used, when Finished
};

/// Moves the tween `seconds` on (its delay first), calling its callbacks.
StepResult advance(TweenState& state, float seconds);
/// Jumps to the end value of its last cycle (the current one when endless) and calls onComplete.
void complete(TweenState& state);
bool targetAlive(const TweenState& state);

}  // namespace engine::tween::detail
