/*
 * Builds event names from a stem and a plain number; any zero padding comes from the chosen stem.
 */
#include "game/common/level_event_names.h"

#include <fmt/format.h>

namespace game {

LevelBand levelBand(int n) {
    // Zero and negative numbers land here too: -5 takes the low stem and keeps its sign.
    if (n <= 9) return LevelBand::Low;
    if (n <= 99) return LevelBand::Mid;
    return LevelBand::High;
}

std::string bandedEventName(const BandedStems& stems, int n) {
    switch (levelBand(n)) {
        case LevelBand::Low:
            return levelEventName(stems.low, n);
        case LevelBand::Mid:
            return levelEventName(stems.mid, n);
        case LevelBand::High:
            break;
    }
    return levelEventName(stems.high, n);
}

std::string levelEventName(std::string_view stem, int n) { return fmt::format("{}{}", stem, n); }

}  // namespace game
