/*
 * Moves tweens and sequences on in time and carries out the options set through their handles.
 * advance counts the delay, has start read the driver's values, then passes the remaining seconds
 * to advanceTween or to advanceSequence, which calls advance on its members in turn. Time left
 * over from a finished cycle or member carries into the next one. Callbacks run in the middle of a
 * step and may kill the tween being stepped, so the stepping code checks over() before it begins
 * another cycle or calls onComplete.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/tween/detail/tween_state.h"

namespace engine::tween {

// --- Stepping ------------------------------------------------------------------------------------

namespace detail {
namespace {

// Callbacks are optional, and calling an empty std::function throws.
void call(const std::function<void()>& callback) {
    if (callback) callback();
}

/// Applies share `p` of the current cycle's time.
void applyAt(TweenState& s, float p) {
    if (!s.driver.apply) return;
    // Odd Yoyo cycles mirror time, not the eased value: cycle 1 at p = 0.25 applies ease(0.75), so
    // the way back retraces the way out.
    const bool backwards = s.loopType == LoopType::Yoyo && s.cycle % 2 == 1;
    const float eased = ease(s.ease, backwards ? 1.0f - p : p);
    s.driver.apply(eased, s.loopType == LoopType::Incremental ? s.cycle : 0);
}

bool start(TweenState& s) {
    if (s.driver.begin && !s.driver.begin()) return false;
    if (s.speedBased) {
        const float speed = s.duration;
        const float length = s.driver.length ? s.driver.length() : 0.0f;
        // Turns the speed into seconds: a length of 10 at speed 4 gives 2.5. A speed of 0 or less
        // gives a zero duration, so the cycle ends at once.
        s.duration = speed > 0 ? length / speed : 0.0f;
    }
    s.started = true;
    s.elapsed = 0;
    return true;
}

// cycle counts from 0, so with cycles = 3 the last one is cycle 2. With -1 no cycle is the last.
bool isLastCycle(const TweenState& s) { return s.cycles >= 0 && s.cycle + 1 >= s.cycles; }

void finish(TweenState& s) {
    call(s.onStep);
    if (s.over()) return;  // the step callback killed or completed it
    s.ended = true;
    call(s.onComplete);
}

StepResult advanceTween(TweenState& s, float seconds) {
    s.elapsed += seconds;
    // One long step may cross several cycles: with duration 1, cycles 3 and 2.5 seconds, it
    // applies the end of cycles 0 and 1, calls onLoop twice, then continues below at 0.5 of cycle
    // 2 with a single onStep.
    while (s.elapsed >= s.duration) {
        const float leftover = s.elapsed - s.duration;
        applyAt(s, 1.0f);
        if (isLastCycle(s)) {
            finish(s);
            return {Outcome::Finished, leftover};
        }
        ++s.cycle;
        s.elapsed = leftover;
        call(s.onLoop);
        if (s.over()) return {Outcome::Finished, 0};
        // An endless zero-length tween plays one cycle per update rather than spin here forever.
        if (s.duration <= 0) {
            call(s.onStep);
            return {Outcome::Running, 0};
        }
    }
    // The loop is left only with elapsed below duration, so duration is above zero in this
    // division.
    applyAt(s, s.elapsed / s.duration);
    call(s.onStep);
    return {Outcome::Running, 0};
}

// Clearing started makes each member count its delay and read its start values again. Killed
// members stay out of later cycles too.
void restartMembers(TweenState& s) {
    for (auto& m : s.members) {
        if (m->killed) continue;
        m->started = m->ended = false;
        m->waited = m->elapsed = 0;
        m->cycle = 0;
    }
    s.current = 0;
}

StepResult advanceSequence(TweenState& s, float seconds) {
    for (;;) {
        const float atCycleStart = seconds;
        for (; s.current < s.members.size(); ++s.current) {
            const StepResult r = advance(*s.members[s.current], seconds);
            // Checked before the member's result, since a callback of the member may have killed
            // the whole sequence.
            if (s.over()) return {Outcome::Finished, 0};
            if (r.outcome == Outcome::Gone) {
                s.ended = true;  // a member's target is gone: so is the sequence's purpose
                return {Outcome::Gone, 0};
            }
            if (r.outcome == Outcome::Running) {
                call(s.onStep);
                return {Outcome::Running, 0};
            }
            seconds = r.leftover;
        }
        if (isLastCycle(s)) {
            finish(s);
            return {Outcome::Finished, seconds};
        }
        ++s.cycle;
        restartMembers(s);
        call(s.onLoop);
        if (s.over()) return {Outcome::Finished, 0};
        // Without this, an endless sequence with no members, or only zero-length ones, would never
        // leave the outer loop.
        if (seconds >= atCycleStart) return {Outcome::Running, 0};  // a cycle that takes no time
    }
}

}  // namespace

bool targetAlive(const TweenState& s) { return !s.hasTarget || handles::resolve(s.target) != nullptr; }

StepResult advance(TweenState& s, float seconds) {
    if (s.over()) return {Outcome::Finished, seconds};  // killed members of a sequence take no time
    if (!targetAlive(s)) {
        s.ended = true;
        return {Outcome::Gone, 0};
    }
    // Comes after the target check, so a paused tween still ends when its target is gone.
    if (s.paused) return {Outcome::Running, 0};
    if (!s.started) {
        s.waited += seconds;
        if (s.waited < s.delay) return {Outcome::Running, 0};
        // Only the part of the step beyond the delay moves the tween: waited 0.75 with a delay of
        // 0.5 leaves 0.25.
        seconds = s.waited - s.delay;
        if (!start(s)) {
            s.ended = true;
            return {Outcome::Gone, 0};
        }
    }
    return s.isSequence ? advanceSequence(s, seconds) : advanceTween(s, seconds);
}

void complete(TweenState& s) {
    if (s.over()) return;
    // Completing during the delay skips the rest of it, but the start values must still be read
    // before an end can be applied.
    if (!targetAlive(s) || (!s.started && !start(s))) {
        s.killed = true;
        return;
    }
    if (s.isSequence) {
        for (; s.current < s.members.size(); ++s.current) complete(*s.members[s.current]);
    } else {
        // The last cycle decides where the jump lands: Yoyo with 2 cycles ends on cycle 1, which
        // is back at the start value.
        if (s.cycles >= 0) s.cycle = std::max(s.cycle, s.cycles - 1);
        applyAt(s, 1.0f);
    }
    // Set before onComplete, so a kill(true) from inside that callback returns early and does not
    // call it again.
    s.ended = true;
    call(s.onComplete);
}

}  // namespace detail

// --- Handles -------------------------------------------------------------------------------------

bool Tween::active() const {
    auto s = lock();
    return s && !s->over();
}

bool Tween::paused() const {
    auto s = lock();
    return s && !s->over() && s->paused;
}

Tween& Tween::ease(Ease curve) {
    if (auto s = lock()) s->ease = curve;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (auto s = lock()) s->delay = seconds;
    return *this;
}

Tween& Tween::loop(int cycles, LoopType type) {
    if (auto s = lock()) {
        // Zero counts as one play, and every negative count becomes -1.
        s->cycles = cycles < 0 ? -1 : std::max(cycles, 1);
        s->loopType = s->isSequence ? LoopType::Restart : type;
    }
    return *this;
}

Tween& Tween::speedBased(bool on) {
    // Ignored after the start, because start reads this flag once to convert the duration.
    if (auto s = lock(); s && !s->started) s->speedBased = on;
    return *this;
}

Tween& Tween::unscaled(bool on) {
    if (auto s = lock()) s->unscaled = on;
    return *this;
}

Tween& Tween::onStep(std::function<void()> call) {
    if (auto s = lock()) s->onStep = std::move(call);
    return *this;
}

Tween& Tween::onLoop(std::function<void()> call) {
    if (auto s = lock()) s->onLoop = std::move(call);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> call) {
    if (auto s = lock()) s->onComplete = std::move(call);
    return *this;
}

Tween& Tween::id(int id) {
    if (auto s = lock()) s->id = id;
    return *this;
}

Tween& Tween::target(const HandleTarget& target) {
    if (auto s = lock()) {
        s->target = target.handleId();
        s->hasTarget = true;
    }
    return *this;
}

void Tween::pause() {
    if (auto s = lock()) s->paused = true;
}

void Tween::resume() {
    if (auto s = lock()) s->paused = false;
}

void Tween::kill(bool complete) {
    auto s = lock();
    if (!s || s->over()) return;
    if (complete) detail::complete(*s);
    s->killed = true;
}

// --- Sequences -----------------------------------------------------------------------------------

Sequence& Sequence::append(const Tween& member) {
    auto s = lock();
    auto m = member.lock();
    if (!s || !m) return *this;
    // The member's progress must be untouched, and one tween can have only one sequence stepping
    // it.
    FAIL_IF(m->started || m->owned || m->over() || m == s, "a sequence takes only fresh tweens", *this);
    m->owned = true;
    s->members.push_back(m);
    // The first member that has a target supplies the sequence's own, unless one is set already.
    if (!s->hasTarget && m->hasTarget) {
        s->target = m->target;
        s->hasTarget = true;
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto s = lock()) {
        auto gap = std::make_shared<detail::TweenState>();
        // A gap has no driver: it starts without reading anything and applies nothing, but still
        // uses up its duration.
        gap->duration = std::max(seconds, 0.0f);
        gap->owned = true;
        s->members.push_back(std::move(gap));
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> call) {
    if (auto s = lock()) {
        // With zero duration the point finishes as soon as it is reached and hands all remaining
        // time to the next member. A looping sequence calls it once per pass.
        auto point = std::make_shared<detail::TweenState>();
        point->onComplete = std::move(call);
        point->owned = true;
        s->members.push_back(std::move(point));
    }
    return *this;
}

}  // namespace engine::tween
