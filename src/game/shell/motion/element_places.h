#pragma once
// Where the interface motions aim: screen points of elements and canvases, and the anchored
// position that puts an element's pivot on a screen point.
//
// An element's transform holds its anchored position as local x and y (engine/ui/rect_transform.h),
// so its world position is no screen point; the motions that send an element "to the canvas's
// centre" or "to a marker" work in screen units through these. Objects without a canvas above
// them are 3D objects: for those the same questions are answered in world space.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Object;
}

namespace game::motion {

/// Whether the object lies under a canvas (an interface element or the canvas itself).
bool onCanvas(const engine::Object& object);
/// The screen point of the object's pivot (its frame's origin).
glm::vec2 pivotOnScreen(const engine::Object& object);
/// The screen point of the centre of the object's rect (a canvas: the screen's centre).
glm::vec2 centreOnScreen(const engine::Object& object);
/// The size of the screen the object is drawn on, screen units.
glm::vec2 screenSizeOf(const engine::Object& object);
/// The local position (x, y: the anchored position; z kept) that puts the element's pivot on
/// `screenPoint`, whatever its anchors and its parents' scale.
glm::vec3 localPositionAtScreen(const engine::Object& element, glm::vec2 screenPoint);
/// The local position that puts `self` where `marker` stands: on a canvas, the marker's pivot;
/// in 3D, the marker's world position in the space of self's parent.
glm::vec3 localPositionAt(const engine::Object& self, const engine::Object& marker);

}  // namespace game::motion
