/*
 * Moves objects straight from each frame's touch or mouse state, through the transform or through
 * a body. The touch components act only while exactly one finger is down, so a second finger stops
 * them. Those that need a start point or a picked object store it at the press and use it in later
 * frames, while the pointer helpers supply the rays for picking.
 */
#include "game/props/prototypes/steering_trials.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/props/prototypes/pointer_rays.h"

namespace game {

namespace {
int signOf(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
/// The one touch of this frame, or none when there are none or several.
const engine::Touch* singleTouch(engine::World& world) {
    const engine::Input& in = world.input();
    return in.touchCount() == 1 ? &in.touch(0) : nullptr;
}
}  // namespace

void MoveCube::onFirstFrame() {
    rb = getComponent<engine::Rigidbody>();
    if (rb) rb->addForce(transform().forward() * forwardSpeed);
}

void MoveCube::onFrame() {
    // Clearing this first makes every early return below report no sideways movement. The field is
    // static, so all instances write the same value.
    HorizontalInput = 0;
    const engine::Touch* t = singleTouch(world());
    if (!t || t->phase != engine::TouchPhase::Moved || !rb) return;
    glm::vec3 p = rb->position();
    rb->movePosition({p.x + t->deltaPosition.x * movementSpeed, p.y, p.z});
    HorizontalInput = signOf(t->deltaPosition.x);
}

void MoveCube::onPhysicsStep() {
    if (rb) rb->movePosition(rb->position() + glm::vec3(0, 0, forwardSpeed * world().time().deltaTime()));
}

void SwipeControl::onFrame() {
    HorizontalInput = 0;
    const engine::Touch* t = singleTouch(world());
    if (!t) return;
    // The touch's delta is already the distance covered in this frame, so it is not multiplied by
    // frame time.
    transform().translate({t->deltaPosition.x * speed, 0, 0}, engine::Space::World);
    HorizontalInput = signOf(t->deltaPosition.x);
}

void SwipeObject::onFrame() {
    const engine::Touch* t = singleTouch(world());
    if (!t) return;
    engine::log::debug("SwipeObject: one touch at {}, {}", t->position.x, t->position.y);
    if (t->phase == engine::TouchPhase::Began) touchStartPos = t->position;
    if (t->phase == engine::TouchPhase::Moved && rb) {
        // Travel is measured from the start of the touch, not from the last frame, so the pushes
        // add up: travels of 2 and then 5 add 7 in total.
        glm::vec2 travel = t->position - touchStartPos;
        rb->addForce({travel.x, 0, travel.y}, engine::ForceMode::VelocityChange);
    }
}

void MouseMovement::onFrame() {
    const engine::Input& in = world().input();
    float dt = world().time().deltaTime();
    engine::Transform& t = transform();
    // Resetting the position at the press keeps the object from jumping by the distance the mouse
    // covered while the button was up.
    if (in.mouseButtonDown(0)) lastMousePosition = in.mousePosition();
    if (in.mouseButton(0)) {
        glm::vec2 mouse = in.mousePosition();
        glm::vec3 goal =
            t.position() + t.right() * ((mouse.x - lastMousePosition.x) * sensitivity * speed * dt);
        t.setPosition(glm::mix(t.position(), goal, 0.21f));
        lastMousePosition = mouse;
    }
    // Only 0.21 of the step is taken: at farwardspeed 10 and a frame of 0.02 s the step is 0.2 and
    // the object moves 0.042.
    t.setPosition(glm::mix(t.position(), t.position() + t.forward() * farwardspeed * dt, 0.21f));
}

void MouseDragDetector::onFrame() {
    const engine::Input& in = world().input();
    glm::vec3 mouse(in.mousePosition(), 0);
    if (in.mouseButtonDown(0)) {
        // A press that begins on this object's collider also drives the drag below.
        auto ray = pointerRay(world(), in.mousePosition());
        auto hit = ray ? engine::Physics::of(world()).raycast(*ray) : std::nullopt;
        pressBeganOnObject_ = hit && &hit->collider->object() == &object();
    }
    if (in.mouseButton(0)) {
        isdown = true;
        // The first held frame fixes the start of the drag, and onetime protects it until the
        // release.
        if (!onetime) {
            startPosition = mouse;
            onetime = true;
        }
        glm::vec3 drag = mouse - startPosition;
        if (glm::length(drag) > 10) {
            engine::log::debug("Mouse Drag Detected");
            input = glm::normalize(drag);
            // This repeats in every held frame past the threshold, since the start stays put. A
            // drag of (30, 40) gives the direction (0.6, 0.8) and a shift of +1; a purely vertical
            // drag shifts nothing.
            transform().translate({float(signOf(input.x)), 0, 0}, engine::Space::World);
        }
        // This runs after the shift and overwrites input, so for a press on the object input stays
        // zero until the drag exceeds 1000.
        if (pressBeganOnObject_) whileDraggedOnObject(mouse);
    }
    if (in.mouseButtonUp(0)) {
        isdown = false;
        onetime = false;
        pressBeganOnObject_ = false;
    }
}

void MouseDragDetector::whileDraggedOnObject(glm::vec3 mouse) {
    input = glm::vec3(0);
    glm::vec3 drag = mouse - startPosition;
    if (glm::length(drag) > 1000) {
        engine::log::debug("Mouse Drag Detected");
        input = glm::normalize(drag);
    }
}

void Dragging::pick(glm::vec2 screen) {
    auto ray = pointerRay(world(), screen);
    auto camera = cameraPosition(world());
    if (!ray || !camera) return;
    auto hit = engine::Physics::of(world()).raycast(*ray);
    if (!hit || !hit->collider->object().compareTag("cube")) return;
    toDrag = hit->collider->object();
    dist = toDrag->transform().position().z - camera->z;
    auto under = pointerAtDepth(world(), screen, dist);
    if (!under) return;
    // Keeping the gap between the object and the point under the finger stops the object from
    // jumping to the finger: at x = 3 with the point at 2.6, it stays 0.4 ahead.
    offset = toDrag->transform().position() - *under;
    dragging = true;
}

void Dragging::onFrame() {
    const engine::Touch* t = singleTouch(world());
    // Lifting the finger or adding a second one ends the drag, and a new touch has to pick again.
    if (!t) {
        dragging = false;
        return;
    }
    if (t->phase == engine::TouchPhase::Began) pick(t->position);
    if (dragging && toDrag && t->phase == engine::TouchPhase::Moved)
        if (auto under = pointerAtDepth(world(), t->position, dist))
            toDrag->transform().setPosition(*under + offset);
    if (t->phase == engine::TouchPhase::Ended || t->phase == engine::TouchPhase::Canceled) dragging = false;
}

}  // namespace game
