#include "game/common/compact_number.h"

#include <charconv>
#include <system_error>

namespace game {

namespace {
constexpr std::int32_t kPlainExactly = 10'000'000;  ///< the one large value written in full

/// One decimal, correctly rounded from the float's exact value (a tie goes to the even tenth).
/// to_chars never consults the locale, so the point is always '.'.
std::string oneDecimal(float value) {
    char buffer[48];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string whole(std::int32_t n) {
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, end);
}
}  // namespace

CompactNumberFormat::TierRule CompactNumberFormat::tierOf(std::int32_t n) {
    if (n < 10'000 || n == kPlainExactly) return {};
    if (n <= 999'999) return {Tier::Thousands, 1'000, 11, 'K'};
    if (n <= 9'999'999) return {Tier::Millions, 10'000, 12, 'M'};
    return {Tier::Billions, 100'000, 13, 'B'};
}

float CompactNumberFormat::quotient(std::int32_t n) {
    return static_cast<float>(n) / static_cast<float>(tierOf(n).divisor);
}

std::string CompactNumberFormat::glyphText(std::int32_t n) {
    if (tierOf(n).tier == Tier::Plain) return whole(n);
    std::string s = oneDecimal(quotient(n));
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

std::string CompactNumberFormat::text(std::int32_t n) {
    TierRule rule = tierOf(n);
    if (rule.tier == Tier::Plain) return whole(n);
    return oneDecimal(quotient(n)) + rule.letter;
}

}  // namespace game
