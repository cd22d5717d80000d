#pragma once
// Where interface elements stand: the canvas (the screen, 1080 units wide, origin bottom left, y
// up, the same units as Input's pointer), the layout data of each element (anchors, pivot, size)
// and canvas groups that fade or lock a whole subtree.
//
// The object's Transform stays the authority for movement: an element's anchored position is its
// transform's local x and y, its rotation the transform's, its scale the transform's, so tweens
// that move, turn, scale or punch objects move interface elements alike. Rects are derived from
// the parent chain whenever asked; nothing is cached, so they are never stale.

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/scene/component.h"

namespace engine::ui {

/// The screen the interface is drawn on. Its children are the interface; lower sortOrder draws
/// first (underneath).
class Canvas : public Component {
public:
    int sortOrder = 0;
    /// Screen units: 1080 wide, Input::screenHeight() high.
    glm::vec2 size() const;
};

/// An element's place within its parent's rect.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};  ///< 0..1 of the parent's rect
    glm::vec2 pivot{0.5f};                       ///< 0..1 of this rect
    /// Screen units: the size when the anchors meet, else added to the span between them.
    glm::vec2 sizeDelta{100.0f};

    /// Screen units from the anchor reference point to the pivot: the transform's local x, y.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);

    /// Pins to one point of the parent (anchors and pivot there), at a size and offset.
    void place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0});
    /// Fills the parent, less insets in screen units (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// Screen units, as laid out now.
    glm::vec2 size() const;
    /// Screen-space corners: bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> worldCorners() const;
    /// Screen-space bounding box of the corners: min (x, y) and max.
    std::pair<glm::vec2, glm::vec2> screenRect() const;
    bool containsScreenPoint(glm::vec2 screenPoint) const;
    /// A screen point in this rect's local units (origin at the pivot).
    glm::vec2 screenToLocal(glm::vec2 screenPoint) const;
};

/// Fades a subtree, and can make it ignore the pointer or lock its controls.
class CanvasGroup : public Component {
public:
    float alpha = 1;             ///< multiplies the subtree's colours
    bool blocksRaycasts = true;  ///< false: the pointer passes through the subtree
    bool interactable = true;    ///< false: the subtree's buttons and sliders ignore input
};

/// An element's frame: its local space (screen units, origin at the pivot) into screen space.
struct ElementFrame {
    glm::mat4 toScreen{1.0f};
    glm::vec2 rectMin{0.0f}, rectMax{0.0f};  ///< local units

    glm::vec2 size() const { return rectMax - rectMin; }
    glm::vec2 center() const { return (rectMin + rectMax) * 0.5f; }
    bool contains(glm::vec2 screenPoint) const;
};

/// The frame of a canvas of the world, with the screen's size.
ElementFrame canvasFrame(glm::vec2 canvasSize);
/// A child's frame within its parent's: by its RectTransform, or (for a plain object) by its
/// transform alone over the parent's rect.
ElementFrame childFrame(const ElementFrame& parent, const Object& child);
/// An object's frame, from its canvas down; a zero frame when no canvas is above it.
ElementFrame frameOf(const Object& object);
/// Whether every CanvasGroup above (and on) the object lets its controls be used.
bool groupsAllowInteraction(const Object& object);

}  // namespace engine::ui
