/*
 * Serves the second network's side of the advert interface, where the medium rectangle is the one
 * format that is really requested. AdController reaches it through SecondAdNetwork::current(), and
 * the panel hook goes through AdController as well. The rectangle's view and its request flag
 * change together: a show creates the view and sets the flag, and the answer or a destroy clears
 * it.
 */
#include "game/services/admob_ad_controller.h"

#include "engine/core/log.h"
#include "game/services/ad_constants.h"
#include "game/services/analytics_manager.h"
#include "game/services/google_app_tracking.h"
#include "game/services/odee_manager.h"

namespace game {

// setCurrent() makes this the network that AdController's second-network branches find; until then
// they drop their requests.
void AdmobAdController::onCreate() {
    Instance = this;
    setCurrent(*this);
}

void AdmobAdController::onFirstFrame() {
    readyListener_ = AdmobInitlizationManager::admobSdkInitializationAddition.subscribe([this] { LoadAd(); });
}

// The listener captures this, so it has to be removed before the component goes.
void AdmobAdController::onDestroy() {
    AdmobInitlizationManager::admobSdkInitializationAddition.unsubscribe(readyListener_);
    readyListener_ = 0;
    mrecBannerView.reset();
}

void AdmobAdController::ShowBannerAd(AdController::BannerAdTypes type) {
    if (type == AdController::MREC_ADMOB)
        showNativeBannerAd();
    else if (type == AdController::BANNER_ADMOB || type == AdController::ADAPTIVE_ADMOB)
        engine::log::error("BANNER_ADMOB NO ENABLED");
}

// Hiding destroys the rectangle, so the next show makes a new request; the mediation's banner, in
// contrast, is kept when hidden.
void AdmobAdController::HideBannerAd(AdController::BannerAdTypes type) { DestroyBannerAd(type); }

void AdmobAdController::DestroyBannerAd(AdController::BannerAdTypes type) {
    if (type == AdController::MREC_ADMOB)
        destroyMrec();
    else if (type == AdController::BANNER_ADMOB || type == AdController::ADAPTIVE_ADMOB)
        engine::log::error("BANNER_ADMOB NO ENABLED");
}

void AdmobAdController::destroyMrec() {
    // A request in flight dies with its view: its answer never comes.
    mrecBannerView.reset();
    // Left set, the flag would make showNativeBannerAd() refuse each later request.
    isMrecBannerAdBeingRequested = false;
}

// Rewarded types report NoAdAvailable() so that whoever waits for a reward gets an outcome; the
// others only leave a log line.
void AdmobAdController::showAd(AdController::AdType ad, bool) {
    switch (ad) {
        case AdController::OPEN_AD:
        case AdController::INTERSTITIAL_ADMOB:
        case AdController::STATIC_ADMOB:
            engine::log::info("Ad not enable");
            break;
        case AdController::REWARDED_INTERSTITIAL_ADMOB:
        case AdController::REWARD_ADMOB:
            if (AdController* controller = AdController::instance.get()) controller->NoAdAvailable();
            engine::log::info("Ad not enable");
            break;
        default:
            break;
    }
}

void AdmobAdController::loadAd(AdController::AdType ad) {
    switch (ad) {
        case AdController::OPEN_AD:
        case AdController::INTERSTITIAL_ADMOB:
        case AdController::STATIC_ADMOB:
        case AdController::REWARDED_INTERSTITIAL_ADMOB:
        case AdController::REWARD_ADMOB:
            engine::log::info("Ad not enable");
            break;
        // The plain types INTERSTITIAL and REWARDED, which AdController::LoadAd passes on, end
        // here.
        default:
            break;
    }
}

void AdmobAdController::showRewardedAd() {
    if (AdController* controller = AdController::instance.get()) controller->NoAdAvailable();
}

void AdmobAdController::HideAdmobBannerAd() { engine::log::info("Hide second-network banner"); }

void AdmobAdController::showNativeBannerAd() {
    // A view exists from the request on, so this also covers a rectangle still loading: it is
    // shown again rather than requested twice.
    if (mrecBannerView) {
        mrecBannerView->show();
        return;
    }
    std::string unit = AdsIds::MrecAdUnitIdAdmob();
    if (unit.empty() || isMrecBannerAdBeingRequested || !AdConstants::showNativeBannerAd()) return;
    platform::SecondAdService* network = platform::SecondAdService::of(world());
    FAIL_NULL(network);
    destroyMrec();
    engine::log::info("Requesting a medium rectangle");
    mrecBannerView = network->createBannerView(unit, mrec_banner_Position);
    platform::SecondBannerView::Callbacks callbacks;
    callbacks.loaded = [this] {
        if (DruvAnalysisManager* analytics = DruvAnalysisManager::Instance.get())
            analytics->AdAnalysis(AdController::MREC_ADMOB);
        engine::log::info("Medium rectangle loaded");
        isMrecBannerAdBeingRequested = false;
    };
    // Clearing both the flag and the view lets the next show request start afresh; nothing retries
    // by itself.
    callbacks.loadFailed = [this](const platform::SecondAdError& error) {
        engine::log::info("Medium rectangle failed to load: {}", error.message);
        isMrecBannerAdBeingRequested = false;
        mrecBannerView.reset();  // the callback's own view: nothing of it runs after this
    };
    callbacks.fullScreenOpened = [] {
        if (DruvAnalysisManager* analytics = DruvAnalysisManager::Instance.get())
            analytics->AdAnalysis(AdController::Mrec);
        engine::log::info("Medium rectangle opened its content");
    };
    callbacks.paid = [this](const platform::AdValue& value) {
        DruvAnalysisManager* analytics = DruvAnalysisManager::Instance.get();
        // The response details are read from the view, so a payment reported after the view has
        // gone is not counted.
        if (!analytics || !mrecBannerView) return;
        platform::ResponseInfo info = mrecBannerView->responseInfo();
        // The text is also part of the preference key that holds this format's running revenue;
        // changing it would start a new sum. The pointers are read during the call only.
        analytics->PaidAdAnalytics("MREC_ADMOB", &info, &value);
    };
    mrecBannerView->setCallbacks(std::move(callbacks));
    // Set before load(), so an answer that comes during the call clears the flag and isn't
    // overwritten.
    isMrecBannerAdBeingRequested = true;
    mrecBannerView->load();
}

void MrecAdsCaller::onEnable() {
    // The audio icon comes with the rectangle, by the remote settings' level; the panel's close
    // leaves it.
    showAudioIconWhenAllowed(world());
    // MREC_ADMOB passes the controller's routing unchanged, so callOnlyAdmob has no effect on
    // panels.
    if (AdController* controller = AdController::instance.get())
        controller->ShowBannerAd(AdController::MREC_ADMOB);
}

// Each opening of the panel thus asks for a new rectangle.
void MrecAdsCaller::onDisable() {
    if (AdController* controller = AdController::instance.get())
        controller->DestroyBannerAd(AdController::MREC_ADMOB);
}

AdmobCollapsibleBannerManager::AdmobCollapsibleBannerManager() {
    adUnitId = AdsIds::CollapsibleBannerUnitIdAdmob();  // nothing requests it
}

}  // namespace game
