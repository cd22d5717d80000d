// AdController: the advert interface the game calls (dispatch by advert type and banner type),
// the banner's load, show and hide, and the rating prompt.

#include <iterator>
#include <optional>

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
    // Without a registered second network the request ends here without a log line or an outcome
    // for the caller.
    if (SecondAdNetwork* second = SecondAdNetwork::current()) second->showAd(type, false);
}

/// What a request of one advert type asks for: the mediation's step, the second network's type,
/// both or neither. The second network serves when there is no mediation step, or when
/// callOnlyAdmob sends it everything it has a type for.
struct AdController::AdRoute {
    // Null when the mediation has no step for the type; toSecondNetwork() then leaves the second
    // network as the one candidate.
    void (*show)(AdController&) = nullptr;
    // Empty when the second network has no show for the type; the request then stays with the
    // mediation even under callOnlyAdmob.
    std::optional<AdType> secondShow;
    void (*load)(AdController&) = nullptr;
    std::optional<AdType> secondLoad;  ///< the plain type: the second network maps it itself
};

// Looks the type up by its numeric value, so the rows must stand in the order of the AdType
// values. The tables are static, which keeps the returned reference valid after the call.
const AdController::AdRoute& AdController::routeOf(AdType type) {
    using A = AdController;
    // Lambdas without captures convert to the plain function pointers that AdRoute holds; the
    // controller reaches them as the argument.
    constexpr auto paced = [](A& a) { a.ShowInterstitial(true); };
    constexpr auto rewarded = [](A& a) { a.ShowRewardedAd(); };
    constexpr auto interstitial = [](A& a) { a.LoadInterstitial(); };
    // A step that only logs, yet it must not be null: a null load would count as "no mediation"
    // and send each REWARDED load to the second network, even with callOnlyAdmob off.
    constexpr auto loadsItself = [](A&) {
        engine::log::info("-------- Rewarded adverts load by themselves --------");
    };
    // An empty row, like kNone, makes the request do nothing. STATIC has a mediation step but no
    // second type, so it goes to the mediation whatever callOnlyAdmob says.
    static const AdRoute kNone,
        kRoutes[] = {
            /* STATIC */ {paced, {}, interstitial, {}},
            /* INTERSTITIAL */ {paced, INTERSTITIAL_ADMOB, interstitial, INTERSTITIAL},
            /* REWARDED */ {rewarded, REWARD_ADMOB, loadsItself, REWARDED},
            /* LP_INTERSTITIAL_REWARDED */ {},
            /* OPEN_AD */ {},
            /* SECOND_INTERSTITIAL */ {},
            /* INTERSTITIAL_ADMOB */ {nullptr, INTERSTITIAL_ADMOB, nullptr, INTERSTITIAL_ADMOB},
            /* REWARDED_INTERSTITIAL_ADMOB */ {nullptr, REWARDED_INTERSTITIAL_ADMOB, nullptr, {}},
            /* STATIC_ADMOB */ {nullptr, STATIC_ADMOB, nullptr, {}},
            /* REWARD_ADMOB */ {nullptr, REWARD_ADMOB, nullptr, {}},
        };
    // Ten rows for the values 0 to 9. This catches a missing or surplus row, but not two rows that
    // have changed places.
    static_assert(std::size(kRoutes) == REWARD_ADMOB + 1);
    // A value outside the table, such as a bad cast, gets the empty route instead of a read past
    // the array.
    return type >= 0 && type <= REWARD_ADMOB ? kRoutes[type] : kNone;
}

namespace {
// Decides for both ShowAd and LoadAd. INTERSTITIAL has both sides, so callOnlyAdmob chooses
// between them; INTERSTITIAL_ADMOB has no mediation step and gives true with the flag on or off.
bool toSecondNetwork(const std::optional<AdController::AdType>& second, bool hasMediation,
                     bool callOnlyAdmob) {
    return second && (callOnlyAdmob || !hasMediation);
}
}  // namespace

// Acts at once; the delayed overloads end here too, so the routing is decided in one place.
void AdController::ShowAd(AdType type) {
    const AdRoute& route = routeOf(type);
    if (toSecondNetwork(route.secondShow, route.show != nullptr, callOnlyAdmob))
        secondNetworkShow(*route.secondShow);
    else if (route.show)
        route.show(*this);
}

// The nullptr becomes an empty function, which delayedShow() skips.
void AdController::ShowAd(AdType type, float timeDelay) { ShowAd(type, nullptr, timeDelay); }

// Returns without waiting for the delay: the routine carries the request on, so the caller can't
// take the advert as shown when this returns.
void AdController::ShowAd(AdType type, std::function<void()> actionBeforeAd, float timeDelay) {
    startRoutine(delayedShow(type, std::move(actionBeforeAd), timeDelay));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the wait.
engine::Routine AdController::delayedShow(AdType type, std::function<void()> actionBeforeAd,
                                          float timeDelay) {
    // Runs before the wait, not right before the advert: with a timeDelay of 2 the advert is asked
    // for about two seconds after the action.
    if (actionBeforeAd) actionBeforeAd();
    co_await engine::seconds(timeDelay);
    // The route is chosen after the wait, so the value callOnlyAdmob has by then counts.
    ShowAd(type);
}

// Routed like ShowAd, but by the load half of the route. A type with neither load, such as
// STATIC_ADMOB, passes both branches and nothing happens.
void AdController::LoadAd(AdType type) {
    const AdRoute& route = routeOf(type);
    if (toSecondNetwork(route.secondLoad, route.load != nullptr, callOnlyAdmob)) {
        if (SecondAdNetwork* second = SecondAdNetwork::current()) second->loadAd(*route.secondLoad);
    } else if (route.load) {
        route.load(*this);
    }
}

// ---------------------------------------------------------------------------------------------
// Banner requests

AdController::BannerAdTypes AdController::routedBanner(BannerAdTypes type) const {
    // With only the second network on, the mediation banners are asked of it instead.
    if (callOnlyAdmob && (type == BANNER || type == ADAPTIVE)) return BANNER_ADMOB;
    if (callOnlyAdmob && type == Mrec) return MREC_ADMOB;
    // The second network's own types pass unchanged, whatever the flag.
    return type;
}

// One dispatch for show, hide and destroy: the caller hands in the member to run for each network.
// The second one is a virtual member, so the call through the pointer reaches the override of the
// registered network.
void AdController::bannerRequest(BannerAdTypes type, void (AdController::*mediation)(),
                                 void (SecondAdNetwork::*second)(BannerAdTypes)) {
    // The routed type replaces the argument, so the second network is handed its own type: under
    // callOnlyAdmob, ADAPTIVE arrives there as BANNER_ADMOB.
    switch (type = routedBanner(type)) {
        case BANNER:
        case ADAPTIVE:
            (this->*mediation)();
            break;
        case BANNER_ADMOB:
        case MREC_ADMOB:
        case ADAPTIVE_ADMOB:
            if (SecondAdNetwork* network = SecondAdNetwork::current()) (network->*second)(type);
            break;
        // Mrec gets here only with callOnlyAdmob off, since routedBanner() otherwise turns it into
        // MREC_ADMOB.
        case Mrec:
        case IDLE_NATIVE:
            break;
    }
}

void AdController::ShowBannerAd(BannerAdTypes type) {
    if (routedBanner(type) == Mrec) engine::log::info("-------- Mrec Banner show called--------");
    bannerRequest(type, &AdController::ShowBanner, &SecondAdNetwork::showBanner);
}

void AdController::HideBannerAd(BannerAdTypes type) {
    bannerRequest(type, &AdController::HideBanner, &SecondAdNetwork::hideBanner);
}

void AdController::DestroyBannerAd(BannerAdTypes type) {
    // The mediation banner is only ever hidden.
    bannerRequest(type, &AdController::HideBanner, &SecondAdNetwork::destroyBanner);
}

bool AdController::IsRewardedAdReadyToLoad() const {
    return AdConstants::showRewardedAd() && !isRewardedAdisbeingLoaded;
}
bool AdController::IsBannerAdAvailable() const {
    return AdConstants::showBannerAd() && !isBannerAdisbeingLoaded;
}
bool AdController::IsBannerAdReadyToLoad() const { return AdConstants::showBannerAd(); }

// ---------------------------------------------------------------------------------------------
// Banner flows

void AdController::ShowBanner() {
    engine::log::debug("-------- Banner show requested --------");
    // With no banner yet, a show request becomes a load. Whether the banner then appears is
    // settled by the flags LoadBanner() reads, not by this request.
    if (!bannerAd) {
        LoadBanner();
        return;
    }
    engine::log::info("-------- Showing banner ad --------");
    bannerAd->show();
    // Undoes the pause made by HideBanner(); without it a banner shown again would keep its old
    // advert.
    bannerAd->resumeAutoRefresh();
}

void AdController::HideBanner() {
    engine::log::info("-------- Hiding Banner ad --------");
    // The banner object is kept after hiding, so the next ShowBanner() brings it back without a
    // new load.
    if (!bannerAd) return;
    bannerAd->hide();
    bannerAd->pauseAutoRefresh();
}

void AdController::LoadBanner() {
    if (isBannerAdisbeingLoaded) {
        engine::log::info("-------- loading Banner ad --------");
        return;
    }
    // The loaded callback clears this flag, so a banner that has loaded once is not replaced by a
    // later call.
    if (!canLoadBanner) return;
    platform::AdService* ads = service();
    // Checked before the reset below, so a missing advert service doesn't cost the existing
    // banner.
    FAIL_NULL(ads);
    bannerAd.reset();
    platform::BannerConfig config;
    config.adaptive = isAdaptiveBanner;
    config.screenWidthPixels = int(world().input().screenWidth());
    config.position = bannerPosition;
    config.respectSafeArea = shouldBannerIgnoreNotchArea;
    // Either flag is enough. The first is used up by the first answer, loaded or failed; the
    // second is not changed here.
    config.displayOnLoad = showBannerOnIntialization || showBannerOnLoadSuccess;
    bannerAd = ads->createBanner(AdsIds::BannerAdUnitId(), config);
    // The callbacks must be in place before load(), or an early answer would find no listener.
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
        // Marks that a banner has loaded; loadFailed reads it and schedules no more retries from
        // then on.
        canDestoryBanner = false;
        isBannerAdisbeingLoaded = false;
        // The next run of failures starts again from the shortest count.
        bannerRetryAttempt = 0;
    };
    c.loadFailed = [this](const platform::AdError& e) {
        engine::log::info("-------- Banner ad failed to load with error code: {} --------", e.message);
        isBannerAdisbeingLoaded = false;
        // Counted before the delay is worked out, so the first failure passes 1 to
        // backoffSeconds(), the second 2.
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
    // Passes on the whole map of fetched values as text; DruvAnalysisManager calls this once its
    // own entries are updated.
    onFirebaseRemoteConfigSuccess.raise(values);
}

void AdController::PromptRateMenu(bool ratePopUp) {
    // The default of 1 lets a player with no stored value see the prompt; any other stored number
    // ends the call before the banner is touched.
    if (engine::preferences(world()).getInt(prefs::RateKey, 1) != 1) return;
    DestroyBannerAd(Mrec);
    if (InappReviewManager* review = iapInstance.get()) review->showRateMenu();
}

engine::Routine AdController::showingIOSRate(bool ratePopUp) { co_await engine::nextFrame(); }

}  // namespace game
