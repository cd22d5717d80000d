#pragma once
// The game's numbers: cash, player values and prices are 32-bit signed integers. Every sum and
// product of them is computed in 64 bits and clamped to the 32-bit range, so a huge reward or a
// long run of doublings stops at the largest value instead of wrapping to a negative one.
// Pure functions; no state.

#include <cstdint>
#include <limits>

namespace game::number {

inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

/// A wide value clamped to the 32-bit range.
constexpr std::int32_t saturate(std::int64_t wide) {
    if (wide > kMax) return kMax;
    if (wide < kMin) return kMin;
    return static_cast<std::int32_t>(wide);
}

constexpr std::int32_t add(std::int32_t a, std::int32_t b) {
    return saturate(std::int64_t(a) + std::int64_t(b));
}
constexpr std::int32_t subtract(std::int32_t a, std::int32_t b) {
    return saturate(std::int64_t(a) - std::int64_t(b));
}
/// The product of two 32-bit values always fits in 64 bits, so one clamp suffices.
constexpr std::int32_t multiply(std::int32_t a, std::int32_t b) {
    return saturate(std::int64_t(a) * std::int64_t(b));
}
/// The magnitude; the most negative value has none in range and becomes the largest.
constexpr std::int32_t absolute(std::int32_t a) {
    return saturate(a < 0 ? -std::int64_t(a) : std::int64_t(a));
}

}  // namespace game::number
