// The compact number form: tiers, divisors and both written forms, with the values the game pins.

#include "game/common/compact_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace game::test {
namespace {

struct FormatCase {
    std::int32_t n;
    const char* glyphs;  ///< the glyph form without its suffix
    int suffix;          ///< suffix template, -1 for none
    const char* text;
};

const FormatCase kCases[] = {
    {0, "0", -1, "0"},
    {-5, "-5", -1, "-5"},
    {9'999, "9999", -1, "9999"},
    {10'000, "10", 11, "10.0K"},
    {12'345, "12.3", 11, "12.3K"},
    {12'250, "12.2", 11, "12.2K"},  // an exact tie rounds to the even tenth
    {99'950, "99.9", 11, "99.9K"},  // 99.95 as a 32-bit float lies below the tie
    {99'999, "100", 11, "100.0K"},
    {999'999, "1000", 11, "1000.0K"},
    {1'000'000, "100", 12, "100.0M"},  // the M tier divides by 10,000
    {1'234'567, "123.5", 12, "123.5M"},
    {9'999'999, "1000", 12, "1000.0M"},
    {10'000'000, "10000000", -1, "10000000"},  // the one large value written in full
    {10'000'001, "100", 13, "100.0B"},         // the B tier divides by 100,000
    {12'345'678, "123.5", 13, "123.5B"},
    {std::numeric_limits<std::int32_t>::max(), "21474.8", 13, "21474.8B"},
};

TEST(CompactNumberFormat, TiersAndBothForms) {
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CompactNumberFormat::glyphText(c.n), c.glyphs);
        EXPECT_EQ(CompactNumberFormat::tierOf(c.n).suffixGlyph, c.suffix);
        EXPECT_EQ(CompactNumberFormat::text(c.n), c.text);
    }
}

}  // namespace
}  // namespace game::test
