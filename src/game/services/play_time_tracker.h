#pragma once
// How long the game is played, reported to the analytics services.
//
// DruvPlayTimeTracker keeps the installation's total playing time, over every launch, in the
// preference store ("PLAYTIME_TOTAL_SECONDS_QY_V7", invariant decimal text). It counts the frame's
// game time (or real time, `useUnscaledTime`) while the game has focus and is not paused, saves
// every 5 s of counted time and at every pause, focus loss and quit, and each time the total
// passes a new whole minute raises OnMinutePassed and sends "game_N_minutes" to the cloud
// analytics service (this event does not wait for the analytics gate). One tracker serves the
// process: it is kept across scene loads and a later one destroys its own object.
//
// DruvSessionAnalyticsManager measures the current launch on real time (pauses of game time do not
// stop it) and, at the thresholds switched on among 1, 2, 3, 4, 5, 10, ... 40 minutes, sends
// "Session_N_Minutes" to the attribution and cloud services (only through the analytics gate)
// and raises that threshold's static event. The newest manager is Instance.
//
// Both read the world's clock: tests drive 40 minutes of play through a few thousand frames.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace game {

class DruvPlayTimeTracker : public engine::Component {
public:
    float autosaveIntervalSeconds = 5;
    bool useUnscaledTime = false;
    bool sendFirebaseMinuteEvents = true;
    std::string firebaseEventPrefix = "game_";

    static inline double TotalSecondsPlayed = 0;
    static inline int _lastReportedMinutes = 0;
    static inline engine::Event<int> OnMinutePassed;
    static inline engine::Ref<DruvPlayTimeTracker> _instance;

    /// floor(total / 60), the quotient taken in single precision.
    static int GetTotalMinutes();
    static void ResetPlaytime();
    static void SaveToPrefs();
    /// The per-minute event's name for a prefix: lower case, "_" for anything but letters and
    /// digits, "event_" in front when it does not start with a letter, at most 40 characters.
    static std::string minuteEventName(std::string_view prefix, int minutes);
    void SendFirebaseMinuteEvent(int minutes);

protected:
    void onCreate() override;
    void onFrame() override;
    void onPause(bool paused) override;
    void onFocus(bool focused) override;
    void onQuit() override { SaveToPrefs(); }

private:
    float _saveTimer = 0;
    bool _isActive = false;
    bool hasFocus_ = true;  ///< a game starts in front
};

class DruvSessionAnalyticsManager : public engine::Component {
public:
    enum SessionThreshold : int {
        Session_1_Minutes,
        Session_2_Minutes,
        Session_3_Minutes,
        Session_4_Minutes,
        Session_5_Minutes,
        Session_10_Minutes,
        Session_15_Minutes,
        Session_20_Minutes,
        Session_25_Minutes,
        Session_30_Minutes,
        Session_35_Minutes,
        Session_40_Minutes
    };
    static constexpr int kThresholds = 12;

    static inline engine::Ref<DruvSessionAnalyticsManager> Instance;  ///< the newest

    bool for1minutes = false, for2minutes = false, for3minutes = false, for4minutes = false,
         for5minutes = false, for10minutes = false, for15minutes = false, for20minutes = false,
         for25minutes = false, for30minutes = false, for35minutes = false, for40minutes = false;
    static inline engine::Event<> on1minuteMethod, on2minuteMethod, on3minuteMethod, on4minuteMethod,
        on5minuteMethod, on10minuteMethod, on15minuteMethod, on20minuteMethod, on25minuteMethod,
        on30minuteMethod, on35minuteMethod, on40minuteMethod;
    int currentMinutes = 0;  ///< the last threshold reported

    /// "SESSION" to the attribution service, then `eventName` to the cloud, through the gate.
    void SendAnalytics(std::string_view eventName);

protected:
    void onCreate() override { Instance = this; }
    void onFirstFrame() override { startRoutine(countSession()); }

private:
    engine::Routine countSession();
};

}  // namespace game
