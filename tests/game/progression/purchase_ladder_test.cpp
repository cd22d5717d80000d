// The purchase ladder: its bands, the worked prices of a whole climb through the shared buy flow,
// and each board's cash test.

#include "game/progression/purchase_ladder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"

namespace {

using game::ladder::CashRule;

// One counter and the band it falls in: the value a purchase places and the amount the price then
// rises by. Both are empty where the ladder has no band.
struct BandCase {
    int counter;
    std::optional<int> value, rise;
};

TEST(PurchaseLadder, BandsByPurchaseCounter) {
    // Bands are ten counters wide, starting at 1, 11, 21 and so on. The rows probe the first
    // counter of each band and several last ones; zero and negative counters share the first band,
    // and 210 is the last counter that sells anything.
    const BandCase cases[] = {
        {-3, 1, 10},
        {0, 1, 10},
        {1, 1, 10},
        {10, 1, 10},
        {11, 2, 20},
        {20, 2, 20},
        {21, 4, 30},
        {31, 8, 45},
        {41, 16, 60},
        {51, 32, 75},
        {61, 64, 90},
        {71, 128, 115},
        {81, 256, 140},
        {91, 512, 170},
        {100, 512, 170},
        {101, 1024, 200},
        {111, 2048, 240},
        {121, 4096, 280},
        {130, 4096, 280},
        {131, 8000, 350},
        {141, 16000, 500},
        {151, 32000, 1000},
        {161, 64000, 2000},
        {171, 128000, 4000},
        {181, 256000, 8000},
        {191, 512000, 16000},
        {201, 1000000, 32000},
        {210, 1000000, 32000},
        {211, std::nullopt, std::nullopt},
        {100000, std::nullopt, std::nullopt},
    };
    for (const BandCase& c : cases) {
        auto band = game::ladder::bandFor(c.counter);
        // Must stop the test on a mismatch, since the lines below dereference both optionals.
        ASSERT_EQ(band.has_value(), c.value.has_value()) << "counter " << c.counter;
        if (!band) continue;
        EXPECT_EQ(band->value, *c.value) << "counter " << c.counter;
        EXPECT_EQ(band->rise, *c.rise) << "counter " << c.counter;
    }
}

TEST(PurchaseLadder, CashTestsDifferByBoard) {
    struct Case {
        CashRule rule;
        int cash, price;
        bool buys;
    };
    // The rules part only where cash equals price: 10 against 10 fails the strict test and passes
    // the inclusive one, which also lets a price of 0 through with no cash.
    const Case cases[] = {
        {CashRule::PriceBelowCash, 11, 10, true},  {CashRule::PriceBelowCash, 10, 10, false},
        {CashRule::PriceBelowCash, 9, 10, false},  {CashRule::PriceBelowCash, -5, 10, false},
        {CashRule::PriceWithinCash, 11, 10, true}, {CashRule::PriceWithinCash, 10, 10, true},
        {CashRule::PriceWithinCash, 9, 10, false}, {CashRule::PriceWithinCash, 0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::ladder::canBuy(c.rule, c.cash, c.price), c.buys)
            << "rule " << int(c.rule) << " cash " << c.cash << " price " << c.price;
}

/// A board of endless empty slots over an in-memory store, climbing the ladder with plenty of cash.
struct Climb {
    // Members initialise in this order: prefs is taken from the world, and the board refers to
    // price and keys, so those come before it. The board's callbacks capture this, so a Climb must
    // stay where it was built; a copy's board would still act on the original.
    engine::World world;
    engine::Preferences& prefs = engine::preferences(world);
    std::int32_t price = 0;
    std::vector<std::int32_t> placed;
    bool full = false;
    game::ladder::LadderKeys keys{"Counter", "Price", "First", "Tag"};
    game::ladder::LadderBoard board{
        .keys = keys,
        .rule = CashRule::PriceWithinCash,
        .price = price,
        .firstEmptySlot = [this]() -> std::optional<std::size_t> {
            if (full) return std::nullopt;
            // Slots fill in order and never run out, so the next empty one is the count placed so
            // far.
            return placed.size();
        },
        .placeInSlot =
            [this](std::size_t slot, std::int32_t v) {
                // The buy flow must place into the very slot it was just offered.
                EXPECT_EQ(slot, placed.size());
                placed.push_back(v);
            },
        .setFaces = [] {},
    };

    Climb() {
        game::ladder::setUpPrice(world, keys, price, nullptr);
        prefs.setInt(keys.counter, 2);  // as the tutorial purchase leaves it
        // Fits in 32 bits and outlasts the climb: even 209 purchases at the closing price of
        // 653,250 would take only about 137 million.
        prefs.setInt(game::prefs::TotalCash, 2'000'000'000);
    }
    /// One click; the price it cost and the value it placed (none when nothing was placed).
    std::pair<int, std::optional<int>> buy() {
        // The price is read before the click, because a purchase raises it.
        int before = prefs.getInt(game::prefs::TotalCash), cost = price;
        std::size_t n = placed.size();
        game::ladder::buyWithCash(world, board);
        // Checked on every click: the cash falls by the old price if a value was placed, and
        // otherwise not at all.
        EXPECT_EQ(before - prefs.getInt(game::prefs::TotalCash), placed.size() > n ? cost : 0);
        if (placed.size() == n) return {0, std::nullopt};
        return {cost, placed.back()};
    }
};

TEST(PurchaseLadder, WorkedPricesFromTheTutorialToTheLastPurchase) {
    Climb climb;
    EXPECT_EQ(climb.price, 10);  // the start price
    for (int p = 2; p <= 10; ++p) {
        auto [cost, value] = climb.buy();
        // Each purchase in the first band adds 10, so purchase 2 costs 10, purchase 3 costs 20 and
        // purchase 10 costs 90.
        EXPECT_EQ(cost, 10 * (p - 1)) << "p " << p;
        EXPECT_EQ(value, 1) << "p " << p;
    }
    EXPECT_EQ(climb.price, 100);
    auto [cost11, value11] = climb.buy();
    EXPECT_EQ(cost11, 100);
    EXPECT_EQ(value11, 2);
    // The rise comes from the band of the purchase just made: number 11 is in the second band, so
    // 100 + 20 = 120.
    EXPECT_EQ(climb.price, 120);
    // Purchase 21 follows nine more rises of 20 from 120, giving 300. The tenth band ends at
    // 7,550, the cost of purchase 101.
    std::map<int, std::pair<int, int>> worked{{21, {300, 4}}, {101, {7550, 1024}}, {210, {621250, 1000000}}};
    for (int p = 12; p <= 210; ++p) {
        auto [cost, value] = climb.buy();
        if (auto it = worked.find(p); it != worked.end()) {
            EXPECT_EQ(cost, it->second.first) << "p " << p;
            EXPECT_EQ(value, it->second.second) << "p " << p;
        }
    }
    // The last purchase cost 621,250 and still added its band's 32,000, although no further
    // purchase can use the new price.
    EXPECT_EQ(climb.price, 653250);
    EXPECT_EQ(climb.prefs.getInt("Price"), 653250);
    EXPECT_EQ(climb.prefs.getInt("Counter"), 211);

    // The ladder is exhausted: a click with cash takes nothing and places nothing.
    auto [cost, value] = climb.buy();
    EXPECT_EQ(cost, 0);
    EXPECT_FALSE(value.has_value());
    EXPECT_EQ(climb.prefs.getInt("Counter"), 211);
    EXPECT_EQ(climb.price, 653250);
}

TEST(PurchaseLadder, AFullBoardTakesNoCashAndLeavesTheLadderWhereItWas) {
    Climb climb;
    // Cash is plentiful and the counter is within the ladder, so the missing slot is the only
    // thing that can stop this purchase.
    climb.full = true;
    auto [cost, value] = climb.buy();
    EXPECT_FALSE(value.has_value());
    EXPECT_EQ(climb.prefs.getInt("Counter"), 2);
    EXPECT_EQ(climb.prefs.getInt("Price"), 10);
}

}  // namespace
