// The Japanese numerals of the numeral family, by their one literal rule (every non-zero digit
// with its place name, "零" for a zero in the tens or thousands place), and the one text form of
// the runner's income multiplier.

#include "game/runner/numeral_styles.h"

#include <gtest/gtest.h>

#include "game/runner/runner_upgrades.h"

namespace game {
namespace {

TEST(JapaneseNumerals, EachNumberByTheTable) {
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {0, "零"},
        {7, "七"},
        {10, "一十"},
        {11, "一十一"},
        {20, "二十"},
        {101, "一百零一"},
        {110, "一百一十"},
        {305, "三百零五"},
        {1000, "一千零"},
        {1001, "一千零一"},
        {1021, "一千二十一"},
        {2010, "二千一十"},
        {9999, "九千九百九十九"},
        {10000, "Out of range"},
        {-1, "Out of range"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JapaneseNumericConverter::ConvertToJapaneseNumeric(c.number), c.text) << c.number;
}

TEST(IncomeText, AtMostSevenSignificantDigitsAndNoTrailingZeros) {
    float income = 1.0f;
    EXPECT_EQ(incomeText(income), "1");
    const char* steps[] = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2"};
    for (const char* want : steps) {
        income += 0.1f;  // as the store adds it, purchase by purchase
        EXPECT_EQ(incomeText(income), want);
    }
    EXPECT_EQ(incomeText(12.345678f), "12.34568");
}

}  // namespace
}  // namespace game
