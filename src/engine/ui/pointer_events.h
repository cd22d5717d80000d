#pragma once
// Pointer events for interface elements. Any component of an interface object may implement
// PointerHandler; the UiSystem finds handlers with dynamic_cast on the object's components.
//
// A press goes to the handlers of the top-most raycast target under the pointer, or of its
// nearest ancestor that has any. That object then hears the drags and the release, and a click
// when the release falls on it again. Enter and exit follow the pointer over handler objects.
// All of this runs in Phase::Pointer, before any component's frame.

#include <glm/vec2.hpp>

namespace engine {
class Object;
}

namespace engine::ui {

struct PointerEvent {
    glm::vec2 position{0};       ///< screen units
    glm::vec2 delta{0};          ///< screen units since the last frame
    glm::vec2 pressPosition{0};  ///< screen units, where the press began
    Object* target = nullptr;    ///< the object whose handlers hear the event
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) {}
    virtual void onPointerUp(const PointerEvent& e) {}
    virtual void onPointerClick(const PointerEvent& e) {}
    virtual void onPointerDrag(const PointerEvent& e) {}
    virtual void onPointerEnter(const PointerEvent& e) {}
    virtual void onPointerExit(const PointerEvent& e) {}
};

}  // namespace engine::ui
