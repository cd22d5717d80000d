#pragma once
// The level-complete panel of the shooting run: a swinging needle over multiplier zones and the
// player's number turned into cash. The needle's animation calls a zone event as it passes each
// zone; the player claims the multiplied number by watching a rewarded advert, or declines. Either
// way the level counter advances (once), the number is banked 1 s later with the coin animation,
// and the gameplay scene reloads 1.5 s after that (level_end_banking.h).
//
// NeedleAnimationEvents is the panel's component (GameManager::CompletePannel carries it; the
// "ClaimCompleteRew" reward reaches EarnReward). ConpletePannel is an older needle panel that
// turns its needle with a tween and reads the zone from the angle each frame; no code uses it.
// RevivePannelControl is the revive panel's time-out.
// Units: degrees (the needle's local z angle), seconds of game time.

#include <cstdint>
#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/common/ui_types.h"

namespace game {

class NeedleAnimationEvents : public engine::Component {
public:
    static inline engine::Ref<NeedleAnimationEvents> instance;  ///< set at the panel's first frame

    int MultiplierValue = 0;         ///< 2, 3 or 4: the zone the needle last passed; 0 before any
    std::int32_t rewardvalue = 0;    ///< CashValue of the player's number at the first frame
    engine::Ref<Label> CashText;     ///< rewardvalue, then rewardvalue x the zone's multiplier
    engine::Ref<Label> ValueText;    ///< the multiplier
    engine::Ref<Label> TotalRewTxt;  ///< rewardvalue
    engine::Ref<Label> LevelNoText;  ///< the level title
    bool active = true;              ///< cleared by the decline button; nothing reads it
    bool click_reward_bool = false;  ///< nothing reads or writes it

    // --- Zone events (the needle animation's events) ---
    void TwoX() { showZone(2); }
    void ThreeX() { showZone(3); }
    /// The last zone pays 4, not 5.
    void FiveX() { showZone(4); }

    // --- Buttons and the grant ---
    /// The claim button: asks for the rewarded advert and advances the level at once.
    void StopToGiveReward();
    /// The decline button.
    void OnClickNoThanks();
    /// The grant of "ClaimCompleteRew": number x MultiplierValue, then banking 1 s later.
    void EarnReward();
    /// Banking start, a delayed call by name.
    void StartAnim();

    /// "LEVEL 0" + level below 9, else "LEVEL " + level (the stored counter, no + 1).
    static std::string levelTitle(int currentLevel);

protected:
    void onEnable() override;
    void onFirstFrame() override;

private:
    void showZone(int multiplier);
    void leavePanel();
};

/// The older needle panel: the needle swings between startAngle and endAngle, and the zone under
/// it is shown each frame.
class ConpletePannel : public engine::Component {
public:
    float startAngle = -80;   ///< degrees, local z
    float endAngle = 80;      ///< degrees, local z
    float animationTime = 1;  ///< seconds per swing
    engine::Ref<engine::Object> needle;
    engine::Ref<Label> MultiplierText;
    int currentindex = 0;
    engine::Ref<Label> cashmultiplierText;  ///< nothing uses it

    /// The multiplier under a needle at `signedDegrees` (-180 to 180): 2, 3 or 5 inside the open
    /// zones, 0 outside all of them.
    static int zoneOf(float signedDegrees);

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    engine::tween::Tween swing_;
};

/// The revive panel's time-out: advances the level and asks for an interstitial.
class RevivePannelControl : public engine::Component {
public:
    engine::Ref<Button> NoThanks_Btn;            ///< no code uses it
    engine::Ref<engine::ui::Image> spiralImage;  ///< no code uses it

    /// Bound in the scene: DisAblePannel by name, with no delay.
    void TimeEnd() { invoke(METHOD(DisAblePannel), 0.0f); }
    void DisAblePannel();
    void Active_Btn() {}
};

}  // namespace game
