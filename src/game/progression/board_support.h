#pragma once
// What the merge boards share beyond their rules: their largest value, the run's number shown
// from it, and the hub's merge-panel flag. A missing hub or player number is logged and skipped;
// nothing is granted in its place. Events, sounds and adverts go through game/common/hub.h,
// SoundManager and game/services/advert_requests.h like every other rule's.

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"

namespace game::progression {

/// Hub::IsMergePanel := false.
void closeMergePanel();
/// NumberPlayer::AddNum: the run's number shows `value`.
void showOnPlayer(std::int32_t value);

/// The largest value on a board (its tiles or boxes all keep a `Value`); 0 and a logged error
/// for a board with none.
template <class Pieces>
std::int32_t largestValue(const Pieces& pieces) {
    if (pieces.empty()) {
        engine::log::error("No images in the list");
        return 0;
    }
    std::int32_t best = 0;  // board values are never negative
    for (auto& piece : pieces)
        if (piece) best = std::max(best, piece->Value);
    engine::log::debug("MaxValue {}", best);
    return best;
}

}  // namespace game::progression
