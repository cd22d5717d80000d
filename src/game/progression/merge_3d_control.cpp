/*
 * Runs the purchases, tutorial and start of play for a board of 3D boxes. Purchases and advert
 * rewards both go through ladderBoard(), which gives the ladder functions callbacks into this
 * board, so they fill boxes by the same search. While FirstClick3D is 0, the buy button leads to
 * tutorialPurchase() instead, which fills fixed boxes and shows the guide that finishGuide() later
 * removes. Play recomputes the maximum, hides the board, places the camera and stores the number
 * for the run. Progress is kept in preferences; maxValue is a working figure that has to be
 * refreshed after changes.
 */
#include "game/progression/merge_3d_control.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/progression/board_support.h"
#include "game/progression/merge_3d_object_parent.h"
#include "game/services/advert_requests.h"
#include "game/stage/camera_rig.h"

namespace game {

const ladder::LadderKeys Merge3DControl::kLadderKeys{prefs::CurrentNumberPlace3D, prefs::SetPrice3D,
                                                     prefs::FirstClick3D, rewards::MergeNumberPlace3D};

namespace {
void showAnimatorObject(const engine::Ref<engine::animation::Animator>& animator, bool shown) {
    if (animator) setShown(&animator->object(), shown);
}
}  // namespace

void Merge3DControl::onCreate() {
    if (!Instance) Instance = this;
}

void Merge3DControl::onEnable() {
    // Once ever: the gift, and moves stay locked until the first merge. "FirstClick" is the flat
    // board's flag, so a player who opens this board first gets no flat-board gift or tutorial.
    auto& prefs = engine::preferences(world());
    // OnClickStartPlay deactivates this object, so onEnable runs again whenever the board is
    // reopened; the stored flag keeps the gift from being paid twice.
    if (prefs.getInt(prefs::FirstClick) == 0) {
        prefs.setInt(prefs::FirstClick, 1);
        prefs.setInt(prefs::TotalCash, number::add(prefs.getInt(prefs::TotalCash), 25));
        prefs.setInt(prefs::IsTutorial, 1);
    }
}

void Merge3DControl::onFirstFrame() {
    auto& prefs = engine::preferences(world());
    // This flag is 0 until tutorialPurchase() writes it, so a player who leaves before buying sees
    // the tutorial again at the next start.
    if (prefs.getInt(prefs::IsFirstImageValue3D) == 0) {
        showAnimatorObject(TutorialAnim, true);
        setShown(Play_Btn, false);
        setShown(Setting_Btn, false);
    }
    // maxValue is not computed for the first half second. Code that needs the maximum earlier must
    // call GetMaxValue itself, as OnClickStartPlay does.
    invoke(METHOD(SetMaxValue), 0.5f);
    // The price has to be set up before the log and the cash comparison below, which both read
    // PurchaseNumPrice.
    ladder::setUpPrice(world(), kLadderKeys, PurchaseNumPrice, PurchaseNumPrice_Txt.get());
    engine::log::debug("PriceValue {}", PurchaseNumPrice);
    // At the first frame a price equal to the cash shows the advert face, though a click buys.
    ladder::showFace(PurchaseImage, RewImage, PurchaseNumPrice < prefs.getInt(prefs::TotalCash));
}

void Merge3DControl::SetMaxValue() {
    maxValue = GetMaxValue();
    progression::showOnPlayer(maxValue);
}

std::int32_t Merge3DControl::GetMaxValue() { return progression::largestValue(AllObjects); }

void Merge3DControl::CheckValues() {
    // Missing and empty boxes are left out: values 2, 0 and 4 plus one null entry count as 2.
    FillBoxCounter =
        int(std::count_if(AllObjects.begin(), AllObjects.end(), [](auto& b) { return b && b->Value > 0; }));
}

void Merge3DControl::finishGuide() {
    // The visible guide line serves as the state of this step. Once it is hidden, further merges
    // or deletions return here and do not bring up TutorialAnim2 again.
    if (!LineRender || !LineRender->activeInHierarchy()) return;
    setShown(LineRender, false);
    setShown(HandObject, false);
    setShown(Play_Btn, true);
    showAnimatorObject(TutorialAnim2, true);
}

void Merge3DControl::OnClickStartPlay() {
    // Computed afresh because boxes may have changed since the last SetMaxValue; the same figure
    // is shown on the player and stored at the end.
    maxValue = GetMaxValue();
    // Deactivating the board does not end this call; the remaining steps still run on the same
    // component.
    object().setActive(false);
    progression::showOnPlayer(maxValue);
    progression::closeMergePanel();
    if (cameraFollow && MainCamPos) {
        const engine::Transform& pose = MainCamPos->transform();
        // The camera takes the play pose before its follow component is enabled, so following
        // starts from that pose and not from the merge view.
        cameraFollow->transform().setPositionAndRotation(pose.position(), pose.rotation());
        cameraFollow->object().setActive(true);
        cameraFollow->setEnabled(true);
    } else {
        engine::log::warn("3D merge board: no cameraFollow or MainCamPos for play");
    }
    setShown(Hand, true);
    setShown(SwipeImage, true);
    SoundManager::play(&SoundManager::NumAddsound);
    setShown(Setting_Btn, true);
    adverts::restartIdleTimer();
    hub::sendLevelEvent("PlayLevel_");
    setShown(Play_Btn, false);
    setShown(Purchase_Btn, false);
    adverts::restartIdleTimer();
    if (TutorialAnim2 && TutorialAnim2->object().activeInHierarchy())
        showAnimatorObject(TutorialAnim2, false);
    if (Hub* hub = Hub::Instance.get()) {
        setShown(hub->MergeControl_Btn, true);
        setShown(hub->SkinSelect_Btn, true);
        setShown(hub->Infinite_Btn, true);
    } else {
        engine::log::warn("3D merge board: no game manager to show the menu buttons on");
    }
    // Also when the board's maximum is smaller than the stored base number.
    engine::preferences(world()).setInt(prefs::PlayerNumber, maxValue);
}

void Merge3DControl::PurchaseNum() {
    engine::log::debug("ClickOnPurchaseNum");
    for (auto& box : AllObjects) {
        if (!box) continue;
        // The message is logged for each filled box passed over, not just for a full board. With
        // values 2, 0 and 4 it appears once, and the 1 goes into the second box. If no box is
        // empty, nothing is placed.
        if (box->Value != 0) {
            engine::log::debug("AllSlots are full");
            continue;
        }
        box->storeAndShow(1);
        return;
    }
}

void Merge3DControl::setFacesAfterPurchase() {
    std::int32_t cash = engine::preferences(world()).getInt(prefs::TotalCash);
    // A price of 100 shows the cash face with 100 cash and the advert face with 99.
    ladder::showFace(PurchaseImage, RewImage, !(cash < PurchaseNumPrice));
}

ladder::LadderBoard Merge3DControl::ladderBoard() {
    // The callbacks capture this component, so the result is meant for immediate use and must not
    // outlive the board.
    return ladder::LadderBoard{
        .keys = kLadderKeys,
        .rule = ladder::CashRule::PriceWithinCash,
        .price = PurchaseNumPrice,
        .priceText = PurchaseNumPrice_Txt.get(),
        .firstEmptySlot = [this]() -> std::optional<std::size_t> {
            // Null entries are skipped, which is why placeInSlot can dereference the slot it is
            // given without a test. The lowest index wins; a full board yields no slot.
            for (std::size_t i = 0; i < AllObjects.size(); ++i)
                if (AllObjects[i] && AllObjects[i]->Value == 0) return i;
            return std::nullopt;
        },
        .placeInSlot = [this](std::size_t slot,
                              std::int32_t value) { AllObjects[slot]->storeAndShow(value); },
        .setFaces = [this] { setFacesAfterPurchase(); },
    };
}

void Merge3DControl::PurchaseNum3D() {
    // The first click bypasses the ladder; tutorialPurchase() sets this flag, so later clicks take
    // the normal path.
    if (engine::preferences(world()).getInt(prefs::FirstClick3D) == 0) {
        tutorialPurchase();
        return;
    }
    ladder::LadderBoard board = ladderBoard();
    ladder::buyWithCash(world(), board);
}

void Merge3DControl::tutorialPurchase() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::IsFirstImageValue3D, 1);
    prefs.setInt(prefs::FirstClick3D, 1);
    setShown(Purchase_Btn, false);
    if (AllObjects.size() < 2 || !AllObjects[0] || !AllObjects[1]) {
        engine::log::error("3D merge board: the tutorial purchase needs boxes at list positions 0 and 1");
    } else {
        // The first box's value and model follow its key at the next start.
        prefs.setInt(AllObjects[0]->BoxName, 1);
    }
    prefs.setInt(prefs::CurrentNumberPlace3D, 2);
    ladder::spendCash(world(), PurchaseNumPrice);
    // finishGuide() acts only while this line is active, so showing it here is what lets the first
    // merge bring Play back.
    setShown(LineRender, true);
    setShown(HandObject, true);
    if (AllObjects.size() >= 2 && AllObjects[1]) {
        Merge3DobjectParent& second = *AllObjects[1];
        prefs.setInt(second.BoxName, 1);
        second.SetNumber(1);
        // Read back from the key written just above, so the box holds the stored 1 and can take
        // part in a merge at once.
        second.Value = prefs.getInt(second.BoxName);
    }
    // Must follow spendCash, because the face depends on the cash that is left.
    setFacesAfterPurchase();
    showAnimatorObject(TutorialAnim, false);
    SoundManager::play(&SoundManager::NumAddsound);
    adverts::restartIdleTimer();
}

void Merge3DControl::GaveRewardMergeCash() {
    // The board description is built anew for each payout, so the reward looks for an empty box at
    // the time it is paid, not when the advert was requested.
    ladder::LadderBoard board = ladderBoard();
    ladder::payReward(world(), board);
}

}  // namespace game
