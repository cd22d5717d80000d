#pragma once
// Touch and mouse steering trials: ways of moving an object with one finger or the mouse that
// were tried before the player mover. Each reads the world's input every frame. Screen units are
// the input's (1080 wide); world units; seconds of game time. Nothing reads their HorizontalInput.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace game {

/// A body that runs forward on its own and shifts sideways with a moving touch.
class MoveCube : public engine::Component {
public:
    static inline int HorizontalInput = 0;  ///< the sign of this frame's touch movement
    float movementSpeed = 5;                ///< world units per screen unit of touch movement
    float forwardSpeed = 2;                 ///< units per second along world z
    engine::Ref<engine::Rigidbody> rb;

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
};

/// Shifts the object along world x with one touch, by the touch's movement.
class SwipeControl : public engine::Component {
public:
    static inline int HorizontalInput = 0;
    float speed = 0.01f;  ///< world units per screen unit

protected:
    void onFrame() override;
};

/// A flick: every moving frame of a touch adds the touch's travel since it began as velocity.
class SwipeObject : public engine::Component {
public:
    glm::vec2 touchStartPos{0};
    engine::Ref<engine::Rigidbody> rb;

protected:
    void onFirstFrame() override { rb = getComponent<engine::Rigidbody>(); }
    void onFrame() override;
};

/// Walks forward on its own; a held mouse shifts it sideways by the mouse's movement.
class MouseMovement : public engine::Component {
public:
    float sensitivity = 1;
    float speed = 0;         ///< multiplies the sideways shift
    float farwardspeed = 0;  ///< units per second forward
    glm::vec2 lastMousePosition{0};

protected:
    void onFrame() override;
};

/// Reports drags of the mouse: one unit along x toward a drag of more than 10 screen units.
class MouseDragDetector : public engine::Component {
public:
    glm::vec3 startPosition{0};
    glm::vec3 input{0};  ///< unit direction of the drag, or zero
    bool isdown = true;
    bool onetime = false;

protected:
    void onFrame() override;

private:
    void whileDraggedOnObject(glm::vec3 mouse);
    bool pressBeganOnObject_ = false;
};

/// Drags objects tagged "cube" under one finger, at the depth they stand at.
class Dragging : public engine::Component {
public:
    float dist = 0;  ///< the dragged object's depth in front of the camera
    bool dragging = false;
    glm::vec3 offset{0};
    engine::Ref<engine::Object> toDrag;

protected:
    void onFrame() override;

private:
    void pick(glm::vec2 screen);
};

}  // namespace game
