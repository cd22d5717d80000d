/*
 * Thin free functions that put any needed reward mark in place and then pass the request to the
 * advert controller. The mark has to come first, since the request itself carries only the advert
 * type.
 */
#include "game/services/advert_requests.h"

#include <string>

#include "engine/core/log.h"
#include "game/common/reward_tag.h"
#include "game/services/ad_controller.h"
#include "game/services/handle_ad_with_delay.h"

namespace game::adverts {
namespace {

/// The advert controller, or null with a line naming who asked.
AdController* controller(std::string_view what, std::string_view from) {
    // Looked up at each request, so no pointer outlives a controller that has gone.
    AdController* ads = AdController::instance.get();
    if (!ads) engine::log::info("no advert controller: {} for {} skipped", what, from);
    return ads;
}

}  // namespace

void requestRewarded(std::string_view tag, std::string_view from) {
    Constants::WatchVideo() = std::string(tag);
    if (AdController* ads = controller("rewarded advert", from)) ads->ShowAd(AdController::REWARDED);
}

bool rewardedReady() {
    AdController* ads = AdController::instance.get();
    // No controller counts as not ready, without a log line.
    return ads && ads->IsRewardedAdAvailable();
}

// The flag is set after the clearing, which would otherwise wipe it; exactly one reward flag is
// then up.
void requestRewardedByFlag(bool RewardFlags::*flag, std::string_view from) {
    clearRewardFlags();
    Constants::WatchVideo().clear();
    rewardFlags().*flag = true;
    if (AdController* ads = controller("rewarded advert", from)) ads->ShowAd(AdController::REWARDED);
}

void requestInterstitial(std::string_view from) {
    if (AdController* ads = controller("interstitial", from)) ads->ShowAd(AdController::INTERSTITIAL);
}

void showAdaptiveBanner(std::string_view from) {
    if (AdController* ads = controller("adaptive banner", from)) ads->ShowBannerAd(AdController::ADAPTIVE);
}

void restartIdleTimer() {
    // Looked up anew each time, like the controller.
    if (HandleAdWithDelay* timer = HandleAdWithDelay::Instance.get())
        timer->StartShowingAd();
    else
        engine::log::debug("no idle advert timer to restart");
}

}  // namespace game::adverts
