#pragma once
// The skin-unlock bar: after a won level, a panel shows progress toward the next skin, a bar under
// the target skin that grows by half per won level, with a percentage counter. When the bar is
// full a claim button (a rewarded advert) and a decline button appear; declining marks the skin as
// offered and declined, claiming unlocks and chooses it once the advert pays. Either way the
// level-complete panel follows. When every skin is owned the panel steps aside at once.
//
// State: the unlock keys of the skin shop ("Skin1" to "Skin8", game/run/player/player_skins.h),
// "SetPrefs" and the float "FillValue" carried from level to level; the panel's fields live for
// one scene. The claim stores the bar's own reward tag; the hub's reward dispatch pays it through
// SkinRewardSuccess on this panel (the hub's SkinFillenUnlockPannel), then opens the complete
// panel. Seconds of game time.

#include <vector>

#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game {

class NewSkinFiller : public engine::Component {
public:
    std::vector<engine::Ref<FillImage>> allFillImages;  ///< one bar per skin 1 to 8: skin k uses k - 1
    engine::Ref<Label> text;                            ///< the percentage counter
    float fillSpeed = 0.5f;                             ///< bar fill per second
    float FillValue = 0;                                ///< this level's progress, 0.5 or 1.0
    float targetFillAmount = 0, currentFillAmount = 0;
    bool isFillComplete = false;              ///< the bar reached its target this time
    bool IsCurrentSkinUnlock = false;         ///< the bar reached 1.0
    int SkinUnlockIndex = 0;                  ///< the target skin, 1 to 8
    bool IsUnlockLockGetInFirst = false;      ///< this panel once found a locked skin
    bool IsUnlockAll = false;                 ///< no target left: the panel does nothing
    engine::Ref<engine::Object> Select_btns;  ///< the claim and decline buttons, 1 s after the bar fills
    engine::Ref<engine::Object> spiralImage;  ///< shown when the bar fills, turning
    int startValue = 0, endValue = 100, duration = 2;  ///< the counter: from, to (percent), seconds
    float spiralDegreesPerSecond = -60;

    void OnclickNoThanks();    ///< decline, and go on to the level-complete panel
    void onclickrewGetskin();  ///< claim: a rewarded advert
    void ShowBtns();           ///< delayed call by name
    /// Chooses the target skin: the first locked one, else the first declined one.
    void IsLock();
    /// Creates the unlock keys of skins 1 to 8 that do not exist yet, at 0.
    void SkinArray();
    void GaveReward();  ///< unlocks the target
    /// Unlocks and chooses the target, and starts the next skin's bar from empty.
    void SkinRewardSuccess();
    void UpdateTextValue(int value);

protected:
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    engine::Routine AnimateNumberCount();
    /// The unlock key of the target skin, or empty when there is none.
    std::string_view targetKey() const;
    void openCompletePanel();
};

}  // namespace game
