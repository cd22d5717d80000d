#include "game/progression/board_support.h"

#include "game/common/hub.h"
#include "game/run/player/number_player.h"

namespace game::progression {

void closeMergePanel() {
    if (Hub* hub = Hub::Instance.get())
        hub->IsMergePanel = false;
    else
        engine::log::warn("merge board: no game manager to close the merge panel on");
}

void showOnPlayer(std::int32_t value) {
    NumberPlayer* player = NumberPlayer::Instance.get();
    if (!player) {
        engine::log::warn("merge board: no player number to show {} on", value);
        return;
    }
    player->AddNum(value);
}

}  // namespace game::progression
