/*
 * Groups decimal digits in threes, counted from the right.
 */
#include "game/common/cash_text.h"

namespace game {

std::string cashText(std::int64_t value) {
    bool negative = value < 0;
    // Unsigned negation also covers the most negative value, whose magnitude exceeds int64.
    std::uint64_t magnitude = negative ? 0 - std::uint64_t(value) : std::uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) text.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1250, i = 1 leaves three digits, giving "1,250".
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

}  // namespace game
