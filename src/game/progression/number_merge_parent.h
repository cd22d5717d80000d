#pragma once
// NumberMergeParent: the flat-tile merge board, a screen-space panel of image tiles shown between
// runs. It sells number blocks into the lowest empty tile by the purchase ladder (its own keys
// "CurrentNumberPlace", "SetPrice", "FirstClick"), runs the first-run tutorial, finds the board's
// largest value and hands it to the run's player number, and starts the run from its Play button.
// The tiles (DragAndMerge, drag_and_merge.h) do the merging, moving and deleting and call back here.
//
// One per scene: `Instance` is the first created. Every reference below is set by content; a
// missing one is logged where it is needed. Tile values live in the tiles' own keys.
// Cash: "greater than the price" buys; "TotalCash" sums saturate.

#include <cstdint>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/ui/ui_draw.h"
#include "game/common/ui_types.h"
#include "game/progression/purchase_ladder.h"

namespace game {

class CameraFollow;
class DragAndMerge;

/// The sprite of one tile value.
struct ImageInfo {
    std::int32_t value = 0;
    engine::ui::SpriteId imagesource = 0;
};

/// Marks a tile's delete target; only its object and rectangle are used.
class DeleteImage : public engine::Component {};

/// Plain data kept by the scene; no rule reads it.
class ParentImageHolder : public engine::Component {
public:
    std::int32_t Value = 0;
    engine::Ref<DragAndMerge> CurrentImage;
};

class NumberMergeParent : public engine::Component {
public:
    static inline engine::Ref<NumberMergeParent> Instance;  ///< first created wins

    static const ladder::LadderKeys kLadderKeys;  ///< "CurrentNumberPlace", "SetPrice", "FirstClick"

    // --- Board ---
    std::vector<engine::Ref<engine::Object>> AllHovers;  ///< every tile's highlight
    std::vector<engine::Ref<DragAndMerge>> allimages;    ///< the slots in designer order
    std::int32_t maxValue = 0;                           ///< the board maximum, from SetMaxValue and Play
    int FillImages = 0;                                  ///< tiles holding a value above 0, from CheckValues
    std::vector<ImageInfo> imageInfos;                   ///< the sprite of each value
    engine::ui::SpriteId CurrentImage = 0;               ///< the last ChangeImage lookup

    // --- Tutorial and menu ---
    engine::Ref<engine::animation::Animator> TutorialAnim;
    engine::Ref<engine::Object> Arrow, playbtnTutorial, Play_Btn, Setting_Btn;
    engine::Ref<Label> SwipeTxt;
    engine::Ref<engine::Object> Hand, SwipeImage;  ///< the steering hint shown when play starts
    engine::Ref<CameraFollow> cameraFollow;        ///< enabled again when play starts

    // --- Buy button ---
    std::int32_t PurchaseNumPrice = 0;  ///< cash; a copy of "SetPrice"
    engine::Ref<Label> PurchaseNumPrice_Txt;
    engine::Ref<engine::Object> PurchaseImage;  ///< the cash face
    engine::Ref<engine::Object> RewImage;       ///< the advert face
    engine::Ref<engine::Object> Purchase_Btn;   ///< hidden by the tutorial purchase

    /// maxValue from GetMaxValue, then shown on the player number.
    void SetMaxValue();
    /// The largest tile value; 0 (and an error) with no tiles.
    std::int32_t GetMaxValue();
    /// The Play button.
    void GetMaximumValue();
    void CheckValues();
    /// CurrentImage := the sprite of the last imageInfos entry for `value`; kept when none matches.
    void ChangeImage(std::int32_t value);
    void DisAbleAllHovers();
    /// The buy button.
    void PurchaseNum();
    /// The rewarded advert of the buy button paid (tag "MergeNumberPlace").
    void GaveRewardMergeCash();

protected:
    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;
    void onDisable() override;

private:
    void tutorialPurchase();
    /// While the tutorial runs: the prompt's hand slides one tile onto another once two tiles hold
    /// a value (a board opened after the 3D board's gift has none to slide until a purchase).
    void promptMergeWhenReady();
    void setFaces();
    ladder::LadderBoard ladderBoard();
};

}  // namespace game
