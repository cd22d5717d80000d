/*
 * Turns a level counter into a caption, an object index or an optional event name, keeping no
 * state between calls.
 */
#include "game/shell/level_choice.h"

#include <fmt/format.h>

#include "game/common/game_number.h"

namespace game::levels {

int readLevel(int stored) { return stored < 0 ? 0 : stored; }

std::string levelLabel(int level) {
    int shown = number::add(level, 1);
    return level <= 8 ? fmt::format("LEVEL 0{}", shown) : fmt::format("LEVEL {}", shown);
}

std::string testLevelLabel(int levelNo) { return fmt::format("LEVEL 0{}", number::add(levelNo, 1)); }

std::optional<std::size_t> levelObjectIndex(int level, std::size_t count) {
    if (count == 0) return std::nullopt;
    if (count == 1) return 0;
    // Four objects give a divisor of 3, so level 7 picks index 1. The returns above keep the
    // divisor from being zero or wrapping.
    return std::size_t(readLevel(level)) % (count - 1);
}

std::optional<std::string> attributionLevelEvent(int level) {
    if (level != 3 && level != 5 && level != 10) return std::nullopt;
    return fmt::format("level_{}_started", level + 1);
}

}  // namespace game::levels
