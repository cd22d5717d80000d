#pragma once
// Merge3DControl: the 3D merge board of the main scene, a set of boxes in the world seen through
// the merge camera pose. It sells number blocks into the lowest empty box by the purchase ladder
// (its own keys "CurrentNumberPlace3D", "SetPrice3D", "FirstClick3D"), gives a one-time 25-cash gift
// on its first enable, runs the first-run tutorial (guide line and hand; no moves until the first
// merge), finds the board's largest value and, from Play, writes it as the run's base number
// "PlayerNumber" and returns the camera to the run. The boxes (Merge3DobjectParent,
// merge_3d_object_parent.h) are picked, dragged, merged, moved and thrown away, and call back here.
//
// One per scene: `Instance` is the first created. Every reference below is set by content; a
// missing one is logged where it is needed. Box values live in the boxes' own keys.
// Cash: "at least the price" buys; "TotalCash" sums saturate.

#include <cstdint>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "game/common/ui_types.h"
#include "game/progression/purchase_ladder.h"

namespace game {

class CameraFollow;
class Merge3DobjectParent;

class Merge3DControl : public engine::Component {
public:
    static inline engine::Ref<Merge3DControl> Instance;  ///< first created wins

    static const ladder::LadderKeys kLadderKeys;  ///< "CurrentNumberPlace3D", "SetPrice3D", "FirstClick3D"

    // --- Board ---
    std::vector<engine::Ref<Merge3DobjectParent>> AllObjects;  ///< the boxes in designer order
    std::int32_t maxValue = 0;                                 ///< the board maximum
    int FillBoxCounter = 0;               ///< boxes holding a value above 0, from CheckValues
    engine::Ref<engine::Object> DustBin;  ///< shown while a deletable box is held; trigger "DustBin"

    // --- Tutorial and menu ---
    engine::Ref<engine::animation::Animator> TutorialAnim, TutorialAnim2;  ///< shown through their objects
    engine::Ref<engine::Object> LineRender, HandObject;  ///< the tutorial guide line and hand
    engine::Ref<engine::Object> Play_Btn, Purchase_Btn, Setting_Btn, Hand, SwipeImage;
    engine::Ref<CameraFollow> cameraFollow;  ///< the follow camera, enabled again by Play
    engine::Ref<engine::Object> MainCamPos;  ///< the camera pose for play (world)

    // --- Buy button ---
    std::int32_t PurchaseNumPrice = 0;  ///< cash; a copy of "SetPrice3D"
    engine::Ref<Label> PurchaseNumPrice_Txt;
    engine::Ref<engine::Object> PurchaseImage;  ///< the cash face
    engine::Ref<engine::Object> RewImage;       ///< the advert face

    /// maxValue from GetMaxValue, then shown on the player number.
    void SetMaxValue();
    /// The largest box value; 0 (and an error) with no boxes.
    std::int32_t GetMaxValue();
    void CheckValues();
    /// The Play button.
    void OnClickStartPlay();
    /// A free fill button: a 1 into the first empty box, no cost, no ladder.
    void PurchaseNum();
    /// The ladder's buy button.
    void PurchaseNum3D();
    /// The rewarded advert of the buy button paid (tag "MergeNumberPlace3D").
    void GaveRewardMergeCash();

    /// The tutorial step shared by the first merge and a deletion: the guide goes, Play comes.
    void finishGuide();

protected:
    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;

private:
    void tutorialPurchase();
    /// After a purchase, a tutorial purchase or a payout: the advert face only when cash < price.
    void setFacesAfterPurchase();
    ladder::LadderBoard ladderBoard();
};

}  // namespace game
