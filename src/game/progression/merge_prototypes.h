#pragma once
// Two drag-and-merge prototypes for 3D objects, each working on its own object once placed in a
// scene (a designer's test bed for the 3D board).
//
// - DragAndMerge3D: pressed under the pointer (a ray from the scene's first camera) it follows
//   the point the ray hits beyond it; dropped within 1 unit of another with an equal value, it merges into
//   it: the other holds the sum (in memory and in its preference key), this one is hidden (its
//   value 0, its renderer and collider off, its key 0) and the flat board's maximum is refreshed.
// - DragObject: follows the pointer at its own depth while held and goes back where it started
//   when let go; held over an equal-valued "MergeObject" it snaps there and leaves (hidden, its
//   value 0).
//
// World units. State: each DragAndMerge3D's key (`ObjectName`), "IsFirstValue", "IsFirstValueSet".

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"

namespace game {

class DragAndMerge3D : public engine::Component {
public:
    engine::Ref<engine::Object> objectTransform;  ///< its own placement, taken at creation
    int Value = 0;
    std::string ObjectName;  ///< its key in the preference store
    glm::vec3 offset{0};
    bool IsDrag = false, IsDown = false;
    engine::Ref<engine::render::MeshRenderer> ObjectRenderer;
    float mergeDistance = 1;  ///< world units

    bool CanMergeWith(const DragAndMerge3D& other) const { return Value == other.Value; }
    void SetPrefFirst();  ///< "IsFirstValueSet" := 1

protected:
    void onCreate() override { objectTransform = &object(); }
    void onFrame() override;

private:
    /// Drops this one into the first equal one close by; false when there is none.
    bool mergeNearby();
    void hide();
};

class DragObject : public engine::Component {
public:
    engine::Ref<engine::render::Camera> cam;
    int Value = 0;
    glm::vec3 startpos{0}, offset{0};
    bool dragging = false;

protected:
    void onFirstFrame() override { startpos = transform().position(); }
    void onFrame() override;
    void onTriggerStay(engine::Collider& other) override;

private:
    glm::vec3 pointerWorldPoint() const;
};

}  // namespace game
