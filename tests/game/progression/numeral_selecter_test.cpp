// How the saved numeral style is read back from its keys: Arabic wins over Hindi, and only a 1
// counts.

#include "game/progression/numeral_selecter.h"

#include <gtest/gtest.h>

#include "engine/storage/preferences.h"
#include "game/common/pref_keys.h"

namespace game {
namespace {

TEST(NumeralStyle, ArabicBeforeHindiAndOnlyAOneCounts) {
    struct Case {
        int arabic, hindi, style;
    };
    for (Case c :
         {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 2}, Case{1, 1, 1}, Case{2, 0, 0}, Case{0, 2, 0}}) {
        auto prefs = engine::Preferences::inMemory();
        prefs.setInt(prefs::SelectArabicNum, c.arabic);
        prefs.setInt(prefs::SelectHindiNum, c.hindi);
        EXPECT_EQ(ModernNumberSelecter::savedStyle(prefs), c.style) << c.arabic << "," << c.hindi;
    }
}

}  // namespace
}  // namespace game
