#include "game/progression/numeral_selecter.h"

#include "engine/storage/preferences_service.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"

namespace game {

int ModernNumberSelecter::savedStyle(const engine::Preferences& prefs) {
    if (prefs.getInt(prefs::SelectArabicNum) == 1) return 1;
    if (prefs.getInt(prefs::SelectHindiNum) == 1) return 2;
    return 0;
}

void ModernNumberSelecter::onFirstFrame() { showChosen(savedStyle(engine::preferences(world()))); }

void ModernNumberSelecter::showChosen(int index) {
    for (int i = 0; i < 3; ++i) {
        const ModernNumberData& d = modernNumberData[std::size_t(i)];
        if (d.CardImage) d.CardImage->setActive(i == index);
        if (d.SelectButtonTick) d.SelectButtonTick->setActive(i == index);
    }
}

void ModernNumberSelecter::OnClickSelectNumBtns(int index) {
    showChosen(index);
    struct Style {
        const char* event;
        int change, arabic, hindi;
    };
    static constexpr Style kStyles[] = {{"Onclick_ModernNum_Btn_Select", 0, 0, 0},
                                        {"Onclick_ArabicNum_Btn_Select", 1, 1, 0},
                                        {"Onclick_HindiNum_Btn_Select", 1, 0, 1}};
    if (index < 0 || index > 2) return;
    const Style& s = kStyles[index];
    hub::sendEvent(s.event);
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::ChangeModernNum, s.change);
    prefs.setInt(prefs::SelectArabicNum, s.arabic);
    prefs.setInt(prefs::SelectHindiNum, s.hindi);
    // The shooting run draws Latin digits whatever the style; only the runner's digits follow it,
    // and this scene has no runner to rebuild.
    SoundManager::play(&SoundManager::NumAddsound);
}

}  // namespace game
