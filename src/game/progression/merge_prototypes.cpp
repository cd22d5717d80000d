/*
 * Lets 3D pieces be carried with the pointer and joined with equal ones, in two independent
 * components that each poll input every frame. DragAndMerge3D slides along whatever surface the
 * ray meets behind the piece and looks for a partner once, at the drop. DragObject stays at its
 * own depth and joins through trigger contact while still held. In both, the piece that was
 * carried ends with Value 0 after joining.
 */
#include "game/progression/merge_prototypes.h"

#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/progression/board_support.h"
#include "game/progression/number_merge_parent.h"

namespace game {

namespace {

/// The scene's first active camera, the one that draws.
engine::render::Camera* mainCamera(engine::World& world) {
    for (auto* camera : world.findObjectsOfType<engine::render::Camera>())
        if (camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

/// The first hit on `ray` that is not `self` or its children: a carried piece follows what lies
/// under it, never its own surface (which would walk it along the ray, away from the pointer).
std::optional<engine::RaycastHit> hitBeyond(engine::World& world, engine::Ray ray,
                                            const engine::Object& self) {
    // The limit ends the search when the ray keeps striking the piece's own colliders; after eight
    // such hits it counts as no hit.
    for (int tries = 0; tries < 8; ++tries) {
        auto hit = engine::Physics::of(world).raycast(ray);
        if (!hit || !hit->collider) return std::nullopt;
        engine::Object& struck = hit->collider->object();
        if (&struck != &self && !struck.isChildOf(self)) return hit;
        // Restarts just past the struck point, or the next cast could meet the same surface there
        // again.
        ray.origin = hit->point + ray.direction * 1e-3f;
    }
    return std::nullopt;
}

void setCollidersEnabled(engine::Object& object, bool enabled) {
    for (engine::Collider* c : object.getComponentsInChildren<engine::Collider>(true)) c->setEnabled(enabled);
}

}  // namespace

// --- DragAndMerge3D ---

void DragAndMerge3D::SetPrefFirst() { engine::preferences(world()).setInt(prefs::IsFirstValueSet, 1); }

void DragAndMerge3D::onFrame() {
    const engine::Input& input = world().input();
    engine::render::Camera* camera = mainCamera(world());
    if (input.mouseButtonDown(0) && camera) {
        engine::Ray ray = progression::pointerRay(world(), *camera, input.mousePosition());
        if (progression::rayHits(world(), ray, object())) {
            IsDrag = IsDown = true;
            // Measured from what lies under the piece, the surface it follows while carried.
            auto under = hitBeyond(world(), ray, object());
            // With the surface at (2, 0, 3) and the piece at (2, 1, 3) the offset is (0, 1, 0);
            // when the ray later meets (5, 0, 3) the piece goes to (5, 1, 3).
            offset = under ? transform().position() - under->point : glm::vec3(0);
        }
    }
    if (IsDrag && camera) {
        engine::Ray ray = progression::pointerRay(world(), *camera, input.mousePosition());
        // With nothing under the pointer the piece stays where it last was.
        if (auto hit = hitBeyond(world(), ray, object())) transform().setPosition(hit->point + offset);
    }
    if (input.mouseButtonUp(0)) {
        // Only the piece that was carried is dropped: a release elsewhere merges nothing.
        bool dropped = IsDrag;
        // Cleared only after dropped has kept the old state.
        IsDrag = IsDown = false;
        if (dropped) mergeNearby();
    }
}

bool DragAndMerge3D::mergeNearby() {
    if (Value == 0) return false;  // a hidden piece holds nothing
    glm::vec3 here = transform().position();
    // Takes the first match in search order, which need not be the nearest.
    for (DragAndMerge3D* other : world().findObjectsOfType<DragAndMerge3D>()) {
        if (other == this || other->Value == 0 || !CanMergeWith(*other)) continue;
        // A distance of exactly mergeDistance is already too far.
        if (glm::distance(here, other->transform().position()) >= mergeDistance) continue;
        auto& prefs = engine::preferences(world());
        // Must run before hide(), which sets this Value to 0. As the values are equal, the sum is
        // a doubling: 4 and 4 give 8.
        other->Value = number::add(other->Value, Value);
        prefs.setInt(other->ObjectName, other->Value);
        hide();
        prefs.setInt(ObjectName, 0);
        if (prefs.getInt(prefs::IsFirstValue) == 0) prefs.setInt(prefs::IsFirstValue, 1);
        if (NumberMergeParent* board = NumberMergeParent::Instance.get())
            board->SetMaxValue();
        else
            engine::log::debug("drag-and-merge prototype: no flat board to refresh");
        return true;
    }
    return false;
}

void DragAndMerge3D::hide() {
    // Hidden, it can neither be picked nor merged again.
    Value = 0;
    // The object itself stays active; only its renderer and colliders, those of its children
    // included, are switched off.
    if (ObjectRenderer) ObjectRenderer->setEnabled(false);
    setCollidersEnabled(object(), false);
}

// --- DragObject ---

glm::vec3 DragObject::pointerWorldPoint() const {
    if (!cam) return transform().position();
    return progression::pointAtDepthOf(
        progression::pointerRay(world(), *cam, world().input().mousePosition()), *cam,
        transform().position());
}

void DragObject::onFrame() {
    const engine::Input& input = world().input();
    if (input.mouseButtonDown(0) && cam &&
        progression::rayHits(world(), progression::pointerRay(world(), *cam, input.mousePosition()),
                             object())) {
        dragging = true;
        // Keeps the grabbed spot under the pointer, so the piece does not jump on the first
        // follow.
        offset = transform().position() - pointerWorldPoint();
    }
    // Handled before the follow step, which would otherwise move the piece away from startpos
    // again.
    if (input.mouseButtonUp(0) && dragging) {
        dragging = false;
        engine::log::debug("DraggingFolse");
        transform().setPosition(startpos);
    }
    if (dragging) transform().setPosition(pointerWorldPoint() + offset);
}

void DragObject::onTriggerStay(engine::Collider& other) {
    if (!other.object().compareTag(tags::MergeObject)) return;
    auto* match = other.object().getComponent<DragObject>();
    if (!match || match == this || match->Value != Value) return;
    transform().setPosition(other.object().transform().position());
    // Only the held piece is emptied and switched off; the one it meets keeps its value, with no
    // doubling.
    if (!dragging) return;
    dragging = false;
    Value = 0;
    object().setActive(false);
}

}  // namespace game
