#pragma once
// The shell's advert requests, in one seam. The advert controller (AdController::ShowAd and
// ShowBannerAd) is not part of the game yet: until it is, each request logs that no advert
// controller exists and the caller goes on, as the rules ask of a missing controller. The advert
// controller's issue puts the real calls here; the callers do not change.

#include <string_view>

namespace game::adverts {

/// AdController::ShowAd with AdType INTERSTITIAL; `from` names the caller for the log.
void requestInterstitial(std::string_view from);
/// AdController::ShowAd with AdType REWARDED; the reward tag is stored by the caller first.
void requestRewarded(std::string_view from);
/// AdController::ShowBannerAd with BannerAdTypes ADAPTIVE.
void showAdaptiveBanner(std::string_view from);

}  // namespace game::adverts
