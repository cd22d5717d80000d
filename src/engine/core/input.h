#pragma once
// Touch, mouse and keys, as the game reads them during one frame.
//
// Positions are in screen units: the screen is 1080 units wide whatever the window's size, and
// 1080 × height / width high (1920 for 9:16); the origin is the bottom-left corner, y up. The mouse
// is one touch. Sources (the window, the script driver, tests) feed events between frames; the
// world latches them at the start of each frame, so a whole frame sees one state.

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};       ///< screen units
    glm::vec2 deltaPosition{0};  ///< screen units since the last frame
};

class Input {
public:
    static constexpr float kScreenWidth = 1080;  ///< screen units

    // --- Reading (components) ---
    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(size_t(index)); }
    /// Button 0 is the primary one (the finger).
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return mouse_; }
    /// Mouse movement this frame in screen units.
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    bool key(std::string_view name) const { return held_.count(std::string(name)) != 0; }
    bool keyDown(std::string_view name) const { return down_.count(std::string(name)) != 0; }
    bool keyUp(std::string_view name) const { return up_.count(std::string(name)) != 0; }
    /// "Horizontal" and "Vertical" from the arrow keys and A/D/W/S (-1 to 1); "Mouse X" and
    /// "Mouse Y": mouse movement this frame in hundredths of the screen width.
    float axis(std::string_view name) const;
    bool anyInput() const { return anyThisFrame_; }

    float screenWidth() const { return kScreenWidth; }
    float screenHeight() const { return screenHeight_; }
    /// The window's size in pixels sets the screen's height in units.
    void setWindowSize(int widthPixels, int heightPixels);
    /// The window's pixels per screen unit: 0.5 in a window 540 pixels wide (the default before
    /// any window size is known), 1 on a screen 1080 pixels wide.
    float pixelsPerUnit() const { return 1.0f / pixelScale_; }
    glm::vec2 pixelsToScreen(glm::vec2 pixelsTopLeft) const;

    // --- Feeding (window, script driver, tests), positions in screen units ---
    void pointerDown(glm::vec2 position);
    void pointerMove(glm::vec2 position);
    void pointerUp(glm::vec2 position);
    void keyEvent(std::string name, bool pressed);

    /// Called by the world at the start of each frame.
    void latchFrame();

private:
    struct Event {
        enum class Kind { Down, Move, Up, Key } kind;
        glm::vec2 position{0};
        std::string key;
        bool pressed = false;
    };
    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    glm::vec2 mouse_{0}, mouseDelta_{0}, lastMouse_{0};
    bool pointerHeld_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
    bool anyThisFrame_ = false;
    std::unordered_set<std::string> held_, down_, up_;
    float screenHeight_ = 1920;
    float pixelScale_ = 2;  ///< screen units per pixel
};

}  // namespace engine
