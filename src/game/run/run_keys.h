#pragma once
// Preference keys read and written by the shooting run's player number that are not declared in
// game/common/pref_keys.h ("PlayerNumber", "advalue", "TotalCash" and "CurrentLevel" are there).
// Integers, default 0. The skin keys are in player_skins.h, with the table that reads them.

#include <string_view>

namespace game::prefs {

inline constexpr std::string_view SetnumFirst = "SetnumFirst";  ///< 1 once the first-run values exist
inline constexpr std::string_view PlayerNumIncreasePrice = "PlayerNumIncreasePrice";  ///< cash, next +1
/// Prices of the shop's fire-range and fire-rate upgrades (owned by the upgrade offers).
inline constexpr std::string_view IncreaseFireRange = "IncreaseFireRange";
inline constexpr std::string_view IncreaseFireRate = "IncreaseFireRate";

}  // namespace game::prefs
