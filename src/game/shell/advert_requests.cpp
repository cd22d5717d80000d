/*
 * Passes the shell's advert requests on to the advert controller. Each request looks the
 * controller up afresh through one helper, which logs the kind of advert and the caller when there
 * is none; the request then ends there, so callers need no check of their own.
 */
#include "game/shell/advert_requests.h"

#include "engine/core/log.h"
#include "game/services/ad_controller.h"

namespace game::adverts {
namespace {

/// The advert controller, or null with a line naming who asked.
AdController* controller(std::string_view what, std::string_view from) {
    AdController* ads = AdController::instance.get();
    if (!ads) engine::log::info("no advert controller: {} for {} skipped", what, from);
    return ads;
}

}  // namespace

void requestInterstitial(std::string_view from) {
    if (AdController* ads = controller("interstitial", from)) ads->ShowAd(AdController::INTERSTITIAL);
}

void requestRewarded(std::string_view from) {
    if (AdController* ads = controller("rewarded advert", from)) ads->ShowAd(AdController::REWARDED);
}

void showAdaptiveBanner(std::string_view from) {
    if (AdController* ads = controller("adaptive banner", from)) ads->ShowBannerAd(AdController::ADAPTIVE);
}

}  // namespace game::adverts
