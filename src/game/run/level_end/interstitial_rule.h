#pragma once
// Which level ends ask for an interstitial advert. With no remote advert settings loaded, every
// level but the first (level 0) does. With them, the listed levels always do; otherwise, from
// the start level on and only while every-level ads are on, every interval-th level does (an
// interval below 2 means every level). Pacing between adverts lies in the advert controller.
//
// RemoteAdSettings is the part of the remote advert settings the rule reads; the scene's remote
// configuration manager holds them (game/services/remote_config_manager.h).

#include "engine/core/world.h"
#include "game/services/remote_config_manager.h"

namespace game {

/// The live remote configuration manager's settings, or null while the scene has none.
RemoteAdSettings* remoteAdSettings(engine::World& world);

/// The built-in answer: every level after the first.
bool hardcodedInterstitial(int level);
/// `level` is "CurrentLevel", counted from 0. Logs which logic answered.
bool shouldShowInterstitial(int level, const RemoteAdSettings* settings);
/// The time-based rule: true (and the countdown restarted) when it has run out.
bool timeBasedInterstitialDue(RemoteAdSettings& settings);

}  // namespace game
