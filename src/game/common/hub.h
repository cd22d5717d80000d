#pragma once
// Hub: the scene's hub as the rules of every mode see it. GameManager (game/shell) is the one
// implementation; the modes, the stage and the services stand below the shell and reach it only
// through this class and the calls under it, so no rule includes the shell.
//
// The fields are the scene references and run flags that rules read or switch; content sets them
// on the GameManager it builds. `Instance` is the first hub created and reads as none once its
// scene is gone. Each call below tolerates a missing hub (logged, then skipped), so a rule works
// in a bare test world too.

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/time/routine.h"
#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game {

class Hub : public engine::Component {
public:
    static inline engine::Ref<Hub> Instance;  ///< first created wins; none after a reload
    // Last as long as the world: through every scene reload.
    /// Rotations of the upgrade pop-up's offers; starts at 2.
    static int& PannelCounter();
    // Reward flags (reward_flags.h, under their old names): a flag-setting rewarded button clears
    // all nine, then sets its own; the reward dispatch pays by the flag when no tag is set.
    static bool& CompleteReward();
    static bool& is5xre();
    static bool& isincome();
    static bool& isincreases();
    static bool& IsrewAddition();
    static bool& ismultianyNo();
    static bool& IsCash();
    static bool& IsSkinSet();
    static bool& IsMagnet();
    static void FalseAllBool();

    // --- Level and run state ---
    int LevelNo = 0;            ///< 0-based level being played
    bool IsMergePanel = false;  ///< a merge board is open: blocks the start tap and menu presses
    bool IsTutorial = false;    ///< the upgrade tutorial shows: blocks the start tap
    /// The runner's edge probes: its left or right side is over something other than the ground.
    bool IsLeft = false, IsRight = false;

    // --- Scene objects the rules show, hide or press ---
    engine::Ref<engine::Object> MainMenu, CompletePannel, CoinAnim;
    engine::Ref<engine::Object> UpgradeBaseNumberPopUp;  ///< the upgrade pop-up, hidden once paid or declined
    /// The skin-unlock bar: a won level shows it first, and it opens the complete panel.
    engine::Ref<engine::Object> SkinFillenUnlockPannel;
    engine::Ref<engine::Object> MergeControl_Btn, SkinSelect_Btn, Infinite_Btn;
    engine::Ref<engine::Object> Firerate_Btn_Tutorial, Firerange_Btn_Tutorial, BaseNum_Btn_Tutorial;
    engine::Ref<engine::Object> FireRate_Rew_Btn, IncreaseNum_Rew_Btn;
    engine::Ref<engine::Object> timeradpanel;        ///< the countdown panel; a failed run ends on it
    engine::Ref<engine::AudioSource> HexagoneAudio;  ///< played directly by the money hexagons
    // The runner's upgrade buttons: the current and next base number and income, and each
    // button's price badge and watch-an-advert badge (number, then income).
    engine::Ref<Label> CurrentNoText, GreaterNoText, CurrentNoTextIncome, GreaterNoTextIncome;
    engine::Ref<engine::Object> PriceBar, FreeBar, PriceBaIncomer, FreeBarIncome;

    // --- What the hub does for the rules ---
    /// Sends the named event to the cloud analytics while analytics are on; never fails outward.
    virtual void FireBaseEvents(std::string_view Log) = 0;
    /// The cash label from "TotalCash" (every payer and spender refreshes it).
    virtual void RefreshCashText() = 0;
    /// Pays the pending reward once, then clears its tag; a reward whose target is missing keeps it.
    virtual void GaveReward() = 0;
    virtual void ShowCompletePannel() = 0;
    /// Opens the level-complete panel after `time` seconds, without an advert (a routine on the hub).
    virtual void OnCompleteSkinFiller(float time) = 0;
    virtual void Revive() = 0;
    /// Shows the countdown panel; at its end an interstitial and the reload of the active scene.
    virtual void timerad_Fail() = 0;
    virtual void EnAble_Btns() = 0;

protected:
    /// Registers this hub as `Instance` when none is set yet.
    void onCreate() override;
};

namespace hub {

/// Hub::LevelNo + 1, or 1 without a hub.
int levelNumber();
/// Sends a named event through the hub's analytics gate when there is a hub.
void sendEvent(std::string_view name);
/// `stem` with the 1-based level number: plain ("Complete_level_7").
void sendLevelEvent(std::string_view stem);
/// `stem` with the level number written in at least three digits ("..._Click_007").
void sendPaddedEvent(std::string_view stem);
/// The hub's cash label from "TotalCash".
void refreshCashText();
/// The first screen of a won level: the skin-unlock bar when the scene has one (it leads on to
/// the complete panel), else the complete panel itself.
void showLevelEnd();
/// Lays out the texts of the level-end panels, which are built hidden, so that the frame that
/// opens them only shows them. For a quiet moment before they open.
void prepareLevelEnd();
/// prepareLevelEnd after `seconds`: for a run that has just reached its finish, while it settles.
engine::Routine prepareLevelEndAfter(float seconds);

}  // namespace hub

/// Shows or hides a scene object if it is there; a missing one is skipped silently because most
/// menu objects are optional in a given scene. Showing a panel whose exit plays keeps it shown
/// (panel_exit.h); a player's close goes through closePanel.
void setShown(const engine::Ref<engine::Object>& object, bool shown);

}  // namespace game
