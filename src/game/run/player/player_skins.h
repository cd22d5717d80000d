#pragma once
// The player's skins, one row each: its index (the shop's card and the slot of its meshes and
// material on NumberPlayer), its name, its preference keys, the look its digits and its shop card
// are drawn in, and the outline its digits take once worn. Adding a skin is adding a row here.
//
// The store selects a skin: a row past the default applies when its select key and its unlock
// key both hold 1, the first such row wins, and with none the default row (index 0) applies (and
// its select key is written 1). The skin shop writes the select keys one-hot and the unlock keys
// ("Skin<index>": 0 locked, 1 owned, 2 declined on the skin-unlock bar). The keys are players'
// stored data: never rename one.

#include <array>
#include <optional>
#include <string_view>

#include "engine/storage/preferences.h"
#include "game/common/glyph_looks.h"

namespace game {

struct PlayerSkin {
    int index;
    std::string_view name;
    std::string_view selectKey;
    std::string_view unlockKey;
    engine::render::GlyphSkin look;  ///< the digits' gradient and the shop card's colours
    std::string_view outlineHex;     ///< outline colour of the worn digits, six hex digits
};

inline constexpr std::array<PlayerSkin, 9> kPlayerSkins{{
    {0, "original", "OrignalSkinSelect", "Skin0", looks::Blue, "939393"},
    {1, "flag", "FlagSkinSelect", "Skin1", looks::Red, "939393"},
    {2, "rainbow", "RainbowSkinSelect", "Skin2", looks::Gold, "939393"},
    {3, "green", "GreenSkinSelect", "Skin3", looks::Green, "939393"},
    {4, "blue", "BlueSkinSelect", "Skin4", looks::Aqua, "FF7600"},
    {5, "watermelon", "WaterMelonSelect", "Skin5", looks::Pink, "939393"},
    {6, "yellow", "YelloSelect", "Skin6", looks::Orange, "939393"},
    {7, "purple", "PurpleSelect", "Skin7", looks::Purple, "939393"},
    {8, "green heart", "LastSkin", "Skin8", looks::Midnight, "939393"},
}};
inline constexpr std::size_t kPlayerSkinCount = kPlayerSkins.size();
inline constexpr const PlayerSkin& kDefaultPlayerSkin = kPlayerSkins[0];

static_assert(
    [] {
        for (std::size_t i = 0; i < kPlayerSkinCount; ++i)
            if (kPlayerSkins[i].index != int(i)) return false;
        return true;
    }(),
    "a skin's index is its row");

/// The row of skin `index`, or null outside the table.
const PlayerSkin* playerSkin(int index);

/// The index of the skin to wear, or none for the default.
std::optional<std::size_t> selectedPlayerSkin(const engine::Preferences& prefs);

}  // namespace game
