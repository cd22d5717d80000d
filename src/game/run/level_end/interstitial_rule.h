#pragma once
// Which level ends ask for an interstitial advert. With no remote advert settings loaded, every
// level but the first (level 0) does. With them, the listed levels always do; otherwise, from
// the start level on and only while every-level ads are on, every interval-th level does (an
// interval below 2 means every level). Pacing between adverts lies in the advert controller.
//
// RemoteAdSettings is the part of the remote advert settings the rule reads; the remote
// configuration manager fills it. Until that manager is part of the game, remoteAdSettings()
// answers none and the rule falls back to the built-in answer.

#include <vector>

#include "engine/core/world.h"

namespace game {

struct RemoteAdSettings {
    bool isConfigLoaded = false;
    bool Time_Based_Ad_Check = false;  ///< pace by time (Timer_Ad) instead of by level
    float Remote_value = 0;            ///< seconds left on the time-based countdown
    float Time_Based_Ad = 0;           ///< seconds the countdown restarts from
    std::vector<int> Interstitial_Levels;
    int Interstitial_Start_After_Level = 0;
    bool Interstitial_Every_Level = false;
    int Interstitial_Interval = 0;
};

/// The live remote advert settings of `world`, or null while none are available.
RemoteAdSettings* remoteAdSettings(engine::World& world);

/// The built-in answer: every level after the first.
bool hardcodedInterstitial(int level);
/// `level` is "CurrentLevel", counted from 0. Logs which logic answered.
bool shouldShowInterstitial(int level, const RemoteAdSettings* settings);
/// The time-based rule: true (and the countdown restarted) when it has run out.
bool timeBasedInterstitialDue(RemoteAdSettings& settings);

}  // namespace game
