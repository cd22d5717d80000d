// GameManager: the main menu's buttons, the settings switches and the menu pointer handlers.

#include <fmt/format.h>

#include <span>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/build_settings.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/progression/merge_3d_control.h"
#include "game/progression/number_merge_parent.h"
#include "game/services/handle_ad_with_delay.h"
#include "game/shell/game_manager.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"
#include "platform/links.h"

namespace game {
namespace {

/// One settings switch: its key, its two buttons by name and its two bars.
struct SettingSwitch {
    std::string_view key;        ///< 1 turns the feature off, 0 on
    std::string_view offButton;  ///< stores 1
    std::string_view onButton;   ///< stores 0
    engine::Ref<engine::Object> GameManager::*onBar;
    engine::Ref<engine::Object> GameManager::*offBar;
};

// The names are compared with a pressed button's name exactly as they stand. "SoundOn" fills the
// offButton column, so pressing it stores 1 under GameSounds and shows SoundBarOff; "SoundBarOff"
// is the name that stores 0.
constexpr SettingSwitch kSwitches[] = {
    {prefs::GameSounds, "SoundOn", "SoundBarOff", &GameManager::SoundBarOn, &GameManager::SoundBarOff},
    {prefs::Haptics, "VibrationOn", "VibrationOf", &GameManager::VibrationBaron,
     &GameManager::Vibrationbaroff},
    {prefs::VfxOff, "VFX", "VFXOff", &GameManager::VfxBarOn, &GameManager::VfxBarOff},
};

void showBars(GameManager& hub, const SettingSwitch& row, bool off) {
    setShown(hub.*row.onBar, !off);
    setShown(hub.*row.offBar, off);
}

/// A menu object and whether a moment shows it.
struct Shown {
    engine::Ref<engine::Object> GameManager::*object;
    bool shown;
};

using G = GameManager;
// Objects missing from a table keep whatever state they had. Play_Btn here and Play_btn in the
// run-start table are two separate members that differ only in case.
constexpr Shown kMergeBoard[] = {
    {&G::MergeControl, true}, {&G::MergeControl_Btn, false}, {&G::MainMenu, true},
    {&G::Hand, false},        {&G::SwipeImage, false},       {&G::Play_Btn, true},
    {&G::Purchase_Btn, true}, {&G::SkinSelect_Btn, false},   {&G::Infinite_Btn, false},
};
constexpr Shown kRunStart[] = {
    {&G::Hand, false},           {&G::MainMenu, false},
    {&G::Play_btn, true},        {&G::MergeControl_Btn, false},
    {&G::SkinSelect_Btn, false}, {&G::Infinite_Btn, false},
};
constexpr Shown kInfiniteTrack[] = {
    {&G::InfiniteTrack, true},   {&G::Infinite_Btn, false},     {&G::LevelMode_Btn, true},
    {&G::SkinSelect_Btn, false}, {&G::MergeControl_Btn, false},
};
/// By GameManager::MenuMoment: merge board, run start, infinite track.
constexpr std::span<const Shown> kMoments[] = {kMergeBoard, kRunStart, kInfiniteTrack};

}  // namespace

// The moment's numeric value indexes kMoments without a bounds check, so the enumerators and the
// tables must stay in the same order, and a new moment needs its table at the matching place.
void GameManager::showMenuFor(MenuMoment moment) {
    for (const Shown& row : kMoments[std::size_t(moment)]) setShown(this->*row.object, row.shown);
}

void GameManager::OnClickMerge() {
    showMenuFor(MenuMoment::MergeBoard);
    // While this is set, startTapBlocked() keeps a tap from starting the run, and the pointer
    // handlers leave the counter, the touch flag and the hints alone.
    IsMergePanel = true;
    if (MainCamera) {
        if (auto* follow = MainCamera->getComponent<CameraFollow>()) follow->setEnabled(false);
        // Without a MergeCameraPos the camera stays where it is, with its CameraFollow already
        // disabled.
        if (MergeCameraPos)
            MainCamera->transform().setPositionAndRotation(MergeCameraPos->transform().position(),
                                                           MergeCameraPos->transform().rotation());
    } else {
        engine::log::error("GameManager: no MainCamera to put at the merge board");
    }
    FireBaseEvents("Click_ON_MergeControl_Button");
}

void GameManager::OnClickSetting() {
    setShown(SettingPannel, true);
    // Game time stands still until OnClickSettingBack() runs. That method sets the scale to 1
    // rather than to a remembered value, so a different scale in force before the panel opened is
    // not restored.
    world().time().setTimeScale(0);
    FireBaseEvents("OnClick_Setting");
}

void GameManager::OnClickSettingBack() {
    setShown(SettingPannel, false);
    world().time().setTimeScale(1);
}

// Brings the bars and the sound sources in line with the stored values. Only a stored 1 counts as
// off. IsSound(), IsVfx() and gamesoundaudio are not touched here; they change in followSwitch().
void GameManager::SettingBtnsSetting() {
    auto& prefs = engine::preferences(world());
    for (const SettingSwitch& row : kSwitches) showBars(*this, row, prefs.getInt(row.key) == 1);
    setSoundSources(prefs.getInt(prefs::GameSounds) != 1);
}

// Finds the row by button name, stores the choice, then updates bars and audio. The six names
// differ, so at most one row matches. For example, "VFX" stores 1 under VfxOff, shows VfxBarOff
// and disables gamesoundaudio. An unknown name changes no switch, but the sound call and the event
// still follow.
void GameManager::onClickSettingBtns(std::string_view Name) {
    auto& prefs = engine::preferences(world());
    for (const SettingSwitch& row : kSwitches) {
        if (Name != row.offButton && Name != row.onButton) continue;
        bool off = Name == row.offButton;
        prefs.setInt(row.key, off ? 1 : 0);
        showBars(*this, row, off);
        followSwitch(row.key, off);
    }
    // After the switch: turning sound off is silent, turning it on is heard.
    SoundManager::play(&SoundManager::NumAddsound);
    FireBaseEvents("OnClick_Setting_Btns");
}

// Applies a switch to the running game. Haptics matches neither branch, so for it the stored value
// and the bars are all that change.
void GameManager::followSwitch(std::string_view key, bool off) {
    if (key == prefs::GameSounds) {
        setSoundSources(!off);
        // The flag takes `off` itself, so true means the sound is switched off; IsVfx() below
        // follows the same rule.
        IsSound() = off;
    } else if (key == prefs::VfxOff) {
        // This source obeys the VFX switch and not the sound switch, which reaches the others
        // through setSoundSources().
        if (gamesoundaudio) gamesoundaudio->setEnabled(!off);
        IsVfx() = off;
    }
}

void GameManager::OnClickPP() {
    // Played before the address is looked up, so the press is answered even when there is no link
    // to open.
    SoundManager::play(&SoundManager::NumAddsound);
    std::string url = BuildSettings::of(world()).text(settings::PrivacyPolicyUrl);
    FAIL_IF(url.empty(), "no privacy-policy address in the build settings");
    platform::openLink(world(), url);
}

void GameManager::OnclickSkinSelect_Btn() {
    setShown(SkinPannel, true);
    ObjectMover* mover = ObjectMover::Instance.get();
    if (mover) {
        // Both speeds go to zero while the shop is open; OnclickSkinSelect_BtnBack() has to run
        // for the mover to start again.
        mover->moveSpeed = 0;
        mover->speed = 0;
    } else {
        engine::log::error("GameManager: no ObjectMover to stop under the skin shop");
    }
    FireBaseEvents("OnClickSkinSelect_BtN");
}

void GameManager::OnclickSkinSelect_BtnBack() {
    setShown(SkinPannel, false);
    ObjectMover* mover = ObjectMover::Instance.get();
    FAIL_NULL(mover);
    // Fixed running speeds, not the ones found when the shop opened. A change to the mover's
    // normal speeds has to be repeated here.
    mover->moveSpeed = 15;
    mover->speed = 0.024f;
}

void GameManager::OnClickModernNumSelecter() {
    setShown(ModernNumPannel, true);
    FireBaseEvents("Onclik_Btn_ ModNumSlct");
}

// The track is set up at once and the loading bar stays over it for 2.5 seconds.
// OnClickLevelMode() works the other way round: the bar comes first and the switch follows 2
// seconds later.
void GameManager::OnclickInFinity() {
    PlayInfiniteTrack();
    setShown(LoadingBar, true);
    invoke(METHOD(DisAbleLoadingBar), 2.5f);
}

void GameManager::OnClickLevelMode() {
    setShown(LoadingBar, true);
    invoke(METHOD(PlayLevelMode), 2.0f);
    FireBaseEvents("ClickOn_LevelMode_Button");
}

namespace {
/// The hand and swipe hints of whichever merge boards the scene holds.
std::vector<engine::Object*> mergeBoardHints() {
    // Holds from zero to four entries, as either board or any hint may be absent. The pointers own
    // nothing, so use them at once and don't store them.
    std::vector<engine::Object*> hints;
    if (NumberMergeParent* flat = NumberMergeParent::Instance.get())
        for (auto& h : {flat->Hand, flat->SwipeImage})
            if (h) hints.push_back(h.get());
    if (Merge3DControl* boxes = Merge3DControl::Instance.get())
        for (auto& h : {boxes->Hand, boxes->SwipeImage})
            if (h) hints.push_back(h.get());
    return hints;
}
}  // namespace

// A press outside the merge panel resets the counter, raises IsNotTouch until OnPointerUp_Btn()
// lowers it, and clears the menu and hints out of the way. The idle advert timer is handled
// outside that check, so presses on the merge panel reach it too.
void GameManager::OnPointerDown_Btn() {
    if (!IsMergePanel) {
        counter = 0;
        IsNotTouch = true;
        setShown(MainMenu, false);
        for (engine::Object* hint : mergeBoardHints()) hint->setActive(false);
    }
    if (HandleAdWithDelay* idle = HandleAdWithDelay::Instance.get())
        idle->StartShowingAd();
    else
        engine::log::debug("no idle advert timer to restart");
}

void GameManager::OnPointerUp_Btn() {
    if (IsMergePanel) return;
    IsNotTouch = false;
    BaseValue = 5;
}

// Resets the same counter and flag as OnPointerDown_Btn(), but leaves the menu, the hints and the
// idle advert timer as they are.
void GameManager::OnClickMenuBtn() {
    if (IsMergePanel) return;
    counter = 0;
    IsNotTouch = true;
    engine::log::debug("OnPointerDown");
}

// Despite the name, true enables the audio and false disables it. The stored switches and the
// IsSound() and IsVfx() flags stay unchanged, so a later SettingBtnsSetting() goes by the player's
// own choice.
void GameManager::DisAbleAllAudios(bool Active) {
    setSoundSources(Active);
    if (gamesoundaudio) gamesoundaudio->setEnabled(Active);
}

void GameManager::Run() {
    FAIL_NULL(MainPlayer);
    MainPlayer->setEnabled(true);
    if (MainCamera)
        if (auto* forward = MainCamera->getComponent<CameraFollowForward>()) forward->setEnabled(true);
    // Ends the camera glide: cameraGlide() does nothing while this is false.
    IsOnClick = false;
}

void GameManager::SwapChildren(int index1, int index2) {
    engine::log::info("ChildIndexes{}{}", index1, index2);
    FAIL_NULL(ButtonParents);
    int count = int(ButtonParents->childCount());
    if (index1 < 0 || index2 < 0 || index1 >= count || index2 >= count) {
        engine::log::error("Invalid indices for swapping children.");
    } else {
        // Both children are looked up before either moves, because the first move shifts the ones
        // between. With A B C D and indexes 0 and 2, moving A to 2 gives B C A D, then moving C to
        // 0 gives C B A D.
        engine::Object* first = ButtonParents->child(size_t(index1));
        engine::Object* second = ButtonParents->child(size_t(index2));
        first->setSiblingIndex(index2);
        second->setSiblingIndex(index1);
    }
    engine::log::info("SwapChildren");
}

// Both arguments are taken by value, so the coroutine keeps its own copies across the wait.
engine::Routine GameManager::OpenSettingList(bool state, float time) {
    co_await engine::seconds(time);
    setShown(SettingList, state);
}

}  // namespace game
