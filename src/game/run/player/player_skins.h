#pragma once
// The skins of the player's digits, as the preference store selects them: a row applies when its
// select key and its unlock key both hold 1, the first such row wins, and with none the default
// row applies (and its select key is written 1). Keys are written by the skin shop and the
// skin-unlock bar; the meshes and materials of each row are fields of NumberPlayer.

#include <array>
#include <optional>
#include <string_view>

#include "engine/storage/preferences.h"

namespace game {

struct PlayerSkinRow {
    std::string_view selectKey;
    std::string_view unlockKey;
    std::string_view outlineHex;  ///< outline colour of the digits, six hex digits
};

/// In order of precedence: flag, rainbow, green, blue, watermelon, yellow, purple, last.
inline constexpr std::array<PlayerSkinRow, 8> kPlayerSkinRows{{
    {"FlagSkinSelect", "Skin1", "939393"},
    {"RainbowSkinSelect", "Skin2", "939393"},
    {"GreenSkinSelect", "Skin3", "939393"},
    {"BlueSkinSelect", "Skin4", "FF7600"},
    {"WaterMelonSelect", "Skin5", "939393"},
    {"YelloSelect", "Skin6", "939393"},
    {"PurpleSelect", "Skin7", "939393"},
    {"LastSkin", "Skin8", "939393"},
}};
inline constexpr PlayerSkinRow kDefaultPlayerSkin{"OrignalSkinSelect", {}, "939393"};

/// The row to apply, or none for the default row.
std::optional<std::size_t> selectedPlayerSkin(const engine::Preferences& prefs);

}  // namespace game
