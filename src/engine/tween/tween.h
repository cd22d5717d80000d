#pragma once
// A handle to one tween (or a sequence of tweens) of a TweenSet, and the options it takes.
//
// The set owns the tween; a handle is weak. Once the tween has ended or been killed the handle
// reads as not active and every call on it does nothing, so a component may keep one in a field
// and kill it later without checking. Options are chained right after creation:
//
//     tween::motion(world).rotateZ(needle, endAngle, 1.0f)
//         .ease(Ease::InOutQuad).loop(-1, LoopType::Yoyo);
//
// Options set after the tween has started take effect from then on (a delay no longer does).

#include <functional>
#include <memory>

#include "engine/tween/easing.h"

namespace engine {
class HandleTarget;
}

namespace engine::tween {

namespace detail {
struct TweenState;
}

enum class LoopType {
    Restart,      ///< each cycle starts again at the start value
    Yoyo,         ///< every other cycle plays backwards (ping-pong)
    Incremental,  ///< each cycle starts where the last ended and adds the same change again
};

/// How a rotation tween turns towards its end angles.
enum class RotateMode {
    Shortest,  ///< the shortest arc to the end orientation (at most 180 degrees)
    FullWay,   ///< each Euler angle runs from its start to its end value, even beyond 360
};

class Tween {
public:
    Tween() = default;

    /// Still waiting, running or paused; false once ended, killed, or for an empty handle.
    bool active() const;
    bool paused() const;

    // --- Options (chain them) ---
    /// The curve; without one the tween takes its set's default easing as it was at creation.
    Tween& ease(Ease curve);
    /// Seconds to wait before starting (same clock as the tween). Counted once, not per loop.
    Tween& delay(float seconds);
    /// `cycles` plays in all (1 = once, -1 = forever); a sequence loops only by restarting.
    Tween& loop(int cycles, LoopType type = LoopType::Restart);
    /// Reads the duration given at creation as a speed: units (or degrees) per second.
    Tween& speedBased(bool on = true);
    /// Runs on unscaled (real) time, so a time scale of 0 does not stop it.
    Tween& unscaled(bool on = true);
    /// Called after each update has applied the value.
    Tween& onStep(std::function<void()> call);
    /// Called at the end of each cycle but the last.
    Tween& onLoop(std::function<void()> call);
    /// Called once, when the last cycle ends (or on kill(true)); never when the target is gone.
    Tween& onComplete(std::function<void()> call);
    /// A number of the caller's choosing, to pause, resume or kill tweens by (0 is none).
    Tween& id(int id);
    /// Ends the tween silently once `target` is destroyed; transform tweens target their object.
    Tween& target(const HandleTarget& target);

    // --- Control ---
    void pause();
    void resume();
    /// Stops the tween; with `complete` it first jumps to its end value and calls onComplete.
    void kill(bool complete = false);

protected:
    friend class TweenSet;
    friend class Sequence;  // takes in other tweens
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TweenState> lock() const { return state_.lock(); }

    std::weak_ptr<detail::TweenState> state_;
};

/// Tweens played one after another; the next starts from wherever the last one left things
/// (start values are taken when each member starts). Its target is its first member's target, and
/// when any member's target is gone the whole sequence ends silently. Members keep their own
/// delay, easing and loops, but run on the sequence's clock and are paused or killed with it.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Moves `member` into this sequence; it must be fresh (not yet started nor in another one).
    Sequence& append(const Tween& member);
    /// Waits `seconds` before the next member.
    Sequence& appendInterval(float seconds);
    /// Calls `call` once when the sequence reaches this point.
    Sequence& appendCallback(std::function<void()> call);

private:
    friend class TweenSet;
    explicit Sequence(std::weak_ptr<detail::TweenState> state) : Tween(std::move(state)) {}
};

}  // namespace engine::tween
