/*
 * Answers whether a level end asks for an interstitial, from the remote settings once they have
 * loaded and from a built-in rule until then, and separately runs a countdown check that rearms
 * itself.
 */
#include "game/run/level_end/interstitial_rule.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"

namespace game {

RemoteAdSettings* remoteAdSettings(engine::World&) { return RemoteConfigManager::instance.get(); }

bool hardcodedInterstitial(int level) { return level > 0; }

bool shouldShowInterstitial(int level, const RemoteAdSettings* settings) {
    if (!settings || !settings->isConfigLoaded) {
        engine::log::info("Using HARD CODED ad logic");
        return hardcodedInterstitial(level);
    }
    engine::log::info("Using REMOTE CONFIG ad logic");
    const auto& listed = settings->Interstitial_Levels;
    // Tested before the start level and the every-level switch, so a listed level answers true
    // even below the start.
    if (std::find(listed.begin(), listed.end(), level) != listed.end()) {
        engine::log::info("---Remote Config: ad at level {}", level);
        return true;
    }
    int start = settings->Interstitial_Start_After_Level;
    if (level < start || !settings->Interstitial_Every_Level) return false;
    // At least 1, so the remainder below never divides by zero. With start 3 and interval 2,
    // levels 3, 5 and 7 answer true.
    int interval = settings->Interstitial_Interval < 2 ? 1 : settings->Interstitial_Interval;
    // In 64 bits: a level far below a large start level would overflow the difference in 32.
    if ((int64_t(level) - int64_t(start)) % interval != 0) return false;
    engine::log::info("---Remote Config: ad at interval level {}", level);
    return true;
}

bool timeBasedInterstitialDue(RemoteAdSettings& settings) {
    if (settings.Remote_value > 0) return false;
    settings.Remote_value = settings.Time_Based_Ad;
    return true;
}

}  // namespace game
