/*
 * Checks that 32-bit game arithmetic stops at kMin or kMax when the true result lies outside the
 * range, and stays exact inside it.
 */
#include "game/common/game_number.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using game::number::kMax;
using game::number::kMin;

struct Case {
    const char* what;
    std::int32_t got, want;
};

// Doubling 1 << 30 gives 2^31, one more than a 32-bit int holds, so kMax is expected. The
// magnitude of kMin has the same problem, as its positive twin does not exist.
TEST(GameNumber, SumsAndProductsClampInsteadOfWrapping) {
    const Case cases[] = {
        {"plain sum", game::number::add(1200, 34), 1234},
        {"sum past the top", game::number::add(kMax, 1), kMax},
        {"sum of two large", game::number::add(2'000'000'000, 2'000'000'000), kMax},
        {"sum past the bottom", game::number::add(kMin, -1), kMin},
        {"difference past the bottom", game::number::subtract(kMin + 5, 10), kMin},
        {"difference past the top", game::number::subtract(kMax, -1), kMax},
        {"plain product", game::number::multiply(-25, 4), -100},
        {"doubling past the top", game::number::multiply(1 << 30, 2), kMax},
        {"product of the extremes", game::number::multiply(kMin, kMin), kMax},
        {"negative product past the bottom", game::number::multiply(kMin, 2), kMin},
        {"magnitude of a negative", game::number::absolute(-250), 250},
        {"magnitude of the most negative", game::number::absolute(kMin), kMax},
        {"saturate a wide value", game::number::saturate(std::int64_t(1) << 40), kMax},
    };
    // The row's label goes into the failure message, since the two numbers alone would not tell
    // which operation failed.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

}  // namespace
