#pragma once
// Numbers kept as text in the preference store, in the invariant form: a point before the
// fraction, no grouping, whatever the device's language. Reading and writing never consult the
// locale, so a value stored under one language reads back the same under another.
//
// Two kinds. Plain doubles (running revenue sums, the play time) are written in the shortest form
// that reads back exactly. Revenue of the second advert network is kept as an exact decimal in
// whole micro-units (millionths of the currency) and summed as integers, never in binary floating
// point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::numbers {

/// The text as a finite double; nothing for anything else (empty, "1,5", "nan", "inf", trailing
/// letters). Leading and trailing blanks are allowed.
std::optional<double> parseInvariant(std::string_view text);
/// parseInvariant, with 0 for unreadable text.
double readInvariant(std::string_view text);
std::string invariantText(double value);

/// A decimal text ("0.012", "-3", "7.5") in micro-units, digits past the sixth decimal rounded
/// half away from zero; nothing when unreadable or beyond 64 bits.
std::optional<int64_t> parseMicros(std::string_view text);
/// Micro-units as the shortest decimal text: 12000 -> "0.012", 0 -> "0".
std::string microsText(int64_t micros);
/// `value` rounded to 7 significant digits, as an exact decimal, in micro-units; nothing when
/// it is negative, not finite or too large for 64 bits.
std::optional<int64_t> sevenDigitMicros(float value);

}  // namespace game::numbers
