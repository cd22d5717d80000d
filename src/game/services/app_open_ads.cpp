/*
 * Loads an app-open advert, holds one at a time and shows it at launch or on a return to the
 * foreground. The launcher's first frame subscribes to the network's ready event, which starts the
 * first load; a failed load moves on to the next tier, and a successful one either shows at once
 * or waits for a return. Closing an advert, or failing to show it, drops it and starts the next
 * load. A generation number ties the callbacks to the advert they were made for, and the shared
 * `resumeFromAds` flag keeps a return from an advert from showing another.
 */
#include "game/services/app_open_ads.h"

#include "engine/core/log.h"
#include "game/common/world_state.h"
#include "game/services/ad_constants.h"
#include "game/services/ad_controller.h"
#include "game/services/analytics_manager.h"
#include "game/services/google_app_tracking.h"

namespace game {
namespace {
struct AppOpenSwitches : engine::Service {
    bool ConfigOpenApp = true, ConfigResumeApp = true;
};
platform::UtcClock& utc() { return platform::UtcClock::of(*engine::World::current()); }
}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() { return worldState<AppOpenAdManager>(); }
bool& AppOpenAdManager::ConfigOpenApp() { return worldState<AppOpenSwitches>().ConfigOpenApp; }
bool& AppOpenAdManager::ConfigResumeApp() { return worldState<AppOpenSwitches>().ConfigResumeApp; }

// The null test comes first, so `loadTime` counts only while an advert is held. Loaded at 10:00,
// it passes at 13:59 and fails at 14:00.
bool AppOpenAdManager::IsAdAvailable() const { return ad && utc().now() - loadTime < kFreshFor; }

void AppOpenAdManager::LoadAOA() {
    std::string unit = tierIndex == 3   ? AdsIds::AppOpenAdTier3()
                       : tierIndex == 2 ? AdsIds::AppOpenAdTier2()
                                        : AdsIds::AppOpenAdTier1();
    platform::SecondAdService* network = platform::SecondAdService::of(*engine::World::current());
    FAIL_NULL(network);
    // The answer comes later, when `tierIndex` may have moved, so the callback keeps the tier it
    // asked for and reports that one.
    int tier = tierIndex;
    ++loading_;
    network->loadAppOpen(unit, [this, tier, unit](std::unique_ptr<platform::AppOpenAd> loadedAd,
                                                  const std::optional<platform::SecondAdError>& error) {
        --loading_;
        loaded(std::move(loadedAd), error, tier, unit);
    });
}

void AppOpenAdManager::loaded(std::unique_ptr<platform::AppOpenAd> loadedAd,
                              const std::optional<platform::SecondAdError>& error, int tier,
                              const std::string& unit) {
    if (!loadedAd) {
        engine::log::info("Failed to load AOA tier {} - id: {}. Reason: {}", tier, unit,
                          error ? error->message : std::string("none"));
        // One call walks the tiers: a failure at 1 asks for 2, then 3. A failure at 3 makes 4,
        // which goes back to 1 and stops, so a network without adverts is not asked in an endless
        // loop.
        ++tierIndex;
        if (tierIndex <= 3) {
            LoadAOA();
        } else {
            tierIndex = 1;
        }
        return;
    }
    if (isShowingAd) return;  // the advert on screen is still ours; this one goes unused
    ad = std::move(loadedAd);
    // Callbacks of an advert this one replaces become stale: they captured, say, 4 while the
    // counter now reads 5, and return without touching the new advert.
    ++generation_;
    tierIndex = 1;
    loadTime = utc().now();
    engine::log::info("App open ad loaded (tier {})", tier);
    // With the switch off the request stays set, so a later load can still honour it.
    if (showShowOpenAdOnOpen && ConfigOpenApp()) {
        ShowAdIfAvailable();
        showShowOpenAdOnOpen = false;
    }
}

void AppOpenAdManager::ShowAdIfAvailable() {
    bool available = IsAdAvailable();
    engine::log::info("App open: available {}, showing {}", available, isShowingAd);
    if (!available || isShowingAd) {
        // This load does not show its advert on arrival unless `showShowOpenAdOnOpen` is set;
        // otherwise the advert waits for the next call.
        if (!available) LoadAOA();
        return;
    }
    uint64_t mine = generation_;
    auto current = [this, mine] { return generation_ == mine; };
    platform::AppOpenAd::Callbacks callbacks;
    callbacks.opened = [this, current] {
        if (!current()) return;
        isShowingAd = true;
        AdConstants::resumeFromAds() = true;
    };
    callbacks.closed = [this, current] {
        if (!current()) return;
        AdConstants::resumeFromAds() = false;
        // Raised before the advert is released, so a further closed or failed callback of the same
        // show finds itself stale and cannot start a second load.
        ++generation_;
        isShowingAd = false;
        ad.reset();  // the callback's own advert: its callbacks end here
        LoadAOA();
    };
    callbacks.failedToShow = [this, current](const platform::SecondAdError& e) {
        if (!current()) return;
        AdConstants::resumeFromAds() = false;
        engine::log::info("Failed to present the ad (reason: {})", e.message);
        ++generation_;
        isShowingAd = false;
        ad.reset();
        LoadAOA();
    };
    callbacks.impression = [] {};
    callbacks.paid = [this](const platform::AdValue& value) {
        // Reads the response information from the held advert; once that has been released, the
        // payment is only logged.
        if (DruvAnalysisManager* analytics = DruvAnalysisManager::Instance.get(); analytics && ad) {
            platform::ResponseInfo info = ad->responseInfo();
            analytics->PaidAdAnalytics("OPEN_AD", &info, &value);
        }
        engine::log::info("Received paid event. (currency: {}, value: {}", value.currencyCode,
                          value.valueMicros);
    };
    ad->setCallbacks(std::move(callbacks));
    // Counted as the show is requested, so an advert that then fails to present is counted too.
    if (DruvAnalysisManager* analytics = DruvAnalysisManager::Instance.get())
        analytics->AdAnalysis(AdController::OPEN_AD);
    ad->show();
}

}  // namespace game

namespace DruvAdmobOpenAds {

using game::AppOpenAdManager;

void AppOpenAdLauncher::onFirstFrame() {
    AppOpenAdManager& manager = AppOpenAdManager::Instance();
    manager.showShowOpenAdOnOpen = showShowOpenAdOnOpen;
    // Overrides the line above in session 1 only; from session 2 on the scene's choice stands.
    if (showShowOpenAdOnOpen && shouldSkipOnFirstSession && game::AdConstants::getGameSession() == 1)
        manager.showShowOpenAdOnOpen = false;
    readyListener_ =
        game::AdmobInitlizationManager::admobSdkInitializationAddition.subscribe([this] { LoadAd(); });
    // The pause and focus handlers test `callStyle` themselves, so one return to the foreground is
    // acted on through a single route.
    if (callStyle == AppOpenShowCallStyle::AppState) {
        stateSource_ = platform::SecondAdService::of(world());
        if (stateSource_)
            stateListener_ = stateSource_->onAppStateChanged.subscribe(
                [this](platform::AppState state) { OnAppStateChanged(state); });
    }
}

void AppOpenAdLauncher::onDestroy() {
    game::AdmobInitlizationManager::admobSdkInitializationAddition.unsubscribe(readyListener_);
    // Unsubscribes only while the world still offers the same service; the stored pointer is
    // compared, not followed, in case that service has been replaced.
    if (stateSource_ && platform::SecondAdService::of(world()) == stateSource_)
        stateSource_->onAppStateChanged.unsubscribe(stateListener_);
    readyListener_ = stateListener_ = 0;
    stateSource_ = nullptr;
}

void AppOpenAdLauncher::LoadAd() { AppOpenAdManager::Instance().LoadAOA(); }

void AppOpenAdLauncher::OnAppStateChanged(platform::AppState state) {
    engine::log::info("App State changed to : {}",
                      state == platform::AppState::Foreground ? "Foreground" : "Background");
    if (state == platform::AppState::Foreground) returnedToForeground();
}

void AppOpenAdLauncher::onPause(bool paused) {
    if (callStyle == AppOpenShowCallStyle::AppPause && !paused) returnedToForeground();
}

void AppOpenAdLauncher::onFocus(bool focused) {
    if (callStyle == AppOpenShowCallStyle::AppFocus && focused) returnedToForeground();
}

void AppOpenAdLauncher::returnedToForeground() {
    if (AppOpenAdManager::ConfigResumeApp() && !game::AdConstants::resumeFromAds())
        AppOpenAdManager::Instance().ShowAdIfAvailable();
    // Cleared whether or not an advert was shown, so the flag excuses one return: the first after
    // an advert shows nothing, the next one may.
    game::AdConstants::resumeFromAds() = false;
}

}  // namespace DruvAdmobOpenAds
