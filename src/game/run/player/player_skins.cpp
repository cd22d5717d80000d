#include "game/run/player/player_skins.h"

namespace game {

std::optional<std::size_t> selectedPlayerSkin(const engine::Preferences& prefs) {
    for (std::size_t i = 0; i < kPlayerSkinRows.size(); ++i)
        if (prefs.getInt(kPlayerSkinRows[i].selectKey) == 1 &&
            prefs.getInt(kPlayerSkinRows[i].unlockKey) == 1)
            return i;
    return std::nullopt;
}

}  // namespace game
