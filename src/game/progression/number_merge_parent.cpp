/*
 * Runs the flat merge board: buying numbers into tiles, tracking the largest one and handing over
 * to play. The first purchase follows a fixed tutorial path; later ones go through the shared
 * ladder code, which reaches the tiles through the callbacks built in ladderBoard. Tile values are
 * read from the tiles themselves, except at the merge prompt, which reads their keys. The choice
 * between the cash and reward faces depends on both price and cash, so it is renewed after either
 * changes.
 */
#include "game/progression/number_merge_parent.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/progression/board_support.h"
#include "game/progression/drag_and_merge.h"
#include "game/services/advert_requests.h"
#include "game/stage/camera_rig.h"

namespace game {

const ladder::LadderKeys NumberMergeParent::kLadderKeys{prefs::CurrentNumberPlace, prefs::SetPrice,
                                                        prefs::FirstClick, rewards::MergeNumberPlace};

namespace {
constexpr std::size_t kTutorialTile = 3;  ///< list position of the tutorial purchase's tile
}

void NumberMergeParent::onCreate() {
    // The first board created keeps the slot; a later one does not replace it while it is set.
    if (!Instance) Instance = this;
}

void NumberMergeParent::onEnable() {
    // A gift on every opening until the first purchase; the cash label is not refreshed here.
    auto& prefs = engine::preferences(world());
    // Two openings before the first purchase add 50 in all.
    if (prefs.getInt(prefs::FirstClick) == 0)
        prefs.setInt(prefs::TotalCash, number::add(prefs.getInt(prefs::TotalCash), 25));
}

void NumberMergeParent::onFirstFrame() {
    auto& prefs = engine::preferences(world());
    if (prefs.getInt(prefs::IsFirstImageValue) == 0) {
        if (TutorialAnim) setShown(&TutorialAnim->object(), true);
        setShown(Play_Btn, false);
        setShown(Setting_Btn, false);
    }
    if (prefs.getInt(prefs::FirstClick) == 1) promptMergeWhenReady();
    // The price must be set up before setFaces, which compares it with the cash.
    ladder::setUpPrice(world(), kLadderKeys, PurchaseNumPrice, PurchaseNumPrice_Txt.get());
    setFaces();
    // Delayed because the maximum comes from the tiles' own values, which may not be loaded at
    // this point.
    invoke(METHOD(SetMaxValue), 0.5f);
}

void NumberMergeParent::onDisable() { progression::closeMergePanel(); }

void NumberMergeParent::SetMaxValue() {
    maxValue = GetMaxValue();
    progression::showOnPlayer(maxValue);
}

std::int32_t NumberMergeParent::GetMaxValue() { return progression::largestValue(allimages); }

// Despite its name this returns nothing: it closes the board and starts play, with the largest
// tile value shown on the player.
void NumberMergeParent::GetMaximumValue() {
    maxValue = GetMaxValue();
    object().setActive(false);
    progression::showOnPlayer(maxValue);
    progression::closeMergePanel();
    if (cameraFollow)
        cameraFollow->setEnabled(true);
    else
        engine::log::warn("flat merge board: no cameraFollow to enable for play");
    setShown(Hand, true);
    setShown(SwipeImage, true);
    SoundManager::play(&SoundManager::NumAddsound);
    setShown(Setting_Btn, true);
    adverts::restartIdleTimer();
    hub::sendLevelEvent("PlayLevel_");
}

void NumberMergeParent::CheckValues() {
    // Counts filled tiles only; null entries are skipped.
    FillImages =
        int(std::count_if(allimages.begin(), allimages.end(), [](auto& t) { return t && t->Value > 0; }));
}

void NumberMergeParent::ChangeImage(std::int32_t value) {
    // If two entries share the value the last one wins; for an unknown value CurrentImage keeps
    // its former sprite.
    for (const ImageInfo& info : imageInfos)
        if (info.value == value) CurrentImage = info.imagesource;
}

void NumberMergeParent::DisAbleAllHovers() {
    for (auto& hover : AllHovers) setShown(hover, false);
}

void NumberMergeParent::setFaces() {
    std::int32_t cash = engine::preferences(world()).getInt(prefs::TotalCash);
    // Strictly less, the same rule as PriceBelowCash in ladderBoard: a price of 25 with 25 in cash
    // does not count as affordable.
    ladder::showFace(PurchaseImage, RewImage, PurchaseNumPrice < cash);
}

// The callbacks capture this, so the result must not outlive the component; the callers here build
// a new one for each use.
ladder::LadderBoard NumberMergeParent::ladderBoard() {
    return ladder::LadderBoard{
        .keys = kLadderKeys,
        .rule = ladder::CashRule::PriceBelowCash,
        .price = PurchaseNumPrice,
        .priceText = PurchaseNumPrice_Txt.get(),
        .firstEmptySlot = [this]() -> std::optional<std::size_t> {
            // Null entries are passed over, so placeInSlot can use the returned slot without a
            // test of its own.
            for (std::size_t i = 0; i < allimages.size(); ++i)
                if (allimages[i] && allimages[i]->Value == 0) return i;
            return std::nullopt;
        },
        .placeInSlot = [this](std::size_t slot, std::int32_t value) { allimages[slot]->storeAndShow(value); },
        .setFaces = [this] { setFaces(); },
    };
}

void NumberMergeParent::PurchaseNum() {
    if (engine::preferences(world()).getInt(prefs::FirstClick) == 0) {
        tutorialPurchase();
        return;
    }
    ladder::LadderBoard board = ladderBoard();
    ladder::buyWithCash(world(), board);
    // Comes after the purchase, which may have filled the second tile that the prompt waits for.
    promptMergeWhenReady();
}

void NumberMergeParent::promptMergeWhenReady() {
    auto& prefs = engine::preferences(world());
    if (!TutorialAnim || prefs.getInt(prefs::IsFirstImageValue) != 0) return;
    // Read from the keys: the tiles may not have taken their values yet at the board's first frame.
    auto filled = std::count_if(allimages.begin(), allimages.end(),
                                [&](auto& t) { return t && prefs.getInt(t->ImageName) > 0; });
    // One number has nothing to merge with, so the prompt needs two filled tiles.
    if (filled >= 2) TutorialAnim->setTrigger("Merge");
}

void NumberMergeParent::tutorialPurchase() {
    auto& prefs = engine::preferences(world());
    // Ends the gift in onEnable and sends the next purchase down the ladder path.
    prefs.setInt(prefs::FirstClick, 1);
    setShown(Purchase_Btn, false);
    setShown(Arrow, true);
    if (SwipeTxt) setShown(&SwipeTxt->object(), true);
    // The tutorial tile keeps the sprite placed in the scene: only its value and image switch on.
    if (kTutorialTile < allimages.size() && allimages[kTutorialTile]) {
        DragAndMerge& tile = *allimages[kTutorialTile];
        // Value and key are set together: the maximum reads the first, the merge prompt the
        // second.
        tile.Value = 1;
        prefs.setInt(tile.ImageName, 1);
        if (tile.ImageSource) tile.ImageSource->setEnabled(true);
    } else {
        engine::log::error("flat merge board: no tile at list position {} for the tutorial purchase",
                           kTutorialTile);
    }
    if (TutorialAnim) TutorialAnim->setTrigger("Merge");
    // This path bypasses buyWithCash, so the ladder's place is written by hand.
    prefs.setInt(prefs::CurrentNumberPlace, 2);
    ladder::spendCash(world(), PurchaseNumPrice);
    // Runs after the cash is spent, so the faces reflect what is left.
    setFaces();
    adverts::restartIdleTimer();
}

void NumberMergeParent::GaveRewardMergeCash() {
    // Rewarded numbers use the same slot search and placement callbacks as cash purchases.
    ladder::LadderBoard board = ladderBoard();
    ladder::payReward(world(), board);
}

}  // namespace game
