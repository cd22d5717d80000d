#pragma once
// AdController: the one component that drives the advert mediation service. It starts the
// service, loads and shows the interstitial, the rewarded advert and the banner, retries failed
// loads with a growing delay, keeps interstitials apart, decides at the close of a rewarded advert
// whether it paid, and forwards every paid impression to the cloud analytics manager.
//
// Requests come in through ShowAd, ShowBannerAd, HideBannerAd, DestroyBannerAd and
// IsRewardedAdAvailable on `instance`; outcomes go out through the static events below. The
// service (platform::AdService, found in the world) answers in later frames; its callbacks run the
// flows here. The controller's object persists across scene loads, so one controller serves the
// process; a later one destroys its own object.
//
// Pacing is measured on the monotonic clock (platform::MonotonicClock), in seconds: setting the
// device's date back cannot hold adverts up.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/services/inapp_review_manager.h"
#include "platform/adverts.h"

namespace game {

class SecondAdNetwork;

class AdController : public engine::Component {
public:
    enum AdType : int {
        STATIC = 0,
        INTERSTITIAL = 1,
        REWARDED = 2,
        LP_INTERSTITIAL_REWARDED = 3,
        OPEN_AD = 4,
        SECOND_INTERSTITIAL = 5,
        INTERSTITIAL_ADMOB = 6,
        REWARDED_INTERSTITIAL_ADMOB = 7,
        STATIC_ADMOB = 8,
        REWARD_ADMOB = 9
    };
    enum BannerAdTypes : int {
        BANNER = 0,
        ADAPTIVE = 1,
        Mrec = 2,
        IDLE_NATIVE = 3,
        BANNER_ADMOB = 4,
        MREC_ADMOB = 5,
        ADAPTIVE_ADMOB = 6
    };
    // --- Static events: outcomes for the game ---
    using rewardedVideoWatched = std::function<void()>;
    using FirebaseRemoteConfig = std::map<std::string, std::string>;
    static inline engine::Event<> gaveRewardMethod;        ///< a rewarded advert (or its stand-in) paid
    static inline engine::Event<> cancelRewardedAdMethod;  ///< a rewarded advert closed unpaid
    static inline engine::Event<> noRewardedVideoMethod;   ///< no rewarded advert could be shown
    static inline engine::Event<> reviewDialogMethod;      ///< nothing raises it
    static inline engine::Event<const FirebaseRemoteConfig&> onFirebaseRemoteConfigSuccess;
    // Declared for listeners; nothing raises them.
    static inline engine::Event<> bannerLoadingFailedMethod, bannerLoadingSuccessfulMethod,
        rewardedAdLoadMethod, rewardedAdLoadFailedMethod, rewardedAdShowingMethod,
        rewardedAdShowingFailedMethod;
    static inline engine::Event<bool> updateGameSoundMethod;  ///< soundStatus

    static inline engine::Ref<AdController> instance;  ///< first one wins
    /// `instance`, or null with an error in the log.
    static AdController* Instance();

    // --- Designer switches (scene values; these are a new component's) ---
    bool callOnlyAdmob = false;  ///< send interstitial, rewarded and banner requests to the second network
    bool isAdaptiveBanner = false;
    bool shouldBannerIgnoreNotchArea = false;  ///< passed as the banner's respect-safe-area
    bool showBannerOnIntialization = false;
    bool showBannerOnLoadSuccess = false;
    platform::BannerPosition bannerPosition = platform::BannerPosition::TopCenter;
    bool callAdmobIntersititialOnFail = false;
    bool shouldResetIntersititialTimeOnReward = false;
    bool CallLpIntersititial = false;  ///< no rewarded advert: an interstitial stands in, and pays
    bool CallLpIntersititialAndAdmobIntersititial = false;  ///< the same
    bool dontDestroyOnLoad = true;

    // --- State ---
    bool canDestoryBanner = true;  ///< a failed banner load is retried while true
    int bannerRetryAttempt = 0;
    bool isBannerAdisbeingLoaded = false;
    bool canLoadBanner = true;  ///< false once a banner has loaded: none is ever made again
    bool isInterstitialAdisbeingLoaded = false;
    int interstitialRetryAttempt = 0;
    bool isRewardedAdisbeingLoaded = false;
    int rewardedRetryAttempt = 0;
    engine::Ref<InappReviewManager> iapInstance;
    double currentTime_Interstitial = 0;  ///< monotonic seconds: start of the pacing window
    double currentTime_Rewarded = 0;      ///< monotonic seconds: the last rewarded close

    // --- Requests (the game's advert interface) ---
    void ShowAd(AdType type);
    /// After `timeDelay` seconds of game time; `actionBeforeAd` runs first, at once.
    void ShowAd(AdType type, float timeDelay);
    void ShowAd(AdType type, std::function<void()> actionBeforeAd, float timeDelay);
    void LoadAd(AdType type);
    void ShowBannerAd(BannerAdTypes type);
    void HideBannerAd(BannerAdTypes type);
    void DestroyBannerAd(BannerAdTypes type);
    bool IsRewardedAdAvailable() const;
    bool IsRewardedAdReadyToLoad() const;
    bool IsBannerAdAvailable() const;
    bool IsBannerAdReadyToLoad() const;
    bool IsMrecBannerAdAvailable() const { return false; }
    void resetRewardedAdisbeingLoaded() { isRewardedAdisbeingLoaded = false; }
    void NoAdAvailable();
    void OnFirebaseCompleteFetching(const FirebaseRemoteConfig& values);
    void PromptRateMenu(bool ratePopUp);
    engine::Routine showingIOSRate(bool ratePopUp);

    // --- Flows ---
    void StartAdController();
    void ShowInterstitial(bool shouldUseAdDelay);
    void ShowRewardedAd();
    void ShowBanner();
    void HideBanner();
    void DecideForReward();
    void GaveReward();
    void CancelReward();
    void ResetInterstitialTime();
    void InitializePaidAdEvent();

    // --- Reading (tests, tools) ---
    static constexpr float kStartRetrySeconds = 10;
    /// Seconds before retry number n: 2 to the power min(6, n).
    static float backoffSeconds(int failures);
    bool hasInterstitial() const { return bool(interstitialAd); }
    bool hasRewarded() const { return bool(rewardedVideoAd); }
    bool hasBanner() const { return bool(bannerAd); }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    struct FullScreenFormat;
    struct AdRoute;
    static const FullScreenFormat kInterstitial, kRewarded;
    static const AdRoute& routeOf(AdType type);

    void LoadInterstitial() { loadFullScreen(kInterstitial); }
    void LoadRewardedAd() { loadFullScreen(kRewarded); }
    void LoadBanner();
    void loadFullScreen(const FullScreenFormat& format);
    platform::FullScreenAd::Callbacks fullScreenCallbacks(const FullScreenFormat& format);
    /// A load of the format again after the backoff for `failures`.
    void reloadLater(const FullScreenFormat& format, int failures);

    platform::AdService* service() const;
    double now() const;
    void secondNetworkShow(AdType type);
    void reportAdFormat(AdType type);
    void reportBannerFormat(BannerAdTypes type);
    /// Routes a banner request: the mediation banner, the second network's, or nothing.
    void bannerRequest(BannerAdTypes type, void (AdController::*mediation)(),
                       void (SecondAdNetwork::*second)(BannerAdTypes));
    BannerAdTypes routedBanner(BannerAdTypes type) const;
    void forwardImpression(const platform::ImpressionData& data);
    void sendPrivacyMetaData(platform::AdService& ads, bool consentGiven);
    void subscribeBanner();
    void interstitialClosed();
    void interstitialDisplayFailed(const platform::AdError& error);
    /// No interstitial to show: a stand-in for a rewarded advert ends unpaid, else the second
    /// network may be asked for one.
    void interstitialMissed();
    void rewardedDisplayFailed(const platform::AdError& error);
    void rewardedClosed();
    void rewardedFallback();
    engine::Routine delayedShow(AdType type, std::function<void()> actionBeforeAd, float timeDelay);

    std::unique_ptr<platform::FullScreenAd> interstitialAd;
    std::unique_ptr<platform::FullScreenAd> rewardedVideoAd;
    std::unique_ptr<platform::BannerAd> bannerAd;
    engine::ListenerId startListener_ = 0, startFailListener_ = 0, impressionListener_ = 0;
    bool startHandlersRegistered_ = false;
    platform::AdService* subscribedService_ = nullptr;
};

/// The second ad network's controller, as the mediation controller reaches it. That controller
/// registers itself (setCurrent) at creation; while none is alive, second-network requests do
/// nothing.
class SecondAdNetwork {
public:
    virtual ~SecondAdNetwork() = default;
    virtual void showAd(AdController::AdType type, bool flag) = 0;
    virtual void loadAd(AdController::AdType type) = 0;
    virtual void showBanner(AdController::BannerAdTypes type) = 0;
    virtual void hideBanner(AdController::BannerAdTypes type) = 0;
    virtual void destroyBanner(AdController::BannerAdTypes type) = 0;

    /// The live registered controller, or null.
    static SecondAdNetwork* current();
    /// `component` must derive from SecondAdNetwork too.
    static void setCurrent(engine::Component& component);

private:
    static inline engine::Ref<engine::Component> current_;
};

}  // namespace game
