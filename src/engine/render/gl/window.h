// The game's window and its OpenGL ES 3.0 context, made through SDL2. Owns the SDL window and the
// GL context; hands SDL's events out in plain engine terms so that SDL stays in window.cpp.
// With SDL_VIDEODRIVER=offscreen the same frames are drawn with no display (tests, benchmarks).
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::render {

/// True for Mesa's software rasterisers (llvmpipe, softpipe), by the name GL_RENDERER gives.
bool isSoftwareRenderer(std::string_view rendererName);

struct WindowSettings {
    std::string title = "Ardentfall";
    int width = 540;   // pixels; portrait 9:16 by default
    int height = 960;  // pixels
    bool resizable = true;
    bool vsync = true;
};

/// One event from the window system, in engine terms.
struct WindowEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,  // mouse button 1 or a finger
        KeyDown,
        KeyUp,  // `key` holds SDL's key name, e.g. "Space", "A"
        Quit,
        Pause,
        Resume,  // the app went to or came back from the background
        FocusGained,
        FocusLost,
        Resize,  // `size` holds the new drawable size
    };
    Type type = Type::Quit;
    glm::vec2 pointer{0.0f};  // pixels from the window's top left
    int pointerId = 0;        // 0 for the mouse, finger id + 1 for touches
    std::string key;
    bool repeat = false;  // key held down
    glm::ivec2 size{0};   // pixels
};

class Window {
public:
    /// Opens the window and makes its GL context current; none (and a log line) on failure.
    static std::unique_ptr<Window> open(const WindowSettings& settings = {});
    /// Starts (and stops) the window system on the thread that will poll the events, for a window
    /// opened on a worker thread meanwhile: loading GL takes tens of ms that other start-up work
    /// can hide. The worker then releases the context and the event thread makes it current.
    static bool startVideo();
    static void stopVideo();
    void releaseContext();
    void makeCurrent();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Next pending event, or none when the queue is empty.
    std::optional<WindowEvent> pollEvent();
    void swap();

    glm::ivec2 drawableSize() const;  // pixels
    /// True when GL is Mesa's software rasteriser (llvmpipe/softpipe): multisampling stays off.
    bool softwareRenderer() const { return software_; }
    std::string rendererName() const { return rendererName_; }

private:
    Window() = default;
    void* window_ = nullptr;          // SDL_Window
    void* context_ = nullptr;         // SDL_GLContext
    void* lastFrameDrawn_ = nullptr;  // GLsync of the last swap's frame
    bool software_ = false;
    std::string rendererName_;
};

}  // namespace engine::render
