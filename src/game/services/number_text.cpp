/*
 * Converts between text and numbers without consulting the locale. Doubles go through from_chars
 * and fmt; money goes through scaled(), which shifts a string of decimal digits into whole
 * micro-units with integer arithmetic and reports overflow as no value. Both routes into
 * micro-units, from text and from a float, first reduce their input to digits and a power of ten.
 */
#include "game/services/number_text.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace game::numbers {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// True for empty text, which lets parseMicros accept "5." and ".5"; it must therefore reject a
// lone point itself.
bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

/// `digits` (only digits) times 10^shift; digits that fall below the units are rounded half up.
std::optional<int64_t> scaled(std::string_view digits, int shift) {
    int size = int(digits.size());
    // "7.5" arrives as "75" with shift 5: keep is 7, and zeros fill up to 7500000. "0.0000015"
    // arrives as "00000015" with shift -1: keep is 7, the value is 1, and the dropped 5 rounds it
    // to 2.
    int keep = size + shift;  // leading digits that stand at the units or above
    int64_t value = 0;
    for (int i = 0; i < keep; ++i) {
        int digit = i < size ? digits[std::size_t(i)] - '0' : 0;
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    // A negative keep means the number is below a tenth of a unit, so it stays 0.
    if (keep >= 0 && keep < size && digits[std::size_t(keep)] >= '5' &&
        __builtin_add_overflow(value, 1, &value))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parseInvariant(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without error at the first character it cannot use, so "1,5" would read as
    // 1 if the end were not compared. It also accepts "inf" and "nan", hence isfinite.
    if (text.empty() || error != std::errc() || at != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double readInvariant(std::string_view text) { return parseInvariant(text).value_or(0.0); }

std::string invariantText(double value) { return fmt::format("{}", value); }

std::optional<int64_t> parseMicros(std::string_view text) {
    text = trimmed(text);
    bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction)) return std::nullopt;
    std::string digits = std::string(whole) + std::string(fraction);
    std::optional<int64_t> micros = scaled(digits, 6 - int(fraction.size()));
    if (!micros) return std::nullopt;
    // The sign is applied after rounding, which sends halves away from zero: "-0.0000015" gives
    // -2.
    return negative ? -*micros : *micros;
}

std::string microsText(int64_t micros) {
    bool negative = micros < 0;
    // Negated as unsigned, because the smallest int64_t has no positive counterpart in its own
    // type.
    uint64_t magnitude = negative ? 0 - uint64_t(micros) : uint64_t(micros);
    std::string text =
        fmt::format("{}{}.{:06}", negative ? "-" : "", magnitude / 1000000, magnitude % 1000000);
    while (text.back() == '0') text.pop_back();
    // The point stops the loop above, so zeros of the whole part survive: "10.000000" becomes
    // "10." and then "10".
    if (text.back() == '.') text.pop_back();
    return text;
}

std::optional<int64_t> sevenDigitMicros(float value) {
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    // d.dddddde±x: the float's exact binary value rounded to 7 significant decimal digits.
    std::string text = fmt::format("{:.6e}", double(value));
    std::size_t e = text.find('e');
    // 0.012f prints as "1.200000e-02": the digits are "1200000", the exponent is -2, and scaled()
    // keeps five digits, 12000.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    int exponent = std::stoi(text.substr(e + 1));
    return scaled(digits, exponent);  // D x 10^(exponent - 6) units is D x 10^exponent micro-units
}

}  // namespace game::numbers
