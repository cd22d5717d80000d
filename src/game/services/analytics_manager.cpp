#include "game/services/analytics_manager.h"

#include "engine/core/log.h"
#include "game/services/analytics_recorder.h"

namespace game {

DruvAnalysisManager* DruvAnalysisManager::instance() {
    if (!Instance)
        engine::log::error(
            "DruvAnalysisManager instance is null. Make sure the instance is initialized before accessing "
            "it.");
    return Instance.get();
}

void DruvAnalysisManager::onCreate() {
    if (Instance && Instance.get() != this) {
        world().destroy(object());
        return;
    }
    Instance = this;
}

void DruvAnalysisManager::firebaseAnalysis() {
    engine::log::debug("Checking Dependencies");
    if (AnalyticsRecorder::of(world())) {
        sendAnalytics = true;
        engine::log::info("------ analytics initialised: events are recorded ------");
        return;
    }
    engine::log::warn("analytics initialisation failed: no recorder; trying again in 10 s");
    invoke(METHOD(firebaseAnalysis), 10.0f);
}

void DruvAnalysisManager::logEvent(std::string_view name, const nlohmann::json& params) {
    if (!sendAnalytics) return;
    auto* recorder = AnalyticsRecorder::of(world());
    FAIL_NULL(recorder);
    recorder->record(analytics::Cloud, name, params);
}

}  // namespace game
