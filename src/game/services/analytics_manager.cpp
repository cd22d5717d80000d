/*
 * Sends advert and revenue events to the analytics and attribution services and brings in the
 * remote configuration. A start-up check opens the sendAnalytics gate; until then events and paid
 * impressions are dropped, not queued. Paid impressions from the two networks take separate paths
 * that meet in the impression events, the revenue record and the sum kept by CheckTheRevenue().
 * The remote fetch is a small state machine on two flags, fetching and waiting to retry, which
 * lets one attempt run at a time.
 */
#include "game/services/analytics_manager.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/services/ad_revenue_aggregator.h"
#include "game/services/number_text.h"

namespace game {
namespace {

// Indexed by the AdType value, so a new advert type needs its name at the matching place.
constexpr const char* kAdTypeEvents[] = {
    "ad_static",       "ad_interstitial",        "ad_rewarded",           "ad_interstitial_rewarded",
    "ad_app_open",     "ad_second_interstitial", "ad_admob_interstitial", "ad_admob_interstitial_rewarded",
    "ad_admob_static", "ad_admob_rewarded"};
// Indexed by the BannerAdTypes value; the null entry is a type for which no event is sent.
constexpr const char* kBannerEvents[] = {
    "ad_banner",     "ad_adaptive_banner",      "ad_mrec", nullptr, "ad_admob_banner",
    "ad_admob_mrec", "ad_admob_adaptive_banner"};
constexpr int64_t kReportMicros = 10000;  ///< second network: an impression event from 0.01 on

// The table's length is deduced from the array, so the range check follows when names are added.
// Null means "no event", for a type out of range as well as for a null entry.
template <std::size_t N>
const char* eventOf(int type, const char* const (&events)[N]) {
    return type >= 0 && std::size_t(type) < N ? events[type] : nullptr;
}

void highlight(std::string_view line) { engine::log::info("<color=yellow>{}</color>", line); }

}  // namespace

// Logs a missing manager but still returns null, so callers have to test the result.
DruvAnalysisManager* DruvAnalysisManager::instance() {
    // clang-format off
    if (!Instance) engine::log::error("DruvAnalysisManager instance is null. Make sure the instance is initialized before accessing it.");
    // clang-format on
    return Instance.get();
}

void DruvAnalysisManager::onCreate() {
    // A second manager destroys its own object and leaves before the start-up check, so the first
    // one keeps its gate and its sums.
    if (Instance && Instance.get() != this) {
        world().destroy(object());
        return;
    }
    Instance = this;
    firebaseAnalysis();
}

// ---------------------------------------------------------------------------------------------
// Start-up

void DruvAnalysisManager::firebaseAnalysis() {
    platform::CloudAnalytics* cloud = platform::CloudAnalytics::of(world());
    if (cloud) {
        // Consent is set before the check and again on each retry, since a retry runs this whole
        // method.
        cloud->setConsent(
            {.adUserData = true, .analyticsStorage = true, .adPersonalization = true, .adStorage = true});
        engine::log::debug("Checking Dependencies");
    }
    // The answer may come after the scene has gone, hence the Ref instead of a bare this.
    auto finish = [self = engine::Ref<DruvAnalysisManager>(this), cloud](platform::DependencyStatus status) {
        if (!self) return;  // the scene went while the check ran
        if (cloud) cloud->setCrashCollection(true);
        if (status == platform::DependencyStatus::Available) {
            // The gate that logEvent() and both PaidAdAnalytics() test; it opens on this one
            // status.
            self->sendAnalytics = true;
            highlight("------ Analytics initialised: events are sent ------");
        } else {
            engine::log::warn("analytics initialisation failed ({}); trying again in {} s",
                              platform::dependencyStatusName(status), kRetrySeconds);
            self->invoke(METHOD_OF(DruvAnalysisManager, firebaseAnalysis), kRetrySeconds);
        }
        // Raised after each attempt, failed ones included, so listeners may be called more than
        // once and have to look at sendAnalytics for the result.
        self->OnFirebaseInitialized.raise();
    };
    // Without a service the same handler is called directly with a failure, so that case gets the
    // same warning, retry and event.
    if (cloud)
        cloud->checkDependencies(finish);
    else
        finish(platform::DependencyStatus::UnavailableMissing);
}

// ---------------------------------------------------------------------------------------------
// Events

bool DruvAnalysisManager::logEvent(std::string_view name, const platform::EventParams& params) {
    // A closed gate returns false without a log line; the event is lost, not kept for later.
    if (!sendAnalytics) return false;
    platform::CloudAnalytics* cloud = platform::CloudAnalytics::of(world());
    FAIL_IF(!cloud, fmt::format("no cloud analytics service: '{}' not sent", name), false);
    if (platform::SendError error = cloud->logEvent(name, params)) {
        engine::log::error("analytics event '{}' failed: {}", name, *error);
        return false;
    }
    return true;
}

// Turns the type into its event name and passes it to the overload that takes a name; a type
// without one sends nothing.
void DruvAnalysisManager::AdAnalysis(AdController::AdType adType) {
    if (const char* name = eventOf(adType, kAdTypeEvents)) AdAnalysis(name);
}

void DruvAnalysisManager::AdAnalysis(AdController::BannerAdTypes adType) {
    if (const char* name = eventOf(adType, kBannerEvents)) AdAnalysis(name);
}

// The two tests are separate so that the setting "both" sends the same parameters under each name.
void DruvAnalysisManager::sendImpression(const platform::EventParams& params) {
    if (impressionType == ad_impression || impressionType == both) logEvent("ad_impression", params);
    if (impressionType == new_ad_impression || impressionType == both) logEvent("new_ad_impression", params);
}

// Doesn't test the analytics gate itself; both callers have done so before they get here.
void DruvAnalysisManager::sendRevenueRecord(const platform::AdRevenueRecord& record) {
    platform::Attribution* attribution = platform::Attribution::of(world());
    FAIL_IF(!attribution, "no attribution service: ad revenue not recorded");
    if (platform::SendError error = attribution->logAdRevenue(record))
        engine::log::error("ad revenue record failed: {}", *error);
}

void DruvAnalysisManager::PaidAdAnalytics(const platform::ImpressionData* impression) {
    if (impression)
        engine::log::info("-------- IS Paid Ad Evemt {} {}", impression->adUnit, impression->instanceName);
    // The line above is logged even while the gate is closed; everything that counts or sends
    // comes after this test.
    if (!sendAnalytics) return;
    // A revenue that is not finite must be stopped here: added to the stored sum it would spoil
    // each later total.
    if (!impression || !impression->revenue || !std::isfinite(*impression->revenue)) {
        engine::log::error("paid impression without a revenue: nothing sent");
        return;
    }
    double revenue = *impression->revenue;
    sendImpression({{"ad_platform", kMediationPlatform},
                    {"ad_source", impression->adNetwork},
                    {"ad_unit_name", impression->adUnit},
                    {"ad_format", impression->instanceName},
                    {"currency", "USD"},
                    {"value", revenue}});
    CheckTheRevenue(revenue);
    // The milestone counter is optional and gets mediation impressions only; the second network's
    // overload doesn't feed it.
    if (adRevenueAggregator) adRevenueAggregator->OnAdImpression(revenue);
    sendRevenueRecord({.monetizationNetwork = impression->adNetwork,
                       .mediationNetwork = platform::MediationNetwork::Mediation,
                       .currency = "USD",
                       .revenue = revenue,
                       .extra = {{"ad_unit", impression->adUnit}, {"ad_type", impression->instanceName}}});
}

void DruvAnalysisManager::PaidAdAnalytics(std::string_view adString, const platform::ResponseInfo* response,
                                          const platform::AdValue* value) {
    if (response && value) engine::log::info("-------- GP Paid Ad Evemt {}", adString);
    if (!response || !value || !sendAnalytics) return;
    // The network's micro-units in single precision, then held as an exact decimal of seven
    // significant digits: whole micro-units, summed as integers.
    std::optional<int64_t> revenue = numbers::sevenDigitMicros(float(value->valueMicros) / 1000000.0f);
    // The rounding shows in larger amounts: 12345678 micro-units become 12.34568, held as
    // 12345680. An amount that can't be held this way is refused before anything is stored or
    // sent.
    FAIL_IF(!revenue, fmt::format("paid impression of {}: revenue {} micro-units is out of range", adString,
                                  value->valueMicros));
    auto& prefs = engine::preferences(world());
    // One running sum for each advert text, so formats don't share their small amounts.
    std::string key = fmt::format("{}{}", prefs::TroasPrefix, adString);
    // A stored text that can't be parsed counts as zero.
    int64_t running = numbers::parseMicros(prefs.getString(key, "0")).value_or(0);
    // Tested before the first send, so an impression refused here changes no stored sum and leaves
    // no revenue record.
    FAIL_IF(__builtin_add_overflow(running, *revenue, &running),
            fmt::format("paid impression of {}: the running sum overflows; not counted", adString));
    double revenueUnits = double(*revenue) / 1e6;
    // Sent for each accepted impression, whereas the impression event below waits until enough has
    // built up.
    sendRevenueRecord({.monetizationNetwork = response->mediationAdapterClassName,
                       .mediationNetwork = platform::MediationNetwork::SecondNetwork,
                       .currency = value->currencyCode,
                       .revenue = oldAdmobAppsflyerCode ? double(value->valueMicros) : revenueUnits,
                       .extra = {{"ad_unit", response->loadedAdSourceInstanceName}, {"ad_type", adString}}});
    CheckTheRevenue(revenueUnits);
    // Three impressions of 4000 micro-units give 4000, 8000 and 12000: the first two are only
    // stored, the third passes 10000 and sends one event with the value 0.012.
    if (running < kReportMicros) {
        prefs.setString(key, numbers::microsText(running));
        return;
    }
    sendImpression({{"value", double(running) / 1e6},
                    {"currency", value->currencyCode},
                    {"precision", platform::precisionName(value->precision)},
                    {"network", response->mediationAdapterClassName}});
    // The event carried the whole sum, the part above the limit included, so nothing is carried
    // over.
    prefs.setString(key, "0");
}

// Adds revenue from both networks into one stored sum, whatever its size or currency.
void DruvAnalysisManager::CheckTheRevenue(double rev) {
    auto& prefs = engine::preferences(world());
    double sum = numbers::readInvariant(prefs.getString(prefs::RevenueAdd, "0")) + rev;
    prefs.setString(prefs::RevenueAdd, numbers::invariantText(sum));
    // Saved before the threshold test, so the sum is kept across launches even when no event is
    // due.
    prefs.save();
    // With the experiment off the sum goes on growing, so switching it on later can send the event
    // at the next paid impression.
    if (!enableRoasExperiment || sum < roasThreshold) return;
    // Reports the full sum, not the threshold: with a threshold of 0.5 and a sum of 0.62, 0.62 is
    // sent and counting restarts at zero.
    logEvent("c_ad_impression_10", {{"value", sum}, {"currency", "USD"}});
    prefs.setString(prefs::RevenueAdd, "0");
    prefs.save();
}

// ---------------------------------------------------------------------------------------------
// Remote configuration

void DruvAnalysisManager::FetchFireBase() {
    // The first flag covers the fetch and the activation after it, the second the pause before a
    // retry; a call during either is ignored.
    if (fetching_ || retryWaiting_) {
        engine::log::info("a remote configuration fetch is under way; no second one");
        return;
    }
    platform::RemoteConfig* remote = platform::RemoteConfig::of(world());
    // Leaves with both flags clear, so a later call can try again; no event is raised on this
    // path.
    if (!remote) {
        engine::log::warn("no remote configuration service: the local values stay active");
        return;
    }
    // Set before the fetch starts, so that an answer given during the call can clear it.
    fetching_ = true;
    remote->fetch(0, [self = engine::Ref<DruvAnalysisManager>(this)](const platform::FetchCompletion& c) {
        if (self) self->fetchFinished(c);
    });
}

void DruvAnalysisManager::retryFetch() {
    // Has to be cleared first, or FetchFireBase() would take the wait as still running and refuse.
    retryWaiting_ = false;
    FetchFireBase();
}

// The completion's own flags are only logged; what happens next is decided by the status the
// service reports.
void DruvAnalysisManager::fetchFinished(const platform::FetchCompletion& completion) {
    if (completion.cancelled)
        engine::log::info("Fetch canceled.");
    else if (completion.faulted)
        engine::log::info("Fetch encountered an error.");
    else
        engine::log::info("Fetch completed successfully!");
    platform::RemoteConfig* remote = platform::RemoteConfig::of(world());
    platform::FetchInfo info = remote ? remote->info() : platform::FetchInfo{};
    switch (info.lastFetchStatus) {
        case platform::FetchStatus::Success:
            // Activation answers later, and fetching_ stays set until then, so no second fetch can
            // start in between.
            remote->activate([self = engine::Ref<DruvAnalysisManager>(this), info](bool) {
                if (!self) return;
                engine::log::info("Remote data loaded and ready (last fetch time {:%F %T}).",
                                  fmt::gmtime(std::chrono::system_clock::to_time_t(info.fetchTime)));
                self->activated();
            });
            return;
        case platform::FetchStatus::Pending:
            engine::log::info("Latest Fetch call still pending.");
            // Opens the way for a later call; this branch raises no event and schedules no retry.
            fetching_ = false;
            return;
        case platform::FetchStatus::Failure:
        case platform::FetchStatus::NoFetchYet:
            fetchFailed(info);
            return;
    }
}

void DruvAnalysisManager::activated() {
    fetching_ = false;
    // The entries are updated before the event, so its listeners read the new values.
    OnRemoteDataFetched();
    OnRemoteConfigInitialized.raise();
}

void DruvAnalysisManager::fetchFailed(const platform::FetchInfo& info) {
    fetching_ = false;
    highlight("Remote configuration fetch failed: the local values stay active");
    // Raised on failure too, so code waiting for the configuration can go on with the local
    // values. Each failed retry raises it again.
    OnRemoteConfigInitialized.raise();
    if (info.failureReason == platform::FetchFailureReason::Throttled)
        engine::log::info("Fetch throttled until {:%F %T}",
                          fmt::gmtime(std::chrono::system_clock::to_time_t(info.throttledEndTime)));
    else
        engine::log::info("Fetch failed for unknown reason");
    // Holds off other callers until the delayed retryFetch() runs and clears it.
    retryWaiting_ = true;
    invoke(METHOD(retryFetch), kRetrySeconds);
}

// Writes the value into the field that matches the entry's type. False means the old value stays,
// and the caller then doesn't raise onFetched.
bool DruvAnalysisManager::store(FirebaseRemoteData& entry, const platform::ConfigValue& value) {
    switch (entry.type) {
        case NUMBER: {
            std::optional<double> number = value.number();
            // Only a finite number within int range truncates toward zero; anything else is refused.
            if (!number || std::trunc(*number) < double(std::numeric_limits<int>::min()) ||
                std::trunc(*number) > double(std::numeric_limits<int>::max())) {
                engine::log::error("remote value '{}' for {} is no number within range; the entry keeps {}",
                                   value.text, entry.name, entry.DefaultValue_Number);
                return false;
            }
            // The fraction is dropped toward zero: 3.9 is stored as 3 and -3.9 as -3.
            entry.DefaultValue_Number = int(std::trunc(*number));
            return true;
        }
        case STRING:
            entry.DefaultValue_String = value.text;
            return true;
        case BOOLEAN:
            entry.DefaultValue_Boolean = value.boolean();
            return true;
        case JSON:
            entry.DefaultValue_Json = value.text;
            return true;
    }
    return false;
}

void DruvAnalysisManager::OnRemoteDataFetched() {
    platform::RemoteConfig* remote = platform::RemoteConfig::of(world());
    FAIL_NULL(remote);
    platform::ConfigValues values = remote->allValues();
    AdController::FirebaseRemoteConfig all;
    for (const auto& [key, value] : values) {
        // Each value goes into the map as text, also one that no entry names or that store()
        // refuses.
        all[key] = value.text;
        // The loop doesn't stop at the first match, so entries that share a name all receive the
        // value.
        for (FirebaseRemoteData& entry : remote_Data)
            if (entry.name == key && store(entry, value)) entry.onFetched.raise(entry);
    }
    // The controller gets the complete map after the entries have raised their own events; without
    // a controller the entries are still updated.
    if (AdController* ads = AdController::instance.get()) {
        ads->OnFirebaseCompleteFetching(all);
        highlight("Custom remote values fetched");
    }
}

}  // namespace game
