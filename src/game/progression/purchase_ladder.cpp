/*
 * Runs the sale of number blocks for whichever board lends its keys, price field and callbacks. A
 * click tests the cash, then finds the band and an empty slot, and only then changes the counter,
 * cash and price; short cash leads to an advert request instead. The price lives both in the store
 * and in the board's field, and readPrice brings the field and label back in line after the key
 * changes.
 */
#include "game/progression/purchase_ladder.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/cash_text.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/progression/board_support.h"
#include "game/services/advert_requests.h"

namespace game::ladder {

std::optional<Band> bandFor(int p) {
    if (p > kLastCounter) return std::nullopt;
    // The first band whose end reaches the counter wins, so kBands must stay in ascending order.
    // Counter 10 gives value 1, counter 11 gives value 2, and 0 falls into the first band.
    for (const Band& band : kBands)
        if (p <= band.lastCounter) return band;
    return std::nullopt;
}

bool canBuy(CashRule rule, std::int32_t cash, std::int32_t price) {
    // The rules differ only when cash equals price: with 10 cash and a price of 10, PriceBelowCash
    // refuses and PriceWithinCash buys.
    return rule == CashRule::PriceBelowCash ? cash > price : cash >= price;
}

void readPrice(engine::World& world, const LadderKeys& keys, std::int32_t& price, Label* priceText) {
    price = engine::preferences(world).getInt(keys.price);
    if (priceText) setLabel(*priceText, cashText(price));
}

void setUpPrice(engine::World& world, const LadderKeys& keys, std::int32_t& price, Label* priceText) {
    auto& prefs = engine::preferences(world);
    // An absent key reads as 0, so 0 means "not set yet"; a price already raised by purchases is
    // kept.
    if (prefs.getInt(keys.price) == 0) prefs.setInt(keys.price, kStartPrice);
    readPrice(world, keys, price, priceText);
}

void spendCash(engine::World& world, std::int32_t price) {
    auto& prefs = engine::preferences(world);
    // There is no cash test here; callers must have settled that the price can be paid.
    prefs.setInt(prefs::TotalCash, number::subtract(prefs.getInt(prefs::TotalCash), price));
    hub::refreshCashText();
}

namespace {

/// Cash short: the same button plays a rewarded advert that pays the price.
void askForAdvert(const LadderBoard& board) {
    adverts::requestRewarded(board.keys.rewardTag, "merge board");
    hub::sendEvent("ClickOn_Rewarded_PlaceNumber");
    adverts::restartIdleTimer();
}

/// Pays for one block and puts it in `slot`, in the order the board's labels expect.
void place(engine::World& world, LadderBoard& board, const Band& band, std::size_t slot) {
    auto& prefs = engine::preferences(world);
    prefs.setInt(board.keys.counter, number::add(prefs.getInt(board.keys.counter), 1));
    // The old price must be spent before readPrice replaces it, since board.price refers to the
    // board's own field. With counter 1, cash 25 and price 10, this leaves counter 2, cash 15 and
    // price 20.
    spendCash(world, board.price);
    prefs.setInt(board.keys.price, number::add(prefs.getInt(board.keys.price), band.rise));
    readPrice(world, board.keys, board.price, board.priceText);
    board.placeInSlot(slot, band.value);
    board.setFaces();
}

}  // namespace

ClickResult buyWithCash(engine::World& world, LadderBoard& board) {
    auto& prefs = engine::preferences(world);
    if (!canBuy(board.rule, prefs.getInt(prefs::TotalCash), board.price)) {
        askForAdvert(board);
        return ClickResult::Advert;
    }
    SoundManager::play(&SoundManager::NumAddsound);
    // A full board or an exhausted ladder takes no cash; the click is only reported.
    if (auto band = bandFor(prefs.getInt(board.keys.counter))) {
        // Both lookups come before any write, so a click that finds no band or no slot leaves the
        // store unchanged.
        if (auto slot = board.firstEmptySlot()) {
            place(world, board, *band, *slot);
            return ClickResult::Placed;
        }
    }
    hub::sendEvent("ClickOn_Purchase_PlaceNumber");
    adverts::restartIdleTimer();
    return ClickResult::NothingPlaced;
}

void payReward(engine::World& world, LadderBoard& board) {
    auto& prefs = engine::preferences(world);
    // The reward equals the current price, and neither the counter nor the price moves, so the
    // block still has to be bought with another click.
    prefs.setInt(prefs::TotalCash, number::add(prefs.getInt(prefs::TotalCash), board.price));
    hub::refreshCashText();
    board.setFaces();
}

void showFace(const engine::Ref<engine::Object>& cashFace, const engine::Ref<engine::Object>& advertFace,
              bool cash) {
    setShown(cashFace, cash);
    setShown(advertFace, !cash);
}

}  // namespace game::ladder
