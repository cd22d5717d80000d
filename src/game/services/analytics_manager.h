#pragma once
// DruvAnalysisManager, the least of it that the shell needs: the analytics gate `sendAnalytics`
// and the sender of named cloud events. It lives in the main scene (not kept across loads); the
// first live manager is `Instance` and later copies destroy their own object.
//
// Start-up opens the gate once the analytics platform is available, which here means the world
// has an AnalyticsRecorder; while it has none, start-up is tried again every 10 seconds.
// Events flow game -> manager -> recorder (analytics.jsonl). The advert formats, paid impressions
// and remote configuration of the full manager come with the adverts.

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/world.h"

namespace game {

class DruvAnalysisManager : public engine::Component {
public:
    static inline engine::Ref<DruvAnalysisManager> Instance;

    bool sendAnalytics = false;  ///< the gate: true once the platform reported itself available

    /// `Instance`, or null with an error in the log.
    static DruvAnalysisManager* instance();

    /// Sends a cloud event when the gate is open; a failed write is logged, never passed on.
    void logEvent(std::string_view name, const nlohmann::json& params = nlohmann::json::object());
    /// A parameterless cloud event, when the gate is open.
    void AdAnalysis(std::string_view adType) { logEvent(adType); }

    /// One start-up attempt; a failed one schedules the next in 10 s.
    void firebaseAnalysis();

protected:
    void onCreate() override;
    void onFirstFrame() override { firebaseAnalysis(); }
};

}  // namespace game
