/*
 * Turns pointer and key events into one stable state per frame. The feeding calls only append to a
 * queue; latchFrame drains it in arrival order and rebuilds the touch, button, key and mouse state
 * that the reading calls return. Events fed after a latch stay invisible until the next one.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace engine {

bool Input::mouseButton(int button) const { return button == 0 && pointerHeld_; }
bool Input::mouseButtonDown(int button) const { return button == 0 && pressedThisFrame_; }
bool Input::mouseButtonUp(int button) const { return button == 0 && releasedThisFrame_; }

float Input::axis(std::string_view name) const {
    // Opposite keys held together cancel to 0, and holding both keys of one side still counts
    // once, so the result is -1, 0 or 1.
    auto pair = [&](const char* neg, const char* neg2, const char* pos, const char* pos2) {
        float v = 0;
        if (key(neg) || key(neg2)) v -= 1;
        if (key(pos) || key(pos2)) v += 1;
        return v;
    };
    if (name == "Horizontal") return pair("Left", "A", "Right", "D");
    if (name == "Vertical") return pair("Down", "S", "Up", "W");
    if (name == "Mouse X") return mouseDelta_.x * 100.0f / kScreenWidth;
    if (name == "Mouse Y") return mouseDelta_.y * 100.0f / kScreenWidth;
    return 0;
}

void Input::setWindowSize(int widthPixels, int heightPixels) {
    // A size that is not positive keeps the last scale, which also avoids a division by zero.
    if (widthPixels <= 0 || heightPixels <= 0) return;
    pixelScale_ = kScreenWidth / float(widthPixels);
    screenHeight_ = float(heightPixels) * pixelScale_;
}

// Flips y as well as scaling: a 540 by 960 window has scale 2 and height 1920, so pixel (270, 240)
// becomes (540, 1440).
glm::vec2 Input::pixelsToScreen(glm::vec2 p) const {
    return {p.x * pixelScale_, screenHeight_ - p.y * pixelScale_};
}

void Input::pointerDown(glm::vec2 position) { queue_.push_back({Event::Kind::Down, position, {}, true}); }
void Input::pointerMove(glm::vec2 position) { queue_.push_back({Event::Kind::Move, position, {}, false}); }
void Input::pointerUp(glm::vec2 position) { queue_.push_back({Event::Kind::Up, position, {}, false}); }
void Input::keyEvent(std::string name, bool pressed) {
    queue_.push_back({Event::Kind::Key, {}, std::move(name), pressed});
}

void Input::latchFrame() {
    down_.clear();
    up_.clear();
    pressedThisFrame_ = releasedThisFrame_ = false;
    // A touch that ended last frame is gone; a held one is stationary until it moves.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    anyThisFrame_ = !queue_.empty();
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::Kind::Down:
                pointerHeld_ = true;
                pressedThisFrame_ = true;
                mouse_ = e.position;
                touches_.clear();
                touches_.push_back({0, TouchPhase::Began, e.position, {0, 0}});
                break;
            case Event::Kind::Move:
                mouse_ = e.position;
                for (Touch& t : touches_) {
                    t.deltaPosition += e.position - t.position;
                    t.position = e.position;
                    // A new touch stays Began even if it moved in the same frame, so readers do
                    // not miss its start.
                    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                }
                break;
            case Event::Kind::Up:
                pointerHeld_ = false;
                // The press flag is left alone, so a tap that starts and ends between two latches
                // reports both press and release, with the button no longer held.
                releasedThisFrame_ = true;
                mouse_ = e.position;
                for (Touch& t : touches_) {
                    t.deltaPosition += e.position - t.position;
                    t.position = e.position;
                    t.phase = TouchPhase::Ended;
                }
                break;
            case Event::Kind::Key:
                if (e.pressed) {
                    // Only a key not already held counts as pressed, so repeated press events do
                    // not fire again.
                    if (held_.insert(e.key).second) down_.insert(e.key);
                } else if (held_.erase(e.key)) {
                    up_.insert(e.key);
                }
                break;
        }
    }
    queue_.clear();
    mouseDelta_ = mouse_ - lastMouse_;
    lastMouse_ = mouse_;
}

}  // namespace engine
