/*
 * Checks a resizable list of bits through its set entries, which a helper gathers in the order
 * forEachSet visits them. Sizes and indices sit around multiples of 64, where an entry moves into
 * the next word.
 */
#include "engine/core/bit_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::vector<size_t> on(const BitList& bits) {
    std::vector<size_t> out;
    bits.forEachSet([&](size_t i) { out.push_back(i); });
    return out;
}

TEST(BitList, NewEntriesTakeTheValueGiven) {
    for (size_t n : {0u, 1u, 63u, 64u, 65u, 200u}) {
        BitList off, all;
        off.resize(n, false);
        all.resize(n, true);
        EXPECT_TRUE(on(off).empty()) << n;
        EXPECT_EQ(on(all).size(), n) << n;
        // With no entries the list is empty, and back() on an empty vector is undefined.
        if (n) {
            EXPECT_EQ(on(all).back(), n - 1) << n;
        }
    }
}

TEST(BitList, SetEntriesAreVisitedInOrderAcrossWords) {
    BitList bits;
    bits.resize(130, false);
    for (size_t i : {129u, 0u, 64u, 63u}) bits.set(i, true);
    EXPECT_EQ(on(bits), (std::vector<size_t>{0, 63, 64, 129}));
    bits.set(63, false);
    EXPECT_FALSE(bits.test(63));
    EXPECT_TRUE(bits.test(64));
    EXPECT_EQ(on(bits), (std::vector<size_t>{0, 64, 129}));
}

TEST(BitList, ShrinkingThenGrowingForgetsTheEntriesCutOff) {
    BitList bits;
    bits.resize(100, true);
    // The value applies to new entries only, so shrinking ignores it.
    bits.resize(70, true);
    bits.resize(100, false);  // 70..99 are new: off, whatever they were before
    EXPECT_EQ(on(bits).size(), 70u);
    EXPECT_EQ(on(bits).back(), 69u);
    bits.resize(130, true);  // growing within a word and past it
    // 0..69 are still on and 100..129 are new, 70 + 30 = 100, while 70..99 stay off.
    EXPECT_EQ(on(bits).size(), 100u);
    EXPECT_TRUE(bits.test(100));
    EXPECT_FALSE(bits.test(99));
}

// All ten entries share one word, so a walk over a copy of that word would still visit 5.
TEST(BitList, ChangesMadeDuringAWalkAreSeenAheadOfIt) {
    BitList bits;
    bits.resize(10, true);
    std::vector<size_t> seen;
    bits.forEachSet([&](size_t i) {
        seen.push_back(i);
        if (i == 2) bits.set(5, false);  // ahead: not visited
        if (i == 3) bits.set(1, false);  // behind: already visited
        // Clearing the current entry must not disturb the walk; with 5 cleared earlier, this
        // leaves nothing on.
        bits.set(i, false);
    });
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
    EXPECT_TRUE(on(bits).empty());
}

}  // namespace
}  // namespace engine
