#pragma once
// How every caller asks for an advert: the modes, the merge boards and the hub. Each request goes
// to the advert controller (AdController::ShowAd, ShowBannerAd); without one it is only logged,
// naming who asked: no advert shows and no no-video event is raised, and a rewarded request has
// stored its reward tag all the same. The idle timer's restart goes to HandleAdWithDelay, and is
// skipped without one.

#include <string_view>

#include "game/common/reward_flags.h"

namespace game::adverts {

/// Stores the reward tag (Constants::WatchVideo()), then asks for a rewarded advert.
void requestRewarded(std::string_view tag, std::string_view from);
/// True when there is an advert controller and it has a rewarded advert ready.
bool rewardedReady();
/// For the buttons that pay by a flag: clears every reward flag and the reward tag (so no stale
/// tag pays instead), sets `flag`, then asks for a rewarded advert.
void requestRewardedByFlag(bool RewardFlags::*flag, std::string_view from);
/// AdController::ShowAd with AdType INTERSTITIAL; `from` names the caller for the log.
void requestInterstitial(std::string_view from);
/// AdController::ShowBannerAd with BannerAdTypes ADAPTIVE.
void showAdaptiveBanner(std::string_view from);
/// HandleAdWithDelay::StartShowingAd: the idle advert count-down starts again.
void restartIdleTimer();

}  // namespace game::adverts
