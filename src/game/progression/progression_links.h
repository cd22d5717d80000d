#pragma once
// How the merge boards reach the rest of the game: the hub (cash label, analytics gate, level
// number, the merge-panel flag), one-shot sounds, the rewarded advert, the idle advert timer and
// the player number. Each of them is found through its `Instance`; when one is missing from the
// scene the call is logged and skipped, and nothing is granted in its place.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/shell/sound_manager.h"

namespace game::progression {

/// The hub's GameManager::FireBaseEvents.
void sendEvent(std::string_view name);
/// `stem` followed by the 1-based level number, unpadded ("PlayLevel_7").
void sendLevelEvent(std::string_view stem);
/// The hub's cash label from "TotalCash".
void refreshCashText();
/// GameManager::IsMergePanel := false.
void closeMergePanel();
void playSound(const engine::AudioClip* SoundManager::*clip);
/// Stores the reward tag, then asks the advert controller for a rewarded advert.
void requestRewarded(std::string_view tag);
/// HandleAdWithDelay::StartShowingAd: the idle count-down starts again.
void restartIdleTimer();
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
