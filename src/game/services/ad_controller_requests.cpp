// AdController: the advert interface the game calls (dispatch by advert type and banner type),
// the banner's load, show and hide, and the rating prompt.

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/services/ad_constants.h"
#include "game/services/ad_controller.h"
#include "game/services/inapp_review_manager.h"
#include "platform/clock.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// Full-screen requests

void AdController::secondNetworkShow(AdType type) {
    if (SecondAdNetwork* second = SecondAdNetwork::current()) second->showAd(type, false);
}

void AdController::ShowAd(AdType type) {
    switch (type) {
        case STATIC:
            ShowInterstitial(true);
            break;
        case INTERSTITIAL:
            if (callOnlyAdmob)
                secondNetworkShow(INTERSTITIAL_ADMOB);
            else
                ShowInterstitial(true);
            break;
        case REWARDED:
            if (callOnlyAdmob)
                secondNetworkShow(REWARD_ADMOB);
            else
                ShowRewardedAd();
            break;
        case INTERSTITIAL_ADMOB:
        case REWARDED_INTERSTITIAL_ADMOB:
        case STATIC_ADMOB:
        case REWARD_ADMOB:
            secondNetworkShow(type);
            break;
        case LP_INTERSTITIAL_REWARDED:
        case OPEN_AD:
        case SECOND_INTERSTITIAL:
            break;  // requests of these types do nothing
    }
}

void AdController::ShowAd(AdType type, float timeDelay) { ShowAd(type, nullptr, timeDelay); }

void AdController::ShowAd(AdType type, std::function<void()> actionBeforeAd, float timeDelay) {
    startRoutine(delayedShow(type, std::move(actionBeforeAd), timeDelay));
}

engine::Routine AdController::delayedShow(AdType type, std::function<void()> actionBeforeAd,
                                          float timeDelay) {
    if (actionBeforeAd) actionBeforeAd();
    co_await engine::seconds(timeDelay);
    ShowAd(type);
}

void AdController::LoadAd(AdType type) {
    SecondAdNetwork* second = SecondAdNetwork::current();
    switch (type) {
        case STATIC:
            LoadInterstitial();
            break;
        case INTERSTITIAL:
            if (!callOnlyAdmob)
                LoadInterstitial();
            else if (second)
                second->loadAd(INTERSTITIAL);
            break;
        case REWARDED:
            if (!callOnlyAdmob)
                engine::log::info("-------- Rewarded adverts load by themselves --------");
            else if (second)
                second->loadAd(REWARDED);
            break;
        case INTERSTITIAL_ADMOB:
            if (second) second->loadAd(type);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Banner requests

AdController::BannerAdTypes AdController::routedBanner(BannerAdTypes type) const {
    // With only the second network on, the mediation banners are asked of it instead.
    if (callOnlyAdmob && (type == BANNER || type == ADAPTIVE)) return BANNER_ADMOB;
    if (callOnlyAdmob && type == Mrec) return MREC_ADMOB;
    return type;
}

void AdController::ShowBannerAd(BannerAdTypes type) {
    SecondAdNetwork* second = SecondAdNetwork::current();
    type = routedBanner(type);
    switch (type) {
        case BANNER:
        case ADAPTIVE:
            ShowBanner();
            break;
        case Mrec:
            engine::log::info("-------- Mrec Banner show called--------");
            break;
        case BANNER_ADMOB:
        case MREC_ADMOB:
        case ADAPTIVE_ADMOB:
            if (second) second->showBanner(type);
            break;
        case IDLE_NATIVE:
            break;
    }
}

void AdController::HideBannerAd(BannerAdTypes type) {
    SecondAdNetwork* second = SecondAdNetwork::current();
    type = routedBanner(type);
    switch (type) {
        case BANNER:
        case ADAPTIVE:
            HideBanner();
            break;
        case BANNER_ADMOB:
        case MREC_ADMOB:
        case ADAPTIVE_ADMOB:
            if (second) second->hideBanner(type);
            break;
        case Mrec:
        case IDLE_NATIVE:
            break;
    }
}

void AdController::DestroyBannerAd(BannerAdTypes type) {
    SecondAdNetwork* second = SecondAdNetwork::current();
    type = routedBanner(type);
    switch (type) {
        case BANNER:
        case ADAPTIVE:
            HideBanner();
            break;  // the mediation banner is only ever hidden
        case BANNER_ADMOB:
        case MREC_ADMOB:
        case ADAPTIVE_ADMOB:
            if (second) second->destroyBanner(type);
            break;
        case Mrec:
        case IDLE_NATIVE:
            break;
    }
}

bool AdController::IsRewardedAdReadyToLoad() const {
    return AdConstants::showRewardedAd() && !isRewardedAdisbeingLoaded;
}
bool AdController::IsBannerAdAvailable() const {
    return AdConstants::showBannerAd() && !isBannerAdisbeingLoaded;
}
bool AdController::IsBannerAdReadyToLoad() const { return AdConstants::showBannerAd(); }

platform::BannerPosition AdController::bannerPositionOf(int position) {
    if (position < TopLeft || position > BottomRight) return platform::BannerPosition::BottomCenter;
    return platform::BannerPosition(position);
}

// ---------------------------------------------------------------------------------------------
// Banner flows

void AdController::ShowBanner() {
    engine::log::debug("-------- Banner show requested --------");
    if (!bannerAd) {
        LoadBanner();
        return;
    }
    engine::log::info("-------- Showing banner ad --------");
    bannerAd->show();
    bannerAd->resumeAutoRefresh();
}

void AdController::HideBanner() {
    engine::log::info("-------- Hiding Banner ad --------");
    if (!bannerAd) return;
    bannerAd->hide();
    bannerAd->pauseAutoRefresh();
}

void AdController::LoadBanner() {
    if (isBannerAdisbeingLoaded) {
        engine::log::info("-------- loading Banner ad --------");
        return;
    }
    if (!canLoadBanner) return;
    platform::AdService* ads = service();
    FAIL_NULL(ads);
    bannerAd.reset();
    platform::BannerConfig config;
    config.adaptive = isAdaptiveBanner;
    config.screenWidthPixels = int(world().input().screenWidth());
    config.position = bannerPositionOf(bannerPosition);
    config.respectSafeArea = shouldBannerIgnoreNotchArea;
    config.displayOnLoad = showBannerOnIntialization || showBannerOnLoadSuccess;
    bannerAd = ads->createBanner(AdsIds::BannerAdUnitId(), config);
    subscribeBanner();
    bannerAd->load();
    isBannerAdisbeingLoaded = true;
}

void AdController::subscribeBanner() {
    platform::BannerAd::Callbacks c;
    c.loaded = [this] {
        canLoadBanner = false;
        engine::log::info("-------- Banner ad Loaded ");
        if (showBannerOnIntialization) {
            bannerAd->show();
            showBannerOnIntialization = false;
        }
        reportBannerFormat(isAdaptiveBanner ? ADAPTIVE : BANNER);
        canDestoryBanner = false;
        isBannerAdisbeingLoaded = false;
        bannerRetryAttempt = 0;
    };
    c.loadFailed = [this](const platform::AdError& e) {
        engine::log::info("-------- Banner ad failed to load with error code: {} --------", e.message);
        isBannerAdisbeingLoaded = false;
        ++bannerRetryAttempt;
        // Only a banner that never loaded is retried; a loaded one refreshes by itself.
        if (canDestoryBanner) invoke(METHOD(LoadBanner), backoffSeconds(bannerRetryAttempt));
        showBannerOnIntialization = false;
    };
    c.displayed = [] { engine::log::debug("-------- Banner displayed --------"); };
    c.displayFailed = [](const platform::AdError& e) {
        engine::log::debug("-------- Banner display failed: {}", e.message);
    };
    c.collapsed = [] { engine::log::debug("-------- Banner collapsed --------"); };
    c.expanded = [] { engine::log::debug("-------- Banner expanded --------"); };
    c.clicked = [] {};
    c.leftApplication = [] {};
    bannerAd->setCallbacks(std::move(c));
}

// ---------------------------------------------------------------------------------------------
// Remote configuration and the rating prompt

void AdController::OnFirebaseCompleteFetching(const FirebaseRemoteConfig& values) {
    onFirebaseRemoteConfigSuccess.raise(values);
}

void AdController::PromptRateMenu(bool ratePopUp) {
    if (engine::preferences(world()).getInt(prefs::RateKey, 1) != 1) return;
    DestroyBannerAd(Mrec);
    if (InappReviewManager* review = iapInstance.get()) review->showRateMenu();
}

engine::Routine AdController::showingIOSRate(bool ratePopUp) { co_await engine::nextFrame(); }

}  // namespace game
