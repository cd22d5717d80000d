/*
 * Counts idle time down frame by frame and, when it runs out, plays a four-second text sequence.
 * onFrame starts the sequence and StartShowingAd rewinds the timer; both call stopCountdown first,
 * so no two sequences run together. After an expiry the timer stays off until StartShowingAd turns
 * it on again.
 */
#include "game/services/handle_ad_with_delay.h"

#include "engine/core/log.h"
#include "game/common/ui_types.h"
#include "game/stage/object_mover.h"

namespace game {

void HandleAdWithDelay::onCreate() {
    if (!Instance) Instance = this;
}

void HandleAdWithDelay::onFrame() {
    if (!timerIsRunning) return;
    // The timer measures idleness: while the player is shooting it stands still.
    if (ObjectMover* mover = ObjectMover::Instance.get(); mover && mover->Isshoot) return;
    // The frame that uses up the time still returns here: 0.010 s left minus a 0.016 s frame gives
    // -0.006, and the next counted frame handles the expiry.
    if (timeRemaining > 0) {
        timeRemaining -= world().time().deltaTime();
        if (Timmer && Timmer->activeSelf()) {
            hideDisplay();
            stopCountdown();
        }
        return;
    }
    engine::log::info("Time has run out!");
    timeRemaining = 0;
    timerIsRunning = false;
    stopCountdown();
    countdown_ = startRoutine(countDown());
}

void HandleAdWithDelay::StartShowingAd() {
    timerIsRunning = true;
    timeRemaining = kRestartSeconds;
    hideDisplay();
    stopCountdown();
}

engine::Routine HandleAdWithDelay::countDown() {
    engine::log::info("Timer start");
    // The display is kept hidden throughout: the count-down only runs its texts.
    setCountdownText("3");
    hideDisplay();
    co_await engine::realSeconds(1);
    setCountdownText("3");
    co_await engine::realSeconds(1);
    setCountdownText("2");
    co_await engine::realSeconds(1);
    setCountdownText("1");
    co_await engine::realSeconds(1);
    hideDisplay();
    // Cleared at the natural end too, so countdownRunning() turns false and stopCountdown has no
    // finished routine to stop.
    countdown_ = {};
}

void HandleAdWithDelay::setCountdownText(const char* text) {
    if (!Timmer) return;
    engine::Object* child = Timmer->child(0);
    Label* label = child ? child->getComponent<Label>() : nullptr;
    if (label) setLabel(*label, text);
}

void HandleAdWithDelay::hideDisplay() {
    if (Timmer) Timmer->setActive(false);
}

void HandleAdWithDelay::stopCountdown() {
    if (countdown_) stopRoutine(countdown_);
    countdown_ = {};
}

}  // namespace game
