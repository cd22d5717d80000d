/*
 * Reduces two saved integer flags to one style index; when both are 1, Arabic wins.
 */
#include "game/common/numeral_style.h"

#include "game/common/pref_keys.h"

namespace game {

int savedNumeralStyle(const engine::Preferences& prefs) {
    if (prefs.getInt(prefs::SelectArabicNum) == 1) return kArabicNumerals;
    if (prefs.getInt(prefs::SelectHindiNum) == 1) return kHindiNumerals;
    return kEnglishNumerals;
}

}  // namespace game
