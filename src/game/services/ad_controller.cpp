// AdController: creation, start-up, the interstitial and rewarded flows, the reward decision and
// paid impressions. The request dispatch and the banner are in ad_controller_requests.cpp.

#include "game/services/ad_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/services/ad_constants.h"
#include "game/services/analytics_manager.h"
#include "game/services/app_open_ads.h"
#include "game/services/inapp_review_manager.h"
#include "platform/clock.h"
#include "platform/consent.h"

namespace game {

namespace {
// Mediation privacy metadata, sent once at creation, in this order.
constexpr std::pair<const char*, const char*> kPrivacyMetaData[] = {
    {"do_not_sell", "false"},
    {"is_child_directed", "false"},
    {"is_deviceid_optout", "false"},
    {"is_child_directed", "false"},
    {"BidMachine_COPPA", "true"},
    {"Yandex_COPPA", "true"},
    {"Meta_Mixed_Audience", "true"},
    {"Engine_Ads_Child_Directed", "true"},
    {"Pangle_COPPA", "0"},
    {"Mintegral_COPPA", "true"},
    {"Vungle_coppa", "true"},
    {"InMobi_AgeRestricted", "false"},
    {"AdMob_TFCD", "false"},
    {"DT_IsChild", "false"},
    {"DT_COPPA", "true"},
    {"Moloco_COPPA", "true"},
};

}  // namespace

AdController* AdController::Instance() {
    if (!instance)
        engine::log::error(
            "AdController instance is null. Make sure the instance is initialized before accessing it.");
    return instance.get();
}

// One failure gives 2 seconds, three give 8, and six or more give 64. A count of 0 still gives 1
// second, so a reload is delayed even when nothing has failed.
float AdController::backoffSeconds(int failures) { return std::pow(2.0f, float(std::min(6, failures))); }

platform::AdService* AdController::service() const { return platform::AdService::of(world()); }

double AdController::now() const { return platform::MonotonicClock::of(world()).seconds(); }

// ---------------------------------------------------------------------------------------------
// Creation

void AdController::onCreate() {
    // This test has to come first: the session count, the consent calls and the subscription below
    // would otherwise run again for each scene that carries a copy.
    if (instance && instance.get() != this) {
        // A later scene's copy: the first controller goes on serving, this one changes nothing.
        world().destroy(object());
        return;
    }
    instance = this;
    if (dontDestroyOnLoad) world().dontDestroyOnLoad(object());
    AdConstants::CountGameSession();
    if (platform::AdService* ads = service()) {
        // Consent as the player gave it: before the consent form has been answered (or after a
        // refusal) that is no consent. Without a consent form service nobody is asked.
        const platform::ConsentService* consent = platform::ConsentService::of(world());
        bool given = !consent || consent->consentGiven();
        sendPrivacyMetaData(*ads, given);
        ads->setConsent(given);
        ads->setPauseGame(true);
    } else {
        engine::log::error("no advert service is installed: adverts stay off");
    }
    // Set-up continues without a service, since what follows is mostly plain state;
    // InitializePaidAdEvent makes its own null check.
    canLoadBanner = true;
    // The pacing window opens at creation: with the default delay of 10 seconds, a delay-gated
    // interstitial requested 4 seconds from now is turned away.
    ResetInterstitialTime();
    isInterstitialAdisbeingLoaded = false;
    currentTime_Rewarded = now();
    isRewardedAdisbeingLoaded = false;
    InitializePaidAdEvent();
    // The phone keeps its screen on through adverts; the engine has no screen-sleep switch here.
    engine::log::info("Start adcontroller");
    // Uses a review manager already placed on this object and adds one only when there is none, so
    // iapInstance is set either way.
    iapInstance = getComponent<InappReviewManager>();
    if (!iapInstance) iapInstance = &object().addComponent<InappReviewManager>();
}

void AdController::onDestroy() {
    // A duplicate destroyed by onCreate never subscribed to anything, so it leaves here.
    if (instance.get() != this) return;
    // The listeners capture this controller and must go before it does. Listener ids mean
    // something only to the service that issued them, hence the comparison with the one subscribed
    // to.
    if (platform::AdService* ads = service(); ads && ads == subscribedService_) {
        ads->onImpression.unsubscribe(impressionListener_);
        ads->onStarted.unsubscribe(startListener_);
        ads->onStartFailed.unsubscribe(startFailListener_);
    }
}

void AdController::sendPrivacyMetaData(platform::AdService& ads, bool consentGiven) {
    // Only do_not_sell depends on consent: its table value "false" is sent as "true" when consent
    // was not given. The other entries go out as the table has them. The string_view makes this a
    // comparison of text, not of pointers.
    for (auto [key, value] : kPrivacyMetaData)
        ads.setMetaData(key, std::string_view(key) == "do_not_sell" && !consentGiven ? "true" : value);
}

// To be called once per controller, as onCreate does. Only one listener id is kept, so a second
// call would forward each impression twice and leave onDestroy able to remove just the later
// listener.
void AdController::InitializePaidAdEvent() {
    platform::AdService* ads = service();
    FAIL_NULL(ads);
    subscribedService_ = ads;
    impressionListener_ =
        ads->onImpression.subscribe([this](const platform::ImpressionData& d) { forwardImpression(d); });
}

void AdController::forwardImpression(const platform::ImpressionData& data) {
    // The manager is looked up for each impression, so its creation order does not matter; an
    // impression that arrives while there is none is dropped.
    if (DruvAnalysisManager* analytics = DruvAnalysisManager::Instance.get())
        analytics->PaidAdAnalytics(&data);
}

void AdController::reportAdFormat(AdType type) {
    if (DruvAnalysisManager* analytics = DruvAnalysisManager::Instance.get()) analytics->AdAnalysis(type);
}

void AdController::reportBannerFormat(BannerAdTypes type) {
    if (DruvAnalysisManager* analytics = DruvAnalysisManager::Instance.get()) analytics->AdAnalysis(type);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void AdController::StartAdController() {
    engine::log::info("-------- Starting the advert service --------");
    platform::AdService* ads = service();
    FAIL_NULL(ads);
    ads->validateIntegration();
    engine::log::info("advert service version {}", ads->version());
    // This method runs again after each failed start, but the handlers must be subscribed once. A
    // second pair would schedule two retries for one failure, and show the banner and schedule the
    // loads twice for one success.
    if (!startHandlersRegistered_) {
        startHandlersRegistered_ = true;
        startListener_ = ads->onStarted.subscribe([this] {
            AdConstants::DebugGreen("-------- Advert service started --------");
            if (showBannerOnIntialization) ShowBanner();
            // The first loads are staggered, 2 and 3 seconds after the service is up. From then on
            // the close and failure callbacks schedule the next ones.
            invoke(METHOD(LoadInterstitial), 2);
            invoke(METHOD(LoadRewardedAd), 3);
        });
        startFailListener_ = ads->onStartFailed.subscribe([this](const platform::AdError& e) {
            engine::log::warn("advert service failed to start: {}", e.message);
            // A fixed wait with no backoff and no limit on attempts: the service is asked again 10
            // seconds after each failure.
            invoke(METHOD(StartAdController), kStartRetrySeconds);
        });
    }
    ads->start(AdsIds::SDKKey(), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Full-screen loads: the interstitial and the rewarded advert load, count failures and retry alike

/// What sets the interstitial and the rewarded advert apart in their load and their callbacks.
struct AdController::FullScreenFormat {
    const char* name;  ///< for the log
    // These are pointers to members, so one constant record can describe the format for whichever
    // controller runs the flow: this->*f->ad is that controller's own advert.
    std::unique_ptr<platform::FullScreenAd> AdController::*ad;
    bool AdController::*loading;
    int AdController::*failures;           ///< failed loads in a row
    engine::MethodRef<AdController> load;  ///< the delayed call that loads it again
    std::unique_ptr<platform::FullScreenAd> (platform::AdService::*create)(std::string_view);
    std::string (*unitId)();
    void (AdController::*displayFailed)(const platform::AdError&);
    void (AdController::*closed)();
    bool pays;  ///< the network reports an earned reward (rewarded adverts only)
};

// The initialiser is positional and must follow the field order of FullScreenFormat. The closing
// false means no reward callback; an interstitial that stands in for a rewarded advert is marked
// as earned in interstitialClosed instead.
const AdController::FullScreenFormat AdController::kInterstitial{"Interstitial",
                                                                 &AdController::interstitialAd,
                                                                 &AdController::isInterstitialAdisbeingLoaded,
                                                                 &AdController::interstitialRetryAttempt,
                                                                 METHOD_OF(AdController, LoadInterstitial),
                                                                 &platform::AdService::createInterstitial,
                                                                 &AdsIds::InterstitialAdUnitId,
                                                                 &AdController::interstitialDisplayFailed,
                                                                 &AdController::interstitialClosed,
                                                                 false};

const AdController::FullScreenFormat AdController::kRewarded{"Rewarded ad",
                                                             &AdController::rewardedVideoAd,
                                                             &AdController::isRewardedAdisbeingLoaded,
                                                             &AdController::rewardedRetryAttempt,
                                                             METHOD_OF(AdController, LoadRewardedAd),
                                                             &platform::AdService::createRewarded,
                                                             &AdsIds::RewardedAdUnitId,
                                                             &AdController::rewardedDisplayFailed,
                                                             &AdController::rewardedClosed,
                                                             true};

// One load per format runs at a time. The flag set here is cleared by the loaded and loadFailed
// callbacks alone on this path, so both must keep clearing it or the format would never load
// again.
void AdController::loadFullScreen(const FullScreenFormat& format) {
    if (this->*format.loading) {
        engine::log::info("-------- {} already loading --------", format.name);
        return;
    }
    platform::AdService* ads = service();
    FAIL_NULL(ads);
    // Set after the null check on purpose: with no service there would be no callback to clear it.
    this->*format.loading = true;
    std::unique_ptr<platform::FullScreenAd>& ad = this->*format.ad;
    // Assigning to the owning pointer destroys the previous advert object of this format along
    // with its callbacks, so every load works on a new object.
    ad = (ads->*format.create)(format.unitId());
    engine::log::info("-------- {} loading --------", format.name);
    ad->setCallbacks(fullScreenCallbacks(format));
    ad->load();
}

// The callbacks hold a plain pointer to this controller. They are given to adverts the controller
// itself owns, so those adverts are destroyed together with it.
platform::FullScreenAd::Callbacks AdController::fullScreenCallbacks(const FullScreenFormat& format) {
    const FullScreenFormat* f = &format;  // one of the two statics: outlives every callback
    platform::FullScreenAd::Callbacks c;
    c.loaded = [this, f] {
        engine::log::info("-------- {} loaded --------", f->name);
        this->*f->loading = false;
        // Ends the run of failures. After an interstitial closes, the count is therefore normally
        // 0 and the next load follows after 1 second.
        this->*f->failures = 0;
    };
    c.loadFailed = [this, f](const platform::AdError& e) {
        // Counted before the delay is worked out: the first failure in a row waits 2 seconds, the
        // second 4.
        int failures = ++(this->*f->failures);
        engine::log::info("-------- {} failed to load with error code: {} --------", f->name, e.message);
        // Has to be false by the time the delayed load runs, or loadFullScreen would turn that
        // load away as already loading.
        this->*f->loading = false;
        reloadLater(*f, failures);
    };
    c.displayed = [f] { engine::log::debug("-------- {} displayed --------", f->name); };
    c.displayFailed = [this, f](const platform::AdError& e) { (this->*f->displayFailed)(e); };
    // The report only sets a flag. The game hears of the reward when the advert closes and
    // DecideForReward reads it, so a report must arrive before the close to count.
    if (f->pays) c.rewarded = [] { AdConstants::sawRewarded() = true; };
    c.clicked = [f] { engine::log::debug("-------- {} clicked --------", f->name); };
    c.closed = [this, f] { (this->*f->closed)(); };
    c.infoChanged = [f] { engine::log::debug("-------- {} info changed --------", f->name); };
    return c;
}

void AdController::reloadLater(const FullScreenFormat& format, int failures) {
    invoke(format.load, backoffSeconds(failures));
}

// ---------------------------------------------------------------------------------------------
// Interstitial

void AdController::ShowInterstitial(bool shouldUseAdDelay) {
    // Readiness is tested before pacing. A ready advert that is held back stays loaded and simply
    // returns, while a missing one goes on to the fallback and a new load, whatever the time.
    if (interstitialAd && interstitialAd->isReady()) {
        AdType reported = INTERSTITIAL;
        if (AdConstants::isShowingLPIntersititialReward()) {
            reported = LP_INTERSTITIAL_REWARDED;  // stands in for a rewarded advert: no pacing
        } else if (shouldUseAdDelay && now() <= currentTime_Interstitial + AdConstants::adDelay()) {
            // The end of the window is included: opened at second 50 with a delay of 10, it still
            // refuses a request at 60 and lets one at 60.1 through.
            engine::log::info("-------- Interstitial Ad retur due to ad delay --------");
            return;
        }
        reportAdFormat(reported);
        // Raised before the advert covers the game, so the app-open rules find it set when the
        // game comes back; interstitialDisplayFailed takes it back.
        AdConstants::resumeFromAds() = true;
        interstitialAd->show();
        return;
    }
    interstitialMissed();
    engine::log::info("-------- Interstitial Ad is not ready yet --------");
    LoadInterstitial();
}

void AdController::interstitialDisplayFailed(const platform::AdError& error) {
    engine::log::info("{}", error.message);
    AdConstants::resumeFromAds() = false;
    engine::log::info("-------- Interstitial failed to display with error code: {} --------", error.message);
    // The display failure itself is not counted. The successful load has set the count to 0, so
    // the new load normally follows after 1 second.
    reloadLater(kInterstitial, interstitialRetryAttempt);
    interstitialMissed();
}

void AdController::interstitialMissed() {
    if (AdConstants::isShowingLPIntersititialReward()) {
        NoAdAvailable();
        AdConstants::isShowingLPIntersititialReward() = false;
    } else if (SecondAdNetwork* second = SecondAdNetwork::current(); second && callAdmobIntersititialOnFail) {
        second->showAd(INTERSTITIAL_ADMOB, false);
    }
}

void AdController::interstitialClosed() {
    if (DruvAdmobOpenAds::AppOpenAdLauncher* launcher = DruvAdmobOpenAds::AppOpenAdLauncher::Instance();
        launcher && launcher->shouldShowAoaAfterInter)
        AppOpenAdManager::Instance().ShowAdIfAvailable();
    AdConstants::resumeFromAds() = true;
    engine::log::info("-------- Interstitial dismissed --------");
    // The window runs from the close rather than from the show, so time spent watching does not
    // use it up.
    ResetInterstitialTime();
    reloadLater(kInterstitial, interstitialRetryAttempt);
    if (AdConstants::isShowingLPIntersititialReward()) {
        AdConstants::sawRewarded() = true;
        DecideForReward();
        AdConstants::isShowingLPIntersititialReward() = false;
    }
}

void AdController::ResetInterstitialTime() { currentTime_Interstitial = now(); }

// ---------------------------------------------------------------------------------------------
// Rewarded

bool AdController::IsRewardedAdAvailable() const {
    // With a close at second 100 and the default delay of 1, adverts are available again from 101
    // on. The time also starts at creation, so the same delay applies there.
    return rewardedVideoAd && rewardedVideoAd->isReady() && AdConstants::showRewardedAd() &&
           now() >= currentTime_Rewarded + AdConstants::AdDelayReward();
}

void AdController::ShowRewardedAd() {
    AdConstants::isShowingLPIntersititialReward() = false;
    AdConstants::sawRewarded() = false;
    if (IsRewardedAdAvailable()) {
        reportAdFormat(REWARDED);
        AdConstants::resumeFromAds() = true;
        rewardedVideoAd->show();
        return;
    }
    engine::log::info("-------- Rewarded Ad is not ready yet --------");
    rewardedFallback();
    // Prepares for a later request; loadFullScreen ignores the call when a rewarded load is
    // already running.
    LoadRewardedAd();
}

/// No rewarded advert to show: an interstitial stands in when the scene asks for one, else the
/// no-video outcome.
void AdController::rewardedFallback() {
    if (CallLpIntersititial || CallLpIntersititialAndAdmobIntersititial) {
        AdConstants::isShowingLPIntersititialReward() = true;
        ShowInterstitial(false);
    } else {
        NoAdAvailable();
    }
}

void AdController::rewardedDisplayFailed(const platform::AdError& error) {
    // Counts the failure here, because the successful load had reset the count: a first display
    // failure waits 2 seconds. The delay also means the advert object is not replaced while its
    // own callback is running.
    reloadLater(kRewarded, ++rewardedRetryAttempt);
    AdConstants::resumeFromAds() = false;
    engine::log::info("-------- Rewarded ad failed to display -------- ({})", error.message);
    // The player is still waiting for an outcome, so a failed display takes the same way out as
    // having no advert at all.
    rewardedFallback();
}

void AdController::rewardedClosed() {
    engine::log::info("-------- Rewarded ad dismissed --------");
    // Not a failure, just a fixed starting point: the next load comes after 2 seconds, and if that
    // fails the count becomes 2 and the wait 4 seconds. A successful load sets it back to 0.
    rewardedRetryAttempt = 1;
    reloadLater(kRewarded, rewardedRetryAttempt);  // two seconds
    AdConstants::resumeFromAds() = true;
    // Stamped before the outcome is raised, so a listener that asks for another rewarded advert at
    // once finds the delay already running.
    currentTime_Rewarded = now();
    DecideForReward();
}

// Each call raises one of two events, paid or unpaid. The flag is not cleared here; ShowRewardedAd
// does that when the next request begins.
void AdController::DecideForReward() {
    if (AdConstants::sawRewarded()) {
        engine::log::info("DecideForReward GaveReward");
        GaveReward();
    } else {
        engine::log::info("DecideForReward CancelReward");
        CancelReward();
    }
}

void AdController::GaveReward() {
    // Comes before the event, so a listener that requests a delay-gated interstitial straight
    // after the reward is held back for a full window.
    if (shouldResetIntersititialTimeOnReward) ResetInterstitialTime();
    engine::log::info("-------- Gave Reward --------");
    gaveRewardMethod.raise();
}

void AdController::CancelReward() {
    engine::log::info("-------- Reward Skipped --------");
    cancelRewardedAdMethod.raise();
}

void AdController::NoAdAvailable() {
    engine::log::info("-------- No Rewarded Ad Available --------");
    noRewardedVideoMethod.raise();
}

// ---------------------------------------------------------------------------------------------
// Second network

SecondAdNetwork* SecondAdNetwork::current() {
    engine::Component* c = current_.get();
    // SecondAdNetwork is not itself a component, so the reference is kept as the component and
    // cast across to the interface. That way a controller that has been destroyed reads as null
    // here.
    return c ? dynamic_cast<SecondAdNetwork*>(c) : nullptr;
}

void SecondAdNetwork::setCurrent(engine::Component& component) {
    // Checking here means the cast in current() succeeds for whatever is registered. A refused
    // component leaves the previous registration in place, and an accepted one replaces it.
    FAIL_IF(!dynamic_cast<SecondAdNetwork*>(&component),
            "a second-network controller must derive from SecondAdNetwork");
    current_ = &component;
}

}  // namespace game
