#pragma once
// The saved numeral style of the runner's digits, as every reader decides it from its keys
// ("SelectArabicNum", "SelectHindiNum", int): Arabic if "SelectArabicNum" is 1, else Hindi if
// "SelectHindiNum" is 1, else English. The picker writes the keys (game/progression).

#include "engine/storage/preferences.h"

namespace game {

/// Style indices: 0 English, 1 Arabic, 2 Hindi.
inline constexpr int kEnglishNumerals = 0, kArabicNumerals = 1, kHindiNumerals = 2;

/// The saved style: 1 Arabic, 2 Hindi, else 0 English.
int savedNumeralStyle(const engine::Preferences& prefs);

}  // namespace game
