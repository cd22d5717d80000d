#pragma once
// RemoteConfigManager: the advert pacing settings that remote configuration can change without a
// new build: which level ends show an interstitial (a list, or every interval-th level from a
// start level), a timer that paces interstitials instead, the in-game advert switch and the level
// from which the audio icon advert may show.
//
// It fetches nothing itself: value() reads the cloud analytics manager's remote entries by
// position (0: the settings JSON, 1: the in-game advert switch, 2: the audio advert level); the
// scene runs it whenever the manager's remote configuration has settled. The game reads the
// fields directly: the shooting run's level end through remoteAdSettings() (interstitial_rule.h).
//
// The settings text is checked before anything of it is used: at most kMaxJsonBytes, one JSON
// object, each known key of its own type and within range (other keys are ignored). A text that
// fails leaves the last good settings in force, isConfigLoaded with them; until one is read, the
// level end uses its built-in rule. The newest manager is `instance` (a scene component: a reload
// makes a new one, at the defaults).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace game {

/// The part of the remote advert settings the level-end rule reads.
struct RemoteAdSettings {
    bool isConfigLoaded = false;       ///< a settings text was read; else the built-in rule
    bool Time_Based_Ad_Check = false;  ///< pace by time (Timer_Ad) instead of by level
    float Remote_value = 0;            ///< seconds left on the time-based countdown
    float Time_Based_Ad = 0;           ///< seconds the countdown restarts from
    std::vector<int> Interstitial_Levels;
    int Interstitial_Start_After_Level = 0;
    bool Interstitial_Every_Level = false;
    int Interstitial_Interval = 0;  ///< below 2 acts as 1
};

class RemoteConfigManager : public engine::Component, public RemoteAdSettings {
public:
    static constexpr std::size_t kMaxJsonBytes = 16 * 1024;
    static constexpr std::size_t kMaxLevels = 1000;
    static constexpr double kMaxTimerSeconds = 86400;  ///< a day

    static inline engine::Ref<RemoteConfigManager> instance;  ///< the newest manager

    std::string DefaultValue_Json;  ///< the settings text last handed to the parser by value()
    bool Gadsme_ad = false;         ///< the in-game advert object is switched on
    int Odeeo_ad = 0;               ///< lowest "CurrentLevel" at which the audio icon advert shows

    /// Reads the cloud analytics manager's entries 0 to 2 (see the banner).
    void value();
    /// Checks and takes a settings text; false (and "JSON Parse Failed: " logged) when it fails.
    bool ParseAdSettings(std::string_view jsonString);

protected:
    void onCreate() override { instance = this; }
    void onFrame() override;
};

}  // namespace game
