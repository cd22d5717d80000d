#pragma once
// DruvAnalysisManager: the main scene's link to the cloud analytics, remote configuration and
// install-attribution services (platform/analytics.h, platform/remote_config.h). It
//   - opens the analytics gate `sendAnalytics` once the platform's dependency check says it is
//     available (tried again every 10 s until then); every gated sender checks it;
//   - turns advert formats into parameterless cloud events;
//   - turns every paid impression of both advert networks into impression events, attribution
//     revenue records and running revenue sums, and hands mediation revenue to the milestone
//     counter (DruvAdRevenueAggregator);
//   - fetches the remote configuration, copies the activated values into its typed entries
//     `remote_Data` and hands the whole set to the advert controller.
//
// Start-up runs at creation, so the gate is open before any component of the scene has its first
// frame (the hub sends events from its first frame). The manager belongs to its scene: a reload
// makes a new one, whose gate starts shut. The first live manager is `Instance`; later copies
// destroy their own object.
//
// The remote configuration goes one chain at a time: a fetch, then (after a failure) its retry
// 10 s later, and so on until one succeeds or stays pending; a FetchFireBase while the chain runs
// (a fetch under way or a retry waiting) is refused, so retries never multiply however often the
// scene asks. Fetched values reach the entries and the listeners only once the service has
// activated them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/services/ad_controller.h"
#include "platform/ad_value.h"
#include "platform/adverts.h"
#include "platform/analytics.h"
#include "platform/remote_config.h"

namespace game {

class DruvAdRevenueAggregator;

class DruvAnalysisManager : public engine::Component {
public:
    enum PaidAdEvent : int { ad_impression = 0, new_ad_impression = 1, both = 2 };
    enum DataType : int { NUMBER = 0, STRING = 1, BOOLEAN = 2, JSON = 3 };

    struct FirebaseRemoteData;
    using RemoteEvent = engine::Event<FirebaseRemoteData&>;

    /// One typed remote-configuration entry; readers read the DefaultValue_ fields, which hold
    /// the designer's value until a fetch brings the entry's key.
    struct FirebaseRemoteData {
        std::string name;  ///< the remote key this entry takes its value from
        DataType type = STRING;
        int DefaultValue_Number = 0;
        std::string DefaultValue_String;
        bool DefaultValue_Boolean = false;
        std::string DefaultValue_Json;
        RemoteEvent onFetched;  ///< after the entry took a fetched value
    };

    static inline engine::Ref<DruvAnalysisManager> Instance;
    /// `Instance`, or null with an error in the log.
    static DruvAnalysisManager* instance();

    // --- Scene values ---
    engine::Ref<DruvAdRevenueAggregator> adRevenueAggregator;
    PaidAdEvent impressionType = ad_impression;
    std::vector<FirebaseRemoteData> remote_Data;
    engine::Event<> OnFirebaseInitialized;      ///< after every start-up attempt
    engine::Event<> OnRemoteConfigInitialized;  ///< after a fetch was activated, or failed
    double roasThreshold = 0.1;                 ///< US dollars: "c_ad_impression_10" at this sum
    bool enableRoasExperiment = true;
    bool oldAdmobAppsflyerCode = true;  ///< second network: attribution takes the micro-units

    // --- State ---
    bool sendAnalytics = false;  ///< the gate: true once the platform reported itself available

    // --- Events ---
    /// A cloud event with parameters, when the gate is open; false when not sent (a refusal is
    /// logged, never passed on).
    bool logEvent(std::string_view name,
                  const platform::EventParams& params = platform::EventParams::object());
    void AdAnalysis(AdController::AdType adType);
    void AdAnalysis(AdController::BannerAdTypes adType);
    void AdAnalysis(std::string_view adType) { logEvent(adType); }
    /// One paid impression of the mediation service; null for a missing record.
    void PaidAdAnalytics(const platform::ImpressionData* impression);
    /// One paid impression of the second network; null for missing information.
    void PaidAdAnalytics(std::string_view adString, const platform::ResponseInfo* response,
                         const platform::AdValue* value);
    /// The running revenue sum behind "c_ad_impression_10".
    void CheckTheRevenue(double rev);

    // --- Start-up and remote configuration ---
    /// One start-up attempt; a failed one schedules the next in 10 s.
    void firebaseAnalysis();
    void FetchFireBase();
    /// The activated values into the entries, then the advert controller.
    void OnRemoteDataFetched();
    /// A fetch is under way or its retry waits.
    bool fetchUnderWay() const { return fetching_ || retryWaiting_; }

    static constexpr float kRetrySeconds = 10;
    static constexpr std::string_view kMediationPlatform = "ironSource";  ///< "ad_platform" of impressions

protected:
    void onCreate() override;

private:
    void retryFetch();
    void fetchFinished(const platform::FetchCompletion& completion);
    void activated();
    void fetchFailed(const platform::FetchInfo& info);
    /// The impression event(s) chosen by `impressionType`.
    void sendImpression(const platform::EventParams& params);
    void sendRevenueRecord(const platform::AdRevenueRecord& record);
    /// Stores a fetched value into `entry` by its type; false (logged) when it does not fit.
    bool store(FirebaseRemoteData& entry, const platform::ConfigValue& value);

    bool fetching_ = false, retryWaiting_ = false;
};

}  // namespace game
