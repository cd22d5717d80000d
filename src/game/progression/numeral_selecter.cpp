/*
 * Keeps the digit-style cards, the saved style and the runner's digits in step. The first frame
 * restores the highlight from the store; a tap moves it, sends the event, writes the keys and then
 * hands the index to the runner if there is one. The keys are written before the runner is looked
 * up, so the choice is kept without one.
 */
#include "game/progression/numeral_selecter.h"

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/hub.h"
#include "game/common/numeral_style.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/runner/runner_number.h"
#include "game/runner/trigger_controller.h"

namespace game {

int ModernNumberSelecter::savedStyle(const engine::Preferences& prefs) { return savedNumeralStyle(prefs); }

void ModernNumberSelecter::onFirstFrame() { showChosen(savedStyle(engine::preferences(world()))); }

void ModernNumberSelecter::showChosen(int index) {
    // One pass lights the chosen card and clears the other two, so no earlier tick stays on.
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
    // All three keys are rewritten together because readers test Arabic before Hindi: index 2
    // stores 1, 0, 1, and an Arabic flag left at 1 would win over it.
    prefs.setInt(prefs::ChangeModernNum, s.change);
    prefs.setInt(prefs::SelectArabicNum, s.arabic);
    prefs.setInt(prefs::SelectHindiNum, s.hindi);
    // Only the runner's digits follow the style; the shooting run draws Latin digits whatever it is,
    // so with the shooting run on, the keys wait for the runner's next start.
    if (Number* runner = Number::Instance.get())
        runner->ChangeModernNumber(index);
    else
        engine::log::info("numeral style {} saved for the runner's next start", index);
    // The controller's own audio source is preferred, but only when its clip is set too.
    TriggerController* hub = TriggerController::Instance.get();
    if (hub && hub->audio && hub->NumAddsound)
        hub->audio->playOneShot(hub->NumAddsound);
    else
        SoundManager::play(&SoundManager::NumAddsound);
}

}  // namespace game
