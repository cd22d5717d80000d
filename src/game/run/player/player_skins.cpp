/*
 * Finds rows of the skin table: by index, with a range check, or by the stored select and unlock
 * flags, scanned from row 1 up.
 */
#include "game/run/player/player_skins.h"

namespace game {

const PlayerSkin* playerSkin(int index) {
    if (index < 0 || index >= int(kPlayerSkinCount)) return nullptr;
    return &kPlayerSkins[std::size_t(index)];
}

std::optional<std::size_t> selectedPlayerSkin(const engine::Preferences& prefs) {
    for (std::size_t i = 1; i < kPlayerSkinCount; ++i)
        if (prefs.getInt(kPlayerSkins[i].selectKey) == 1 && prefs.getInt(kPlayerSkins[i].unlockKey) == 1)
            return i;
    return std::nullopt;
}

}  // namespace game
