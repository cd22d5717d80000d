#pragma once
// Two debugging components of the advert code. TestingAds is a panel of buttons that fire every
// advert request of the interface and mirrors the latest log line on screen; PluginCallbacksTest
// listens to every outcome event of the advert controller and logs it.
//
// Debug builds only: the mirror shows unit identifiers and the buttons bypass the game's pacing,
// so in a release build TestingAds switches itself off and listens to nothing, and the scene that
// carries them is not built.

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/common/ui_types.h"
#include "game/services/ad_controller.h"

namespace game {

class TestingAds : public engine::Component {
public:
    static constexpr std::string_view kRule = "======================================";
    engine::Ref<Label> debugText;  ///< where the latest log line is shown

    void showBannerad() { banner(&AdController::ShowBannerAd, AdController::BANNER); }
    void hideBannerad() { banner(&AdController::HideBannerAd, AdController::BANNER); }
    void showMrecBannerad() { banner(&AdController::ShowBannerAd, AdController::Mrec); }
    void hideMrecBannerad() { banner(&AdController::HideBannerAd, AdController::Mrec); }
    void showAdmobBannerad() { banner(&AdController::ShowBannerAd, AdController::BANNER_ADMOB); }
    void hideAdmobBannerad() { banner(&AdController::HideBannerAd, AdController::BANNER_ADMOB); }
    void showMrecAdmobBannerad() { banner(&AdController::ShowBannerAd, AdController::MREC_ADMOB); }
    void hideMrecAdmobBannerad() { banner(&AdController::HideBannerAd, AdController::MREC_ADMOB); }
    void showIntersititial() { show(AdController::INTERSTITIAL); }
    void showRewarded() { show(AdController::REWARDED); }
    void showIntersititialAdmob() { show(AdController::INTERSTITIAL_ADMOB); }
    void showRewardedAdmob() { show(AdController::REWARD_ADMOB); }
    void showStaticAdmob() { show(AdController::STATIC_ADMOB); }
    void showRewardedIntersititialAdmob() { show(AdController::REWARDED_INTERSTITIAL_ADMOB); }
    void CheckAndShowRewardedAd();

    /// Whether the mirror may run in this build.
    static constexpr bool allowed() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    struct Mirror;
    void banner(void (AdController::*op)(AdController::BannerAdTypes), AdController::BannerAdTypes type);
    void show(AdController::AdType type);
    int logHook_ = 0;
    std::shared_ptr<Mirror> mirror_;
};

class PluginCallbacksTest : public engine::Component {
public:
    static inline engine::Ref<PluginCallbacksTest> instance;  ///< first one wins
    /// `instance`, or null with an error in the log.
    static PluginCallbacksTest* Instance();

    std::string dummyRemoteKey;
    int dummyDefaultRemoteValue = 0;

    void EarnedReward();
    void CancelRewardedAd();
    void NoRewardedVideo();
    void promptReviewDialog();
    void OnRemoteDataFetched(const AdController::FirebaseRemoteConfig& values);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool duplicate_ = false;
    engine::ListenerId listeners_[5] = {};
};

}  // namespace game
