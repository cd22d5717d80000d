/*
 * Converts between screen points and the local positions that motions animate to. Elements under a
 * canvas are measured through their frame's toScreen matrix, while other objects go through world
 * space. The functions only read the scene and return a position; moving the object is left to the
 * caller.
 */
#include "game/shell/motion/element_places.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace game::motion {

namespace eui = engine::ui;

bool onCanvas(const engine::Object& object) { return object.getComponentInParent<eui::Canvas>() != nullptr; }

glm::vec2 pivotOnScreen(const engine::Object& object) {
    return glm::vec2(eui::frameOf(object).toScreen * glm::vec4(0, 0, 0, 1));
}

glm::vec2 centreOnScreen(const engine::Object& object) {
    const eui::ElementFrame frame = eui::frameOf(object);
    return glm::vec2(frame.toScreen * glm::vec4(frame.center(), 0, 1));
}

glm::vec2 screenSizeOf(const engine::Object& object) {
    if (const auto* canvas = object.getComponentInParent<eui::Canvas>()) return canvas->size();
    return {engine::Input::kScreenWidth, object.world().input().screenHeight()};
}

glm::vec3 localPositionAtScreen(const engine::Object& element, glm::vec2 screenPoint) {
    const glm::vec3 local = element.transform().localPosition();
    // A 3D object or one without a parent gets its present position back, so a motion aimed there
    // goes nowhere.
    if (!onCanvas(element) || !element.parent()) return local;
    // The step from where the pivot is to where it should be, in the parent's local units: the
    // anchored position moves the pivot by exactly that.
    const glm::mat4 toParent = glm::inverse(eui::frameOf(*element.parent()).toScreen);
    // If the point maps to (120, 40) and the pivot to (100, 40), a local position of (10, 0)
    // becomes (30, 0).
    const glm::vec2 want(toParent * glm::vec4(screenPoint, 0, 1));
    const glm::vec2 now(toParent * glm::vec4(pivotOnScreen(element), 0, 1));
    return {glm::vec2(local) + (want - now), local.z};
}

glm::vec3 localPositionAt(const engine::Object& self, const engine::Object& marker) {
    // Both must be on a canvas; a mixed pair is matched by world position.
    if (onCanvas(self) && onCanvas(marker)) return localPositionAtScreen(self, pivotOnScreen(marker));
    const glm::vec3 world = marker.transform().position();
    return self.parent() ? self.parent()->transform().inverseTransformPoint(world) : world;
}

}  // namespace game::motion
