// NumberPlayer's home buttons: the +1 on the base number (bought with cash at a price that
// doubles, or granted by a rewarded advert when the cash is short), the base number's doubling
// and the fire rate's doubling (rewarded adverts), and the labels and price faces they refresh.
// The purchase keeps the tutorial's first step: its first tap ends the tutorial.

#include <fmt/format.h>

#include "engine/storage/preferences_service.h"
#include "game/common/cash_text.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/run/player/number_player.h"
#include "game/services/advert_requests.h"

namespace game {

void NumberPlayer::refreshHomeLabels() {
    auto& prefs = engine::preferences(world());
    if (PlayerValueText) setLabel(*PlayerValueText, fmt::format("{}", prefs.getInt(prefs::PlayerNumber)));
    if (PlayerNumPriceText)
        setLabel(*PlayerNumPriceText, cashText(prefs.getInt(prefs::PlayerNumIncreasePrice)));
}

void NumberPlayer::showPriceFaces(bool affordable) {
    setShown(PriceBar, affordable);
    setShown(FreeBar, !affordable);
}

void NumberPlayer::OnClickNumberIncrease() {
    auto& prefs = engine::preferences(world());
    std::int32_t cash = prefs.getInt(prefs::TotalCash);
    std::int32_t price = prefs.getInt(prefs::PlayerNumIncreasePrice);
    if (cash < price) {
        showPriceFaces(false);
        adverts::requestRewarded(rewards::PlayerNumIncrease, "OnClickNumberIncrease");
        hub::sendPaddedEvent("Rewarded_BaseNumberIncrease_Home_Click_");
    } else {
        payForNumberIncrease(cash, price);
    }
    SoundManager::play(&SoundManager::NumAddsound);
    endTutorial();
}

void NumberPlayer::payForNumberIncrease(std::int32_t cash, std::int32_t price) {
    auto& prefs = engine::preferences(world());
    cash = number::subtract(cash, price);
    std::int32_t nextPrice = number::multiply(price, 2);  // stops at the largest value, never wraps
    prefs.setInt(prefs::TotalCash, cash);
    prefs.setInt(prefs::PlayerNumIncreasePrice, nextPrice);
    if (Hub* hub = Hub::Instance.get()) hub->RefreshCashText();
    prefs.setInt(prefs::PlayerNumber, number::add(prefs.getInt(prefs::PlayerNumber), 1));
    AddNum(number::add(number, 1));
    gainFeedback();
    refreshHomeLabels();
    // What the cash left can no longer buy shows its advert face.
    if (cash < nextPrice) showPriceFaces(false);
    if (cash < prefs.getInt(prefs::IncreaseFireRange)) {
        setShown(Prices.RangePriceBar, false);
        setShown(Prices.RangeFreeBar, true);
    }
    if (cash < prefs.getInt(prefs::IncreaseFireRate)) {
        setShown(Prices.FireRatePriceBar, false);
        setShown(Prices.FireRateFreeBar, true);
    }
    hub::sendLevelEvent("OnClick_NumberIncrease_Btn_PurchaseWithCurrency");
}

void NumberPlayer::endTutorial() {
    Hub* hub = Hub::Instance.get();
    if (!hub || !hub->IsTutorial) return;
    hub->IsTutorial = false;
    setShown(hub->BaseNum_Btn_Tutorial, false);
    hub->EnAble_Btns();
}

void NumberPlayer::OnClick2Xnumber() {
    adverts::requestRewarded(rewards::BaseNumber2X, "OnClick2Xnumber");
    hub::sendPaddedEvent("Rewarded_BaseNumber_2X_Click_");
}

void NumberPlayer::OnClickFireRaetRew() {
    adverts::requestRewarded(rewards::FireRate2X, "OnClickFireRaetRew");
    hub::sendPaddedEvent("Rewarded_FireRate_2X_Click_");
}

}  // namespace game
