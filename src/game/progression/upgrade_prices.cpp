/*
 * Sells the fire-rate and fire-range upgrades through one shared path. Each tap packs its card's
 * keys, tag, event names and member pointers into an Upgrade and hands it to buyOrAsk, which
 * either requests a rewarded advert or calls buy. buy changes the live shooter, stores the new
 * cash, price and level, then redraws the labels and bars. SetPrices seeds the keys that the taps
 * read and sets the bars for the scene.
 */
#include "game/progression/upgrade_prices.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/cash_text.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/services/advert_requests.h"

namespace game {

using engine::Object;
using engine::Ref;

/// What differs between the two shop cards.
struct Priceshandler::Upgrade {
    std::string_view priceKey, levelKey, tag, askStem, buyStem;
    // Pointers to members name a field without an object, so buyOrAsk can apply them to this
    // handler and to whichever hub it finds at the tap.
    Ref<engine::Object> Priceshandler::*priceBar;
    Ref<engine::Object> Priceshandler::*freeBar;
    Ref<engine::Object> Hub::*tutorial;
    bool range;
};

namespace {

void show(const Ref<Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

void setText(const Ref<Label>& label, std::int32_t value) {
    if (label) setLabel(*label, fmt::format("{}", value));
}

void setPrice(const Ref<Label>& label, std::int32_t price) {
    if (label) setLabel(*label, cashText(price));
}

}  // namespace

void Priceshandler::SetPrices() {
    auto& p = engine::preferences(world());
    // The flag limits the seeding to the first run; without it each scene start would reset bought
    // levels and prices.
    if (p.getInt(prefs::ShopStarted) == 0) {
        p.setInt(prefs::ShopStarted, 1);
        p.setInt(prefs::FireRangeLevel, 1);
        p.setInt(prefs::FireRateLevel, 1);
        p.setInt(prefs::IncreaseFireRate, kShopFirstPrice);
        p.setInt(prefs::IncreaseFireRange, kShopFirstPrice);
    }
    setText(FireRateLevelText, p.getInt(prefs::FireRateLevel));
    setText(FireRangeLevelText, p.getInt(prefs::FireRangeLevel));
    setPrice(FireRatePriceText, p.getInt(prefs::IncreaseFireRate));
    setPrice(FireRangePriceText, p.getInt(prefs::IncreaseFireRange));
    std::int32_t cash = p.getInt(prefs::TotalCash);
    // Cash equal to the price counts as enough, matching the test in buyOrAsk: 500 cash at a price
    // of 500 shows the price bar.
    bool rangeShort = cash < p.getInt(prefs::IncreaseFireRange),
         rateShort = cash < p.getInt(prefs::IncreaseFireRate);
    show(RangeFreeBar, rangeShort);
    show(RangePriceBar, !rangeShort);
    show(FireRateFreeBar, rateShort);
    show(FireRatePriceBar, !rateShort);
}

void Priceshandler::OnClickFireRangeIncrease() {
    buyOrAsk({prefs::IncreaseFireRange, prefs::FireRangeLevel, rewards::FireRangeIncrease,
              "Rewarded_FireRangeIncrease_Home_Click_", "OnClick_FireRangeIncrease_Btn_purchasewithcurrency",
              &Priceshandler::RangePriceBar, &Priceshandler::RangeFreeBar, &Hub::Firerange_Btn_Tutorial,
              true});
}

void Priceshandler::OnClickFireRateIncrease() {
    buyOrAsk({prefs::IncreaseFireRate, prefs::FireRateLevel, rewards::FireRateIncrease,
              "Rewarded_FireRateIncrease_Home_Click_", "OnClick_FireRangeRate_Btn_PurchaseWithCurrency",
              &Priceshandler::FireRatePriceBar, &Priceshandler::FireRateFreeBar, &Hub::Firerate_Btn_Tutorial,
              false});
}

void Priceshandler::buyOrAsk(const Upgrade& u) {
    auto& p = engine::preferences(world());
    Hub* hub = Hub::Instance.get();
    std::int32_t cash = p.getInt(prefs::TotalCash), price = p.getInt(u.priceKey);
    // The tap decides from the store, not from the bar on show, so a price bar that is out of date
    // turns into the advert bar here.
    if (cash < price) {
        show(this->*u.priceBar, false);
        show(this->*u.freeBar, true);
        adverts::requestRewarded(u.tag, u.tag);
        // The upgrade pop-up's log line: both cards write it too, early levels only.
        if (int n = hub::levelNumber(); n <= 9) engine::log::debug("PopUpPannel_UpgradeBaseNumber_00{}", n);
        hub::sendPaddedEvent(u.askStem);
    } else {
        buy(u, cash, price, hub);
    }
    SoundManager::play(&SoundManager::NumAddsound);
    // Has to come after buy, which reads IsTutorial to size the fire-rate step. An advert request
    // ends the tutorial just as a purchase does.
    if (hub && hub->IsTutorial) {
        hub->IsTutorial = false;
        show(hub->*u.tutorial, false);
        hub->EnAble_Btns();
    }
}

void Priceshandler::buy(const Upgrade& u, std::int32_t cash, std::int32_t price, Hub* hub) {
    auto& p = engine::preferences(world());
    if (auto* shooter = shootController.get()) {
        // The conditional covers the whole `hub && hub->IsTutorial` test, so a missing hub gives
        // the 0.001 step.
        if (u.range)
            shooter->_attackRange += 2.0f;
        else
            shooter->_fireRate -= hub && hub->IsTutorial ? 0.1f : 0.001f;  // read before the tutorial ends
    }
    cash = number::subtract(cash, price);
    p.setInt(prefs::TotalCash, cash);
    if (hub) hub->RefreshCashText();
    // Prices run 500, 1,500, 2,500 and so on. The raised price is stored before the bar checks
    // below, which therefore compare the remaining cash with the next purchase: 1,800 less 500
    // leaves 1,300, short of 1,500.
    p.setInt(u.priceKey, number::add(price, kShopPriceStep));
    p.setInt(u.levelKey, number::add(p.getInt(u.levelKey), 1));
    setPrice(u.range ? FireRangePriceText : FireRatePriceText, p.getInt(u.priceKey));
    setText(u.range ? FireRangeLevelText : FireRateLevelText, p.getInt(u.levelKey));
    // Faces only switch to the advert here, never back: the next scene sets them afresh.
    if (cash < p.getInt(prefs::IncreaseFireRange)) show(RangePriceBar, false), show(RangeFreeBar, true);
    // Both cards are tested whichever one was bought, since they spend the same cash.
    if (cash < p.getInt(prefs::IncreaseFireRate)) show(FireRatePriceBar, false), show(FireRateFreeBar, true);
    // The player's own number upgrade draws on that cash too, so its bars may need to switch as
    // well.
    if (auto* player = NumberPlayer::Instance.get()) {
        if (cash < p.getInt(prefs::PlayerNumIncreasePrice))
            show(player->PriceBar, false), show(player->FreeBar, true);
        if (player->playersmokeparticle) player->playersmokeparticle->play();
        player->RotateNumber();
    }
    hub::sendLevelEvent(u.buyStem);
}

}  // namespace game
