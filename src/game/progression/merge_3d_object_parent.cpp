/*
 * Polls the pointer each frame and turns a press, a hold and a release into a merge, a move, a
 * deletion or a return to the start place. Trigger contacts only record what the box touches; the
 * release reads those records and acts on them. A box's number lives both in Value and in its
 * preference key, and the methods that change one change the other and the shown model. The giving
 * box is emptied last, because the receiver is filled from its Value.
 */
#include "game/progression/merge_3d_object_parent.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/storage/preferences_service.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/progression/board_support.h"
#include "game/progression/merge_3d_control.h"
#include "game/progression/merge_fold.h"
#include "game/services/advert_requests.h"

namespace game {

std::int32_t Merge3DobjectParent::readKey() { return engine::preferences(world()).getInt(BoxName); }
void Merge3DobjectParent::writeKey(std::int32_t value) {
    engine::preferences(world()).setInt(BoxName, value);
}

void Merge3DobjectParent::onFirstFrame() {
    startpos = transform().position();
    // Until the flag is set, Box1 starts with 1 and the other boxes keep what their keys hold. The
    // flag is set a second late, so Box1 still finds it at 0 if another box has its first frame
    // earlier.
    if (engine::preferences(world()).getInt(prefs::IsFirtMerge3D) == 0) {
        if (BoxName == "Box1") writeKey(1);
        invoke(METHOD(setpreffirst), 1.0f);
    }
    Value = readKey();
    SetNumber(Value);
}

void Merge3DobjectParent::setpreffirst() { engine::preferences(world()).setInt(prefs::IsFirtMerge3D, 1); }

void Merge3DobjectParent::SetNumber(std::int32_t value) {
    for (auto& model : mergeNumbers) setShown(model.NumberPrefab, false);
    for (auto& model : mergeNumbers) {
        if (model.value != value) continue;
        // A model is built the first time its value is shown; the stored reference keeps later
        // showings from building it again.
        if (!model.NumberPrefab && model.make) model.NumberPrefab = &model.make(object());
        setShown(model.NumberPrefab, true);
    }
}

void Merge3DobjectParent::storeAndShow(std::int32_t value) {
    writeKey(value);
    Value = readKey();
    SetNumber(Value);
}

// --- The pointer ---

void Merge3DobjectParent::onFrame() {
    const engine::Input& input = world().input();
    // The order matters: a press sets offset before the first follow, so the box does not jump,
    // and a release clears dragging before the follow test, so the box stays at startpos.
    if (input.mouseButtonDown(0)) pointerPressed(input.mousePosition());
    if (input.mouseButtonUp(0) && dragging) pointerReleased();
    if (dragging) followPointer(input.mousePosition());
}

glm::vec3 Merge3DobjectParent::pointerWorldPoint(glm::vec2 screenPoint) const {
    if (!cam) return transform().position();
    // The point of the ray at the box's depth along the camera's view.
    return progression::pointAtDepthOf(progression::pointerRay(world(), *cam, screenPoint), *cam,
                                       transform().position());
}

bool Merge3DobjectParent::hitByPointer(glm::vec2 screenPoint) const {
    if (!cam) {
        engine::log::error("box {}: no camera to pick with", BoxName);
        return false;
    }
    return progression::rayHits(world(), progression::pointerRay(world(), *cam, screenPoint), object());
}

void Merge3DobjectParent::pointerPressed(glm::vec2 screenPoint) {
    // An empty box holds nothing to carry.
    if (Value == 0 || !hitByPointer(screenPoint)) return;
    Merge3DControl* board = Merge3DControl::Instance.get();
    FAIL_NULL(board);
    dragging = true;
    // Taken at the grab so that the goal in followPointer begins at the box's own position,
    // wherever on the box the pointer landed.
    offset = transform().position() - pointerWorldPoint(screenPoint);
    board->CheckValues();
    // The bin is offered only after a first merge or deletion, with at least two filled boxes, and
    // never for the board's maximum. With boxes 4 and 2, lifting the 2 shows it and lifting the 4
    // does not.
    bool deletable = engine::preferences(world()).getInt(prefs::IsFirstImageValue3D) == 1 &&
                     board->FillBoxCounter >= 2 && Value != 0 && Value != board->maxValue;
    if (deletable) setShown(board->DustBin, true);
    engine::log::debug("CheckValue {}", board->FillBoxCounter);
    adverts::restartIdleTimer();
}

void Merge3DobjectParent::pointerReleased() {
    // Cleared before the board is looked up, so the box is let go even when there is no board.
    dragging = false;
    Merge3DControl* board = Merge3DControl::Instance.get();
    FAIL_NULL(board);
    board->CheckValues();
    engine::log::debug("DraggingFalse {}", board->FillBoxCounter);
    adverts::restartIdleTimer();
    // MergeObjects also returns false after a move onto an empty box; the box is then already
    // emptied, and setting startpos again changes nothing.
    if (currentMergeTarget && MergeObjects(*currentMergeTarget))
        currentMergeTarget = nullptr;
    else
        transform().setPosition(startpos);
    if (DustBinObject) {
        DeleteObjects(DustBinObject.get());
        DustBinObject = nullptr;
    } else {
        transform().setPosition(startpos);
    }
    setShown(board->DustBin, false);
}

void Merge3DobjectParent::followPointer(glm::vec2 screenPoint) {
    // In the board plane only: vertical pointer travel never lifts the box.
    glm::vec3 goal = pointerWorldPoint(screenPoint) + offset;
    // With startpos.x 2, goal.x 7 and a multiplier of 0.1, the box stands at x 2.5.
    transform().setPosition({startpos.x + (goal.x - startpos.x) * speedMultiplier, startpos.y,
                             startpos.z + (goal.z - startpos.z) * speedMultiplier});
}

// --- Contacts ---

void Merge3DobjectParent::onTriggerStay(engine::Collider& other) {
    // When several boxes are touched, the one reported last becomes the target.
    if (other.object().compareTag(tags::MergeObject)) currentMergeTarget = &other.object();
    if (other.object().compareTag(tags::DustBin)) DustBinObject = &object();
}

void Merge3DobjectParent::onTriggerExit(engine::Collider& other) {
    // Leaving a box touched earlier must not clear a newer target, hence the identity test.
    if (other.object().compareTag(tags::MergeObject) && currentMergeTarget == &other.object())
        currentMergeTarget = nullptr;
    if (other.object().compareTag(tags::DustBin)) DustBinObject = nullptr;
}

// --- Merging ---

void Merge3DobjectParent::take(Merge3DobjectParent& from) {
    Value = from.Value;
    SetNumber(Value);
    writeKey(Value);
}

// Key and Value are both 0 before SetMaxValue runs, so the emptied box cannot count toward the
// maximum. Callers must have passed the number on by then.
void Merge3DobjectParent::empty() {
    writeKey(0);
    Value = 0;
    SetNumber(0);
    transform().setPosition(startpos);
    if (Merge3DControl* board = Merge3DControl::Instance.get()) {
        board->SetMaxValue();
        setShown(board->DustBin, false);
    } else {
        engine::log::error("box {}: no 3D merge board in the scene", BoxName);
    }
    engine::log::debug("Merged with Same Value: {}", Value);
}

bool Merge3DobjectParent::MergeObjects(engine::Object& other) {
    auto* target = other.getComponent<Merge3DobjectParent>();
    FAIL_NULL(target, false);
    // This local does not hide the namespace prefs: a name before :: is looked up only among
    // namespaces, types and templates.
    auto& prefs = engine::preferences(world());
    // Two empty boxes hold nothing to merge (a merge of zeros would end the tutorial).
    if (Value != 0 && Value == target->Value) {
        // The target takes the result while Value still holds the number; empty() clears it. Two
        // boxes of 4 leave 8 in the target and 0 here.
        target->Value = merge::boxResult(Value);
        target->SetNumber(target->Value);
        target->writeKey(target->Value);
        empty();
        if (Merge3DControl* board = Merge3DControl::Instance.get()) board->finishGuide();
        // From here on pointerPressed may offer the dust bin.
        if (prefs.getInt(prefs::IsFirstImageValue3D) == 0) prefs.setInt(prefs::IsFirstImageValue3D, 1);
        prefs.setInt(prefs::IsTutorial, 0);
        SoundManager::play(&SoundManager::NumAddsound);
        return true;
    }
    if (target->Value == 0 && prefs.getInt(prefs::IsTutorial) == 0) {
        // take() copies Value, so it must come before empty().
        target->take(*this);
        empty();
    }
    return false;
}

bool Merge3DobjectParent::DeleteObjects(engine::Object*) {
    // The argument is not used: the held box is the one emptied.
    empty();
    if (Merge3DControl* board = Merge3DControl::Instance.get()) board->finishGuide();
    auto& prefs = engine::preferences(world());
    if (prefs.getInt(prefs::IsFirstImageValue3D) == 0) prefs.setInt(prefs::IsFirstImageValue3D, 1);
    SoundManager::play(&SoundManager::BrickSound);
    return true;
}

}  // namespace game
