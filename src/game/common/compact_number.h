#pragma once
// CompactNumberFormat: how the shooting run writes large values. Below 10,000 (and exactly
// 10,000,000) a value is written in full; larger ones are divided (32-bit float division) and
// followed by a K, M or B suffix. The glyph builders take the glyph form ("0.#": at most one
// decimal, none when the tenth is zero) and put suffix glyph 11, 12 or 13 after it; labels on
// walls and hexagons take the text form ("F1": always one decimal, then the letter).
//
// The divisors are the game's own, not powers of a thousand past K: the M tier divides by 10,000
// and the B tier by 100,000, so 1,000,000 reads "100.0M". Texts never depend on the locale.
// Pure functions; no state.

#include <cstdint>
#include <string>

namespace game {

struct CompactNumberFormat {
    enum class Tier { Plain, Thousands, Millions, Billions };

    struct TierRule {
        Tier tier = Tier::Plain;
        std::int32_t divisor = 1;  ///< 1 on the plain tier
        int suffixGlyph = -1;      ///< template index 11, 12 or 13; -1 on the plain tier
        char letter = 0;           ///< 'K', 'M' or 'B'; 0 on the plain tier
    };

    static TierRule tierOf(std::int32_t n);
    /// n divided by its tier's divisor, as a 32-bit float.
    static float quotient(std::int32_t n);
    /// The glyph form without its suffix: the quotient with "0.#", or n in full on the plain tier.
    static std::string glyphText(std::int32_t n);
    /// The text form: the quotient with "F1" and the letter, or n in full (sign included).
    static std::string text(std::int32_t n);
};

}  // namespace game
