#pragma once
// The second advert network's controller: AdmobAdController owns the medium rectangle and answers
// the second-network branches of the advert interface (it shows no full-screen advert of its own:
// rewarded requests end in the no-video outcome). MrecAdsCaller is the hook that panels carry to
// show the rectangle while they are open. AdmobCollapsibleBannerManager is a banner manager that
// nothing calls and that does nothing.

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/common/singletons.h"
#include "game/services/ad_controller.h"
#include "platform/second_ad_network.h"

namespace game {

class AdmobAdController : public engine::Component, public SecondAdNetwork {
public:
    static inline engine::Ref<AdmobAdController> Instance;  ///< the newest controller

    bool isMrecBannerAdBeingRequested = false;
    platform::AdPosition mrec_banner_Position = platform::AdPosition::BottomLeft;

    // --- The advert interface's second-network branches ---
    void ShowBannerAd(AdController::BannerAdTypes type);
    void HideBannerAd(AdController::BannerAdTypes type);
    void DestroyBannerAd(AdController::BannerAdTypes type);
    void showAd(AdController::AdType ad, bool shouldUseAdBreak) override;
    void loadAd(AdController::AdType ad) override;
    void showBanner(AdController::BannerAdTypes type) override { ShowBannerAd(type); }
    void hideBanner(AdController::BannerAdTypes type) override { HideBannerAd(type); }
    void destroyBanner(AdController::BannerAdTypes type) override { DestroyBannerAd(type); }

    // --- Formats ---
    void showNativeBannerAd();
    void showRewardedAd();
    void showSimpleBannerAd() {}
    void RequestBannerAd() {}
    void DestroyAdmobBannerAd() {}
    void HideAdmobBannerAd();
    void showAdmobStaticAd() {}
    void showAdmobInterstitialAd() {}
    void showRewardedInterstitialAd() {}
    void LoadAd() {}
    bool IsAdmobBannerAvailable() const { return false; }
    bool isStaticAvaiable() const { return false; }
    bool isIntersitialAvaiable() const { return false; }
    bool isAdmobRWAdAvailable() const { return false; }
    bool isRWIntersititialAvaible() const { return false; }
    bool IsAdmobNativeBannerAvailable() const { return bool(mrecBannerView); }

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

private:
    void destroyMrec();
    std::unique_ptr<platform::SecondBannerView> mrecBannerView;
    engine::ListenerId readyListener_ = 0;
};

/// On a panel: shows the medium rectangle while the panel is open.
class MrecAdsCaller : public engine::Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

class AdmobCollapsibleBannerManager : public GenericSingletonClass<AdmobCollapsibleBannerManager> {
public:
    std::string adUnitId;
    AdmobCollapsibleBannerManager();
    void ShowBannerAd() {}
    void RequestBannerAd() {}
    void HideAdmobBannerAd() {}
    void DestroyAdmobBannerAd() {}
    bool IsAdmobBannerAvailable() const { return false; }
};

}  // namespace game
