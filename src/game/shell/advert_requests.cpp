#include "game/shell/advert_requests.h"

#include "engine/core/log.h"

namespace game::adverts {

void requestInterstitial(std::string_view from) {
    engine::log::info("no advert controller: interstitial for {} skipped", from);
}

void requestRewarded(std::string_view from) {
    engine::log::info("no advert controller: rewarded advert for {} skipped", from);
}

void showAdaptiveBanner(std::string_view from) {
    engine::log::info("no advert controller: adaptive banner for {} skipped", from);
}

}  // namespace game::adverts
