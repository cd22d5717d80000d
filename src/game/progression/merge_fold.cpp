/*
 * Doubles the value, then replaces two exact products per board; other results pass through.
 */
#include "game/progression/merge_fold.h"

#include "game/common/game_number.h"

namespace game::merge {

std::int32_t flatTileResult(std::int32_t v) {
    std::int32_t r = number::multiply(v, 2);
    if (r == 8192) return 8000;
    if (r == 1024000) return 1000000;
    return r;
}

std::int32_t boxResult(std::int32_t v) {
    std::int32_t r = number::multiply(v, 2);
    // 512 doubles to 1024 and gives 1000.
    if (r == 1024) return 1000;
    if (r == 1024000) return 1000000;
    return r;
}

}  // namespace game::merge
