/*
 * Counts launches in the preference store, starts the analytics service when asked to, and sends
 * events in two shared steps. ready() checks that the service exists and is initialised; send()
 * passes the event on and logs a refusal. send() uses the service pointer without testing it, so
 * it may be called only after ready() has returned true. The count is raised during creation, so
 * later questions about the session already include the current launch.
 */
#include "game/services/game_analytics_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "platform/analytics.h"

namespace game {

std::string_view ByteBrewAnalyticsManager::stateName(LevelState state) {
    switch (state) {
        case Started:
            return "Started";
        case Completed:
            return "Completed";
        case Failed:
            return "Failed";
    }
    return "Unknown";
}

void ByteBrewAnalyticsManager::onCreate() {
    bool duplicate = instance && instance.get() != this;
    if (duplicate)
        world().destroy(object());  // after this creation step, which still counts the copy
    else
        instance = this;
    updateByteBrewConstant();
    doSdkInitilization();
    // A duplicate is not kept across scene loads, since its destruction was requested just above.
    if (dontDestroyOnLoad && !duplicate) world().dontDestroyOnLoad(object());
}

void ByteBrewAnalyticsManager::updateByteBrewConstant() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::ByteBrewConstant, prefs.getInt(prefs::ByteBrewConstant) + 1);
    prefs.save();
}

bool ByteBrewAnalyticsManager::isFirstSession() {
    // onCreate has already added this creation, so the first one reads 0 + 1 = 1 and passes, while
    // a stored 2 does not.
    return engine::preferences(world()).getInt(prefs::ByteBrewConstant) < 2;
}

void ByteBrewAnalyticsManager::doSdkInitilization() {
    if (!shouldDoInitilization) return;
    platform::GameAnalytics* service = platform::GameAnalytics::of(world());
    FAIL_IF(!service, "no game-analytics service: it stays off");
    service->initialize();
}

bool ByteBrewAnalyticsManager::ready(std::string_view what) const {
    platform::GameAnalytics* service = platform::GameAnalytics::of(world());
    if (service && service->isInitialized()) return true;
    engine::log::info("game analytics is not initialised: {} stopped", what);
    return false;
}

bool ByteBrewAnalyticsManager::send(std::string_view name, const nlohmann::json& params) {
    platform::SendError error = platform::GameAnalytics::of(world())->customEvent(name, params);
    if (error) engine::log::error("game-analytics event '{}' failed: {}", name, *error);
    return !error;
}

void ByteBrewAnalyticsManager::LevelEvent(LevelState levelState, int levelNumber) {
    engine::log::info("level cont{}level state{}", levelNumber, stateName(levelState));
    if (!ready("the level event")) return;
    // A refusal here ends the method, so the shorter second event never goes out without this one.
    if (!send("LEVEL_ANALYSIS",
              {{"LEVEL", fmt::format("{}", levelNumber)}, {"STATUS", stateName(levelState)}}))
        return;
    // Completed and Failed both become "LevelEnded"; only STATUS in the first event tells them
    // apart.
    std::string_view second = levelState == Started ? "LevelStarted" : "LevelEnded";
    if (send(second, platform::EventParams::object()))
        engine::log::info("game analytics tracked level {} {}", levelNumber, stateName(levelState));
}

void ByteBrewAnalyticsManager::onPause(bool paused) {
    // `paused` is tested first, so going to the background neither sends nor logs anything.
    if (paused || !ready("the foreground event")) return;
    send("user_foreground", platform::EventParams::object());
}

}  // namespace game
