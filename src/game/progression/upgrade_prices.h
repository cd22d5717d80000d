#pragma once
// The shop's fire-rate and fire-range upgrades on the home screen. Each buys its upgrade with cash
// at a price that starts at 500 and rises by 1,000 per purchase, counts a level per purchase, and
// asks for a rewarded advert instead when the cash is short (the reward is paid by the hub's
// dispatch).
//
// State lives in the preference store ("IncreaseFireRange", "IncreaseFireRate", "FireRangeLevel",
// "FireRateLevel", "StartGame", "TotalCash"); a purchase changes the live shooter of this scene
// only, so it strengthens the next run. Content builds the cards and fills the fields; the taps
// -> the keys and the shooter -> the labels and faces named here.

#include <cstdint>
#include <string_view>

#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game {

class Hub;
class PlayerShootController;

inline constexpr std::int32_t kShopFirstPrice = 500, kShopPriceStep = 1000;  ///< cash

class Priceshandler : public engine::Component {
public:
    engine::Ref<PlayerShootController> shootController;
    engine::Ref<Label> FireRangeLevelText, FireRateLevelText, FireRangePriceText, FireRatePriceText;
    engine::Ref<engine::Object> RangePriceBar, RangeFreeBar, FireRatePriceBar, FireRateFreeBar;

    /// Seeds the shop on its first run, then refreshes levels, prices and faces.
    void SetPrices();
    void OnClickFireRangeIncrease();
    void OnClickFireRateIncrease();

protected:
    void onFirstFrame() override { invoke(METHOD(SetPrices), 0.2f); }

private:
    struct Upgrade;
    void buyOrAsk(const Upgrade& u);
    void buy(const Upgrade& u, std::int32_t cash, std::int32_t price, Hub* hub);
};

}  // namespace game
