// Cash as the player reads it: commas between thousands, at every length and at the extremes.

#include "game/common/cash_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace game::test {
namespace {

TEST(CashText, CommasBetweenThousands) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1'000, "1,000"},
        {1'250, "1,250"},
        {64'000, "64,000"},
        {100'000, "100,000"},
        {1'234'567, "1,234,567"},
        {std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
        {-1'250, "-1,250"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(cashText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace game::test
