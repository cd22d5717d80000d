#pragma once
// The numeral-style picker's rules: English, Arabic and Hindi digits, chosen on three cards and
// saved in the preference store ("ChangeModernNum", "SelectArabicNum", "SelectHindiNum", int).
// Readers decide the style as Arabic if "SelectArabicNum" is 1, else Hindi if "SelectHindiNum"
// is 1, else English (game/common/numeral_style.h). Content builds the cards and fills the
// fields; data flows one way: the tap -> the keys (and an analytics event) -> the runner's
// digits, track digits and gate labels, switched at once when the runner is on.

#include <array>
#include <string_view>

#include "engine/core/world.h"
#include "engine/storage/preferences.h"

namespace game {

/// One style's card on the picker.
struct ModernNumberData {
    engine::Ref<engine::Object> CardImage;         ///< the highlight of the chosen card
    engine::Ref<engine::Object> SelectButtonTick;  ///< the tick on its button
};

class ModernNumberSelecter : public engine::Component {
public:
    std::array<ModernNumberData, 3> modernNumberData;  ///< by style: 0 English, 1 Arabic, 2 Hindi

    /// The saved style: 1 Arabic, 2 Hindi, else 0 English.
    static int savedStyle(const engine::Preferences& prefs);
    /// A style's button: shows it chosen, writes the three keys, sends the style's event and
    /// applies the style to the runner (Number::ChangeModernNumber).
    void OnClickSelectNumBtns(int index);

protected:
    void onFirstFrame() override;

private:
    void showChosen(int index);
};

}  // namespace game
