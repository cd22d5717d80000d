#pragma once
// Every preference key of the game, declared once. Values are ints unless marked; an absent key
// reads as 0, 0.0 or the empty text. The switch keys store 1 for "off".
// Later subsystems add their keys here, next to the owner they name.

#include <string_view>

namespace game::prefs {

// Shared by all run and progression code (owned by the game manager).
inline constexpr std::string_view TotalCash = "TotalCash";        ///< cash; repaired to >= 0 at start
inline constexpr std::string_view CurrentLevel = "CurrentLevel";  ///< 0-based level to play

// Game manager: start-up, menu and settings.
inline constexpr std::string_view PannelValuesOrder = "PannelValuesOrder";  ///< set to 2 when 0
inline constexpr std::string_view GameSounds = "gamesounds";                ///< 1 = every sound off
inline constexpr std::string_view VfxOff = "VfxOff";                        ///< 1 = the game-sound source off
inline constexpr std::string_view Haptics = "Haptics";                      ///< 1 = vibration off
inline constexpr std::string_view InFiniteTrack = "InFiniteTrack";  ///< 1 = open the infinite track once
inline constexpr std::string_view Skin0 = "Skin0";  ///< the first skin, unlocked at every start

// Game manager: panels and level end.
inline constexpr std::string_view AdValue = "advalue";            ///< 1 = the countdown opens the revive flow
inline constexpr std::string_view RatingReview = "RatingReview";  ///< 1 = the store review was asked for

// Read by the runner's labels (owned by the runner upgrades).
inline constexpr std::string_view PlayerNumValue = "PlayerNumValue";

// Written by the reward dispatch, owned by the player number and the upgrade offers.
inline constexpr std::string_view PlayerNumber = "PlayerNumber";
inline constexpr std::string_view AttackRange = "AttackRange";          ///< float
inline constexpr std::string_view FireRateIncreas = "FireRateIncreas";  ///< float

}  // namespace game::prefs
