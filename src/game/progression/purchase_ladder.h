#pragma once
// The purchase ladder that both merge boards sell by, and the buy button's shared flow.
//
// A board counts its purchases; every band of ten places a larger value and raises the price by a
// larger step. The counter, the price and the first-purchase flag live in the preference store
// under the board's own keys (LadderKeys), so the two boards never move each other's ladder.
// Data flows: the board's click -> buyWithCash -> preference store (counter, cash, price, slot key)
// -> the board's slot and labels. Cash sums saturate (game/common/game_number.h).
//
// What stays with each board: its tutorial purchase, which face rule it applies after a purchase,
// and how a slot stores and shows a value (LadderBoard's callbacks).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game::ladder {

/// One band: purchase counters firstCounter..lastCounter place `value` and raise the price by
/// `rise` after paying it. Band 1 also takes every counter below 1.
struct Band {
    int firstCounter, lastCounter;
    std::int32_t value;  ///< what the new block holds
    std::int32_t rise;   ///< cash added to the price after the purchase
};

inline constexpr std::array<Band, 21> kBands{{
    {1, 10, 1, 10},           {11, 20, 2, 20},           {21, 30, 4, 30},
    {31, 40, 8, 45},          {41, 50, 16, 60},          {51, 60, 32, 75},
    {61, 70, 64, 90},         {71, 80, 128, 115},        {81, 90, 256, 140},
    {91, 100, 512, 170},      {101, 110, 1024, 200},     {111, 120, 2048, 240},
    {121, 130, 4096, 280},    {131, 140, 8000, 350},     {141, 150, 16000, 500},
    {151, 160, 32000, 1000},  {161, 170, 64000, 2000},   {171, 180, 128000, 4000},
    {181, 190, 256000, 8000}, {191, 200, 512000, 16000}, {201, 210, 1000000, 32000},
}};

inline constexpr std::int32_t kStartPrice = 10;  ///< cash
inline constexpr int kLastCounter = 210;         ///< above it nothing more can be bought

/// The band of purchase counter `p`; none above 210.
std::optional<Band> bandFor(int p);

/// The preference keys of one board's ladder.
struct LadderKeys {
    std::string_view counter;     ///< purchases made, read before each purchase
    std::string_view price;       ///< cash, the current price
    std::string_view firstClick;  ///< 0 until the tutorial purchase
    std::string_view rewardTag;   ///< Constants::WatchVideo() of the advert path
};

/// When a click buys with cash.
enum class CashRule {
    PriceBelowCash,   ///< flat-tile board: "TotalCash" greater than the price
    PriceWithinCash,  ///< 3D board: "TotalCash" at least the price
};
bool canBuy(CashRule rule, std::int32_t cash, std::int32_t price);

/// What one board lends the buy flow for a click.
struct LadderBoard {
    const LadderKeys& keys;
    CashRule rule;
    std::int32_t& price;         ///< the board's PurchaseNumPrice
    Label* priceText = nullptr;  ///< the board's PurchaseNumPrice_Txt; optional
    std::function<std::optional<std::size_t>()> firstEmptySlot;             ///< lowest list position with 0
    std::function<void(std::size_t slot, std::int32_t value)> placeInSlot;  ///< key, value, look
    std::function<void()> setFaces;  ///< the board's after-purchase face rule
};

enum class ClickResult {
    Advert,         ///< cash short: a rewarded advert was asked for
    Placed,         ///< one block bought
    NothingPlaced,  ///< board full or ladder exhausted: only reported
};

/// A buy click after the tutorial purchase: the cash test, then one placement or the report.
ClickResult buyWithCash(engine::World& world, LadderBoard& board);
/// The reward payout: the current price is added to the cash; nothing is placed.
void payReward(engine::World& world, LadderBoard& board);
/// At the board's first frame: a price of 0 becomes the start price; the field and label follow.
void setUpPrice(engine::World& world, const LadderKeys& keys, std::int32_t& price, Label* priceText);
/// `price` and its label from the price key.
void readPrice(engine::World& world, const LadderKeys& keys, std::int32_t& price, Label* priceText);
/// "TotalCash" goes down by `price` (saturating) and the hub's cash label is refreshed.
void spendCash(engine::World& world, std::int32_t price);

/// Shows exactly one face of a buy button: the cash face or the advert face.
void showFace(const engine::Ref<engine::Object>& cashFace, const engine::Ref<engine::Object>& advertFace,
              bool cash);

}  // namespace game::ladder
