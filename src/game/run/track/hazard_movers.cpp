/*
 * Each mover keeps its own state and runs without the others. The spinners, the pendulum, the saw
 * and PunchMove work out their pose in onFrame, while MoveUpDownWithDelay, PunchMover and
 * SpikeRowMovement start a routine on the first frame that waits between trips. The saw, the
 * rising block and the punches record their reference position on the first frame and measure
 * later trips from it, so repeated cycles do not drift.
 */
#include "game/run/track/hazard_movers.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string_view>

#include "engine/core/log.h"

namespace game {
namespace {

// clang-format off
constexpr std::string_view kNoRowsWarning = "No rows found! Make each row a child of the SpikeManager and put spikes as children of each row.";
// clang-format on

float now(const engine::Component& c) { return c.world().time().time(); }
float frameTime(const engine::Component& c) { return c.world().time().deltaTime(); }

/// A straight step from `from` toward `to` of at most `maxStep`, landing on `to` when nearer.
glm::vec3 stepTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    glm::vec3 offset = to - from;
    float distance = glm::length(offset);
    // With a negative `maxStep` the first test does not catch a zero distance, so the second keeps
    // the division below from being 0 / 0. From 0 to 10 in steps of 3 the stops are 3, 6, 9 and
    // 10.
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + offset / distance * maxStep;
}

}  // namespace

void Rotator::onFrame() { transform().rotate({0.0f, rotationSpeed * frameTime(*this), 0.0f}); }

void SpikeRotatorX::onFrame() { transform().rotate({rotationSpeed * frameTime(*this), 0.0f, 0.0f}); }

void spinner::onFrame() { transform().rotate({0.0f, 0.0f, rotationSpeed * frameTime(*this)}); }

// --- PendulumRotation ---

void PendulumRotation::onFirstFrame() { startTime = now(*this) + startDelay; }

void PendulumRotation::onFrame() {
    float clock = now(*this);
    if (clock < startTime) return;
    // The swing enters at the angle `phaseOffset` gives: 0 starts it at the middle, pi / 2 puts it
    // at maxRotation at once. At speed 2 a full swing there and back lasts about 3.14 s.
    float angle = maxRotation * std::sin((clock - startTime) * speed + phaseOffset);
    transform().setLocalEulerAngles({0.0f, 0.0f, angle});
}

// --- SawTrap ---

float SawTrap::pingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // With length 5, t = 3 gives 5 - |3 - 5| = 3, and t = 7 gives 5 - |7 - 5| = 3 on the way back.
    // fmod keeps the sign of t, so t = -2 is first moved up to 8, which gives 2.
    float r = std::fmod(t, 2.0f * length);
    if (r < 0.0f) r += 2.0f * length;
    return length - std::fabs(r - length);
}

void SawTrap::onFirstFrame() { startPos = transform().position(); }

void SawTrap::onFrame() {
    // The phase follows the game clock, not the moment the saw appeared.
    float p = pingPong(now(*this) * moveSpeed, moveDistance);
    // With the defaults, clock 1 gives p = 3 and x = startPos.x + 0.5. The path is centred on
    // startPos, so the saw may jump on its first frame to wherever the clock puts it.
    transform().setPosition({startPos.x - moveDistance / 2.0f + p, startPos.y, startPos.z});
    transform().rotate({0.0f, 0.0f, rotationSpeed * frameTime(*this)});
}

// --- MoveUpDownWithDelay ---

void MoveUpDownWithDelay::onFirstFrame() {
    startPos = transform().localPosition();
    topPos = startPos + glm::vec3(0.0f, moveDistance, 0.0f);
    startRoutine(cycle());
}

engine::Routine MoveUpDownWithDelay::cycle() {
    // `loop` is read after a full cycle: one rise and fall happens even when it is clear, and
    // clearing it midway lets the cycle finish at the bottom.
    do {
        co_await moveBetween(startPos, topPos);
        co_await engine::seconds(delayTime);
        co_await moveBetween(topPos, startPos);
        co_await engine::seconds(delayTime);
    } while (loop);
}

engine::Routine MoveUpDownWithDelay::moveBetween(glm::vec3 from, glm::vec3 to) {
    // A zero or negative speed gives duration 0, which skips the loop and places the object at
    // `to` at once.
    float duration = moveSpeed > 0.0f ? glm::length(from - to) / moveSpeed : 0.0f;
    for (float elapsed = 0.0f; elapsed < duration;) {
        elapsed += frameTime(*this);
        transform().setLocalPosition(glm::mix(from, to, std::clamp(elapsed / duration, 0.0f, 1.0f)));
        co_await engine::nextFrame();
    }
    transform().setLocalPosition(to);
}

// --- PunchMove ---

void PunchMove::onFirstFrame() {
    originalPosition = transform().localPosition();
    targetPosition = originalPosition + transform().forward() * forwardDistance;
    if (autoPunch) StartPunch();
}

void PunchMove::StartPunch() {
    if (isPunching) return;
    isPunching = true;
    goingForward = true;
}

void PunchMove::onFrame() {
    if (!isPunching) return;
    glm::vec3 goal = goingForward ? targetPosition : originalPosition;
    float speed = goingForward ? forwardSpeed : returnSpeed;
    glm::vec3 at = stepTowards(transform().localPosition(), goal, speed * frameTime(*this));
    transform().setLocalPosition(at);
    // The goal was chosen before this step, so a turn-round takes effect on the next frame, at
    // returnSpeed.
    if (glm::length(goal - at) >= 0.01f) return;
    if (goingForward)
        goingForward = false;
    else
        isPunching = false;
}

// --- PunchMover ---

void PunchMover::onFirstFrame() {
    originalPos = transform().localPosition();
    punchTarget = originalPos + glm::vec3(punchDistance, 0.0f, 0.0f);
    startRoutine(punches());
}

engine::Routine PunchMover::punches() {
    for (;;) {
        isPunching = true;
        co_await moveTowards(punchTarget, punchSpeed);
        co_await engine::seconds(0.1f);
        // The flag covers the outward trip and the 0.1 s hold but not the return, unlike
        // PunchMove's, which stays set until the object is back.
        isPunching = false;
        co_await moveTowards(originalPos, returnSpeed);
        co_await engine::seconds(punchDelay);
    }
}

engine::Routine PunchMover::moveTowards(glm::vec3 goal, float speed) {
    // Not snapped: each trip ends within 0.05 of its goal.
    while (glm::length(transform().localPosition() - goal) > 0.05f) {
        transform().setLocalPosition(
            stepTowards(transform().localPosition(), goal, speed * frameTime(*this)));
        co_await engine::nextFrame();
    }
}

// --- SpikeRowMovement ---

void SpikeRowMovement::onFirstFrame() {
    if (autoDetectRows) detectRows();
    // loopRows reads rows[0] at once and takes a remainder by rows.size(), so it must not start on
    // an empty list.
    if (rows.empty()) {
        engine::log::warn("{}", kNoRowsWarning);
        return;
    }
    startRoutine(loopRows());
}

void SpikeRowMovement::detectRows() {
    rows.clear();
    for (engine::Object* row : object().children()) {
        // A child without spikes would otherwise use up a turn in which nothing rises.
        if (row->childCount() == 0) continue;
        std::vector<engine::Ref<engine::Object>> spikes(row->children().begin(), row->children().end());
        rows.push_back(std::move(spikes));
    }
}

engine::Routine SpikeRowMovement::loopRows() {
    for (std::size_t i = 0;; i = (i + 1) % rows.size()) {
        // Started without waiting for it, so rows overlap: by default a row takes 0.25 + 1 + 0.25
        // = 1.5 s while the next starts after 0.5 s. A row's turn comes round after 0.5 s times
        // the number of rows, so with fewer than three it overlaps itself.
        startRoutine(moveRow(rows[i]));
        co_await engine::seconds(delayBetweenRows);
    }
}

engine::Routine SpikeRowMovement::moveRow(std::vector<engine::Ref<engine::Object>> row) {
    glm::vec3 up(0.0f, upDistance, 0.0f);
    for (auto& spike : row)
        if (spike)
            startRoutine(moveSpike(spike, spike->transform().localPosition(),
                                   spike->transform().localPosition() + up));
    // The wait runs alongside the rise routines and so includes their moveDuration; by default the
    // fall begins 1.25 s after the row started.
    co_await engine::seconds(moveDuration + stayUpTime);
    // From wherever the spikes stand now: a row restarted before its fall ended climbs.
    for (auto& spike : row)
        if (spike)
            startRoutine(moveSpike(spike, spike->transform().localPosition(),
                                   spike->transform().localPosition() - up));
}

engine::Routine SpikeRowMovement::moveSpike(engine::Ref<engine::Object> spike, glm::vec3 from, glm::vec3 to) {
    for (float t = 0.0f;;) {
        // Tested after every resume and ahead of both placements, since the spike can go away
        // during a wait.
        if (!spike) co_return;
        if (t >= 1.0f) break;
        t += frameTime(*this) / moveDuration;
        spike->transform().setLocalPosition(glm::mix(from, to, std::clamp(t, 0.0f, 1.0f)));
        co_await engine::nextFrame();
    }
    spike->transform().setLocalPosition(to);
}

}  // namespace game
