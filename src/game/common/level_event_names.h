#pragma once
// How level numbers are written into analytics event names. n is the 1-based level number
// (GameManager::LevelNo + 1).
//
// Most level events append n plainly: "Start_level_" + 7 -> "Start_level_7".
// Reward click and closed events pad n to three digits by choosing one of three literal stems:
// n <= 9 takes the stem ending "_00", 10..99 the one ending "_0", 100 and up the one ending "_"
// (so 007, 042, 123; 1234 stays four digits). The stems differ in more than their endings for
// some events, so all three are always given.

#include <string>
#include <string_view>

namespace game {

struct BandedStems {
    std::string_view low;   ///< n <= 9
    std::string_view mid;   ///< 10 <= n <= 99
    std::string_view high;  ///< n >= 100
};

enum class LevelBand { Low, Mid, High };

LevelBand levelBand(int n);
/// The stem chosen by n's band, followed by n in decimal.
std::string bandedEventName(const BandedStems& stems, int n);
/// `stem` followed by n in decimal, no padding.
std::string levelEventName(std::string_view stem, int n);

}  // namespace game
