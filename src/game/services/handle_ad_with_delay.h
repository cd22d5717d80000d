#pragma once
// HandleAdWithDelay: the idle timer. It counts game time down while the player is not shooting
// and is restarted by player input (the merge boards, the skin shop, the mover); when it runs out
// it runs a short count-down routine on real time. It shows no advert.
//
// The first expiry comes 60 seconds after the scene starts (frames in which the player shoots do
// not count), each later one 15 seconds after the last restart. The scene sets `Timmer`, the
// count-down display, whose first child carries the count-down label.

#include "engine/core/world.h"

namespace game {

class HandleAdWithDelay : public engine::Component {
public:
    static constexpr float kFirstSeconds = 60;    ///< from the scene's start
    static constexpr float kRestartSeconds = 15;  ///< from each restart

    static inline engine::Ref<HandleAdWithDelay> Instance;  ///< first created wins

    float timeRemaining = kFirstSeconds;  ///< seconds of game time
    bool timerIsRunning = false;          ///< true from the first frame
    engine::Ref<engine::Object> Timmer;   ///< the count-down display (scene value)

    /// Player input: the timer runs again from 15 seconds, and a count-down under way stops.
    void StartShowingAd();
    bool countdownRunning() const { return bool(countdown_); }

protected:
    void onCreate() override;
    void onFirstFrame() override { timerIsRunning = true; }
    void onFrame() override;

private:
    engine::Routine countDown();
    void setCountdownText(const char* text);
    void hideDisplay();
    void stopCountdown();

    engine::RoutineId countdown_;
};

}  // namespace game
