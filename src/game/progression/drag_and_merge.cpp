/*
 * Carries one tile of a merge board from press to release. Pressing records the start position,
 * dragging shifts the tile, and each frame while it is held looks for a tile in reach to
 * highlight. Releasing tries a merge or move, then a deletion, and only afterwards puts the tile
 * back. A tile's number lives in Value, in the preference named by ImageName and in the sprite, so
 * code that changes one has to update the others. The fill count, maximum and sprite lookup are
 * shared through NumberMergeParent.
 */
#include "game/progression/drag_and_merge.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/ui_system.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/progression/board_support.h"
#include "game/progression/merge_fold.h"
#include "game/services/advert_requests.h"

namespace game {

void DragAndMerge::onCreate() { rectTransform = getComponent<engine::ui::RectTransform>(); }

glm::vec2 DragAndMerge::anchoredPosition() const {
    return rectTransform ? rectTransform->anchoredPosition() : glm::vec2(0);
}

std::int32_t DragAndMerge::readKey() { return engine::preferences(world()).getInt(ImageName); }
void DragAndMerge::writeKey(std::int32_t value) { engine::preferences(world()).setInt(ImageName, value); }

void DragAndMerge::setImageEnabled(bool enabled) {
    if (ImageSource) ImageSource->setEnabled(enabled);
}

void DragAndMerge::onFirstFrame() {
    auto& prefs = engine::preferences(world());
    Value = readKey();
    if (prefs.getInt(prefs::IsFirstImageValueSet) != 0) {
        showValue(Value);
    } else {
        // First run: every tile starts empty but "Image7", which keeps the sprite of the scene.
        engine::log::debug("FirstValueSet");
        writeKey(0);
        Value = readKey();
        if (ImageName == "Image7") {
            Value = 1;
            writeKey(1);
            engine::log::debug("ImageSetValue {} {}", ImageName, Value);
        }
        // The flag is set a second later because each tile reads it in its own first frame.
        // Written at once, it would send tiles that start later down the stored-value branch, and
        // they would miss this setup.
        invoke(METHOD(setpreffirst), 1.0f);
    }
    if (Value == 0) setImageEnabled(false);
}

void DragAndMerge::setpreffirst() { engine::preferences(world()).setInt(prefs::IsFirstImageValueSet, 1); }

/// The sprite of `value` at its native size (the board's lookup; a value without an entry keeps
/// the sprite of the previous lookup).
void DragAndMerge::showValue(std::int32_t value) {
    NumberMergeParent* board = NumberMergeParent::Instance.get();
    FAIL_NULL(board);
    // ChangeImage leaves its result in the board's CurrentImage, which all tiles share, so it has
    // to be read straight after the lookup.
    board->ChangeImage(value);
    FAIL_NULL(ImageSource);
    ImageSource->sprite = board->CurrentImage;
    if (engine::ui::UiSystem::of(world())) ImageSource->setNativeSize();
}

void DragAndMerge::storeAndShow(std::int32_t value) {
    writeKey(value);
    Value = readKey();
    // An empty tile has its image disabled, so it is enabled here whatever the value; callers
    // should pass a number above 0.
    setImageEnabled(true);
    showValue(Value);
}

void DragAndMerge::UpdateVisual(std::int32_t newValue) {
    FAIL_NULL(Val_Txt);
    setLabel(*Val_Txt, std::to_string(newValue));
}

void DragAndMerge::onPointerDown(const engine::ui::PointerEvent&) {
    // Taken before any movement, as onPointerUp returns the tile to this point whether or not the
    // drop did anything.
    originalPosition = anchoredPosition();
    IsDrag = IsDown = true;
    setShown(HoverImage, true);
    if (NumberMergeParent* board = NumberMergeParent::Instance.get()) {
        board->CheckValues();
        // The marker stays hidden until IsFirstImageValue is 1, which endTutorial writes at the
        // first merge. With a board maximum of 16, holding a 4 shows it and holding a 16 does not.
        bool deletable = engine::preferences(world()).getInt(prefs::IsFirstImageValue) == 1 &&
                         board->FillImages >= 2 && Value != board->maxValue;
        if (deletable && delete_) setShown(&delete_->object(), true);
    } else {
        engine::log::error("tile {}: no flat merge board in the scene", ImageName);
    }
    adverts::restartIdleTimer();
}

void DragAndMerge::onPointerDrag(const engine::ui::PointerEvent& e) {
    // The interface's canvas works in screen units, so its scale factor is 1.
    if (rectTransform) rectTransform->setAnchoredPosition(anchoredPosition() + e.delta);
}

void DragAndMerge::onPointerUp(const engine::ui::PointerEvent&) {
    // Must run before the position is restored, since both the reach test and the deletion test
    // measure from where the tile was dropped.
    CheckForMerge();
    if (rectTransform) rectTransform->setAnchoredPosition(originalPosition);
    // Clearing IsDown stops the hover search in onFrame, which would otherwise switch highlights
    // on again after they are cleared below.
    IsDrag = IsDown = false;
    if (delete_) setShown(&delete_->object(), false);
    if (NumberMergeParent* board = NumberMergeParent::Instance.get()) {
        board->DisAbleAllHovers();
        board->CheckValues();
    }
}

void DragAndMerge::onFrame() {
    if (IsDown) CheckHover();
}

void DragAndMerge::CheckHover() {
    for (DragAndMerge* tile : world().findObjectsOfType<DragAndMerge>()) {
        setShown(tile->HoverImage, false);
        // Repeated inside the loop because the pass over all tiles also switches off this tile's
        // own highlight.
        setShown(HoverImage, true);
        if (tile != this && glm::distance(tile->anchoredPosition(), anchoredPosition()) < kReachUnits) {
            ChangeHover(*tile);
            return;
        }
    }
}

void DragAndMerge::ChangeHover(DragAndMerge& other) {
    setShown(HoverImage, false);
    setShown(other.HoverImage, true);
}

void DragAndMerge::CheckForMerge() {
    // The first tile found within reach is taken, not the nearest, and the loop then stops, so one
    // drop affects at most one other tile. The limit is strict: a distance of exactly 90 does not
    // count.
    for (DragAndMerge* tile : world().findObjectsOfType<DragAndMerge>()) {
        if (tile != this && glm::distance(tile->anchoredPosition(), anchoredPosition()) < kReachUnits) {
            MergeWith(*tile);
            break;
        }
    }
    // The deletion test runs after any merge too; the emptied tile then just stays empty.
    NumberMergeParent* board = NumberMergeParent::Instance.get();
    FAIL_NULL(board);
    if (!delete_) return;
    auto* marker = delete_->getComponent<engine::ui::RectTransform>();
    FAIL_NULL(marker);
    bool far = glm::distance(anchoredPosition(), marker->anchoredPosition()) > kDeleteUnits;
    // At 1150 units from the marker, a 4 is thrown away while the board maximum is 16, but the 16
    // itself stays; at 1000 units nothing is deleted.
    if (far && board->FillImages >= 2 && Value != board->maxValue) {
        engine::log::debug("DeleteImage");
        setImageEnabled(false);
        Value = 0;
        SoundManager::play(&SoundManager::BrickSound);
        writeKey(0);
    }
}

void DragAndMerge::empty() {
    setImageEnabled(false);
    Value = 0;
    writeKey(0);
}

// The result always lands in the other tile and this one is emptied, so the held tile returns to
// its place blank. An empty tile dropped on a filled one changes nothing.
void DragAndMerge::MergeWith(DragAndMerge& other) {
    NumberMergeParent* board = NumberMergeParent::Instance.get();
    FAIL_NULL(board);
    if (Value == other.Value) {
        std::int32_t r = merge::flatTileResult(Value);
        // Two 4s that give 8 pass silently; a result other than the plain double is logged.
        if (r != number::multiply(Value, 2)) engine::log::debug("NewValue {}", r);
        other.Value = r;
        other.showValue(r);
        other.writeKey(r);
        engine::log::debug("Merged to form new value {}", r);
        empty();
        setShown(HoverImage, false);
        setShown(other.HoverImage, false);
        // Only a merge ends the tutorial; a move onto an empty tile leaves it running.
        if (engine::preferences(world()).getInt(prefs::IsFirstImageValue) == 0) endTutorial(*board);
    } else if (other.Value == 0) {
        // The number is copied before empty() resets Value to 0; in the reverse order it would be
        // lost. Moving an 8 leaves 8 in the other tile and 0 here.
        other.Value = Value;
        other.writeKey(Value);
        other.setImageEnabled(true);
        other.showValue(Value);
        empty();
    } else {
        return;  // different values: the tile goes back on release
    }
    // Reached only after a merge or move, and before CheckForMerge goes on to compare with
    // maxValue.
    board->SetMaxValue();
    SoundManager::play(&SoundManager::NumAddsound);
}

void DragAndMerge::endTutorial(NumberMergeParent& board) {
    // Storing the flag makes this a one-time step and lets later presses show the delete marker.
    engine::preferences(world()).setInt(prefs::IsFirstImageValue, 1);
    if (board.TutorialAnim) setShown(&board.TutorialAnim->object(), false);
    setShown(board.Play_Btn, true);
    setShown(board.Arrow, false);
    if (board.SwipeTxt) setShown(&board.SwipeTxt->object(), false);
    setShown(board.playbtnTutorial, true);
}

}  // namespace game
