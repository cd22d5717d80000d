#pragma once
// GameManager: the hub of the main scene "Ardentfall". It chooses and shows the level object for
// the stored level counter, fills the cash and level labels, applies the stored sound, game-sound
// and vibration switches, owns the main menu and its buttons, turns the first free tap into the
// start of the run, shows the level-complete panel and the countdown panels, dispatches rewards
// by their tag and is the one gate through which every subsystem sends analytics events.
//
// It implements Hub (game/common/hub.h), through which the modes, the stage and the services
// reach it; the fields they read live there. One hub per loaded copy of the scene: `Instance` is
// the first created and reads as none once its scene is gone (Hub::Instance with it). Every
// object, label and list below is a scene reference set by content; the
// hub never assigns them, and a missing one is logged where it is needed. What lasts lives in the
// preference store (keys in game/common/pref_keys.h); the reward tag and flags last as long as the
// world, which in the game is the whole process.
//
// Files: game_manager.cpp (creation, start-up, level choice), game_manager_menu.cpp (menu and
// settings buttons), game_manager_run.cpp (run start, camera glide, panels, countdowns),
// reward_dispatch.cpp (rewards and the analytics gate).

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/common/hub.h"
#include "game/common/reward_tag.h"
#include "game/common/ui_types.h"

namespace game {

class ObjectMover;
class PlayerShootController;
class NeedleAnimationEvents;

class GameManager : public Hub {
public:
    // --- Statics ---
    static inline engine::Ref<GameManager> Instance;  ///< first created wins; none after a reload
    // The rest last as long as the world (game_manager_statics.cpp): through every scene reload.
    static bool& IsSound();      ///< sound switched off by the settings; nothing reads it
    static bool& IsVfx();        ///< game sound switched off; nothing reads it
    static int& LevelCounter();  ///< starts at 0
    // The reward flags and FalseAllBool are the Hub's (game/common/hub.h).

    // --- Level and run state ---
    bool IsTest = false;  ///< show Levels[LevelNo] from the scene instead of the stored level
    std::vector<engine::Ref<engine::Object>> Levels;
    engine::Ref<engine::Object> InfiniteTrack;
    bool IsPlayerRun = false;  ///< the run has started
    bool IsOnClick = false;    ///< camera glide to the focus angle each frame
    engine::Ref<ObjectMover> MainPlayer;
    engine::Ref<PlayerShootController>
        shootController;  ///< the auto-shooter whose rate and range rewards change
    engine::Ref<NeedleAnimationEvents> completecontrol;  ///< the level-end needle panel
    float currentTime = 10.0f;  ///< seconds left on the countdown panels (scaled time)
    bool Win = true;            ///< the countdown runs while set
    float BaseValue = 0, counter = 0;
    bool IsNotTouch = false;

    // --- Menu, panels and labels ---
    engine::Ref<engine::Object> Hand, SwipeImage, Play_btn, Play_Btn, Purchase_Btn;
    engine::Ref<engine::Object> MergeControl, SkinSelect_btn;
    engine::Ref<engine::Object> LevelMode_Btn, LoadingBar;
    engine::Ref<engine::Object> SkinPannel, ModernNumPannel, SettingPannel, SettingList;
    engine::Ref<engine::Object> SoundBarOn, SoundBarOff, VfxBarOn, VfxBarOff, VibrationBaron, Vibrationbaroff;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;  ///< switched by the sound switch
    engine::Ref<engine::AudioSource> gamesoundaudio;             ///< switched by the game-sound switch
    engine::Ref<Label> TotalCash, LevelNoText;
    engine::Ref<Label> MultiplierText;
    engine::Ref<Label> timerText;
    std::vector<engine::Ref<Button>> MainMenuAll_Btns;
    engine::Ref<engine::Object> ButtonParents;                      ///< children reordered by SwapChildren
    engine::Ref<engine::Object> MainCamera;                         ///< carries the camera rig
    engine::Ref<engine::Object> MergeCameraPos, CameraAnglesFocus;  ///< poses, as objects
    engine::Ref<engine::Object> Gadsme;                             ///< in-game advertising object

    // --- Start-up and level choice ---
    void StartGame();
    /// Switches `Gadsme` on when remote configuration asks for in-game adverts; at the first frame
    /// and again whenever the remote settings are read.
    void ActivateInGameAdverts();
    void PlayInfiniteTrack();
    void EnAble_Btns() override;
    /// The cash label from "TotalCash" (every payer and spender refreshes it).
    void RefreshCashText() override;

    // --- Menu and settings buttons ---
    /// Shows each settings switch's bar as stored.
    void SettingBtnsSetting();
    void OnClickMerge();
    void OnClickSetting();
    void OnClickSettingBack();
    void onClickSettingBtns(std::string_view Name);
    void OnClickPP();
    void OnclickSkinSelect_Btn();
    void OnclickSkinSelect_BtnBack();
    void OnClickModernNumSelecter();
    void OnclickInFinity();
    void OnClickLevelMode();
    void OnPointerDown_Btn();
    void OnPointerUp_Btn();
    void OnClickMenuBtn();
    void DisAbleAllAudios(bool Active);
    void Run();
    void Play() {}
    void SwapChildren(int index1, int index2);
    engine::Routine OpenSettingList(bool state, float time);

    // --- Delayed calls (by name) ---
    void FireBaseStartEvent();
    void DisAbleLoadingBar();
    void PlayLevelMode();

    // --- Run start, panels and countdowns ---
    /// The start tap, then the camera glide (each frame).
    void tapToStart();
    void cameraGlide();
    void ShowCompletePannel() override;
    engine::Routine ShowCompletePopUp(float time);
    void OnCompleteSkinFiller(float time) override;
    engine::Routine timer();
    engine::Routine timer_Fail();
    void Revive() override;
    void OnClickFreeCash();
    void showInterstitialAd();
    void timerad();
    void timerad_Fail() override;

    // --- Rewards and the analytics gate ---
    /// Pays the reward named by Constants::WatchVideo() once, then clears the tag (kept while the
    /// reward's target is missing).
    void GaveReward() override;
    /// Sends the named event to the cloud analytics while analytics are on; never fails outward.
    void FireBaseEvents(std::string_view Log) override;
    void AdCash();

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override { tapToStart(); }

private:
    /// The moments that show and hide a set of menu objects together (game_manager_menu.cpp).
    enum class MenuMoment { MergeBoard, RunStart, InfiniteTrack };
    void showMenuFor(MenuMoment moment);
    /// What a settings switch turns besides its bars and key: the sources, the game sound.
    void followSwitch(std::string_view key, bool off);
    /// Counts the countdown panel down to one second, or until the run is lost.
    engine::Routine countDownPanel();
    void applyLevelChoice(int level);
    void showLevel(std::size_t index);
    void hideAllLevels();
    void setSoundSources(bool enabled);
    void askForReviewOnce();
    void requestStoreReview();
    void reportLevelEnd();
    void showTimeLeft();
    bool startTapBlocked() const;
    void setLevelLabel(const std::string& text);
};

}  // namespace game
