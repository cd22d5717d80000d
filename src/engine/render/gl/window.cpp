#include "engine/render/gl/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace engine::render {
namespace {

int sdlInitCount = 0;

bool initVideo() {
    if (sdlInitCount++ > 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("SDL video init failed: {}", SDL_GetError());
        --sdlInitCount;
        return false;
    }
    return true;
}

void quitVideo() {
    if (--sdlInitCount == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void setContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The live window is never multisampled: on a software renderer it costs more than it gives,
    // and screenshots multisample in their own framebuffer.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

WindowEvent simpleEvent(WindowEvent::Type type) {
    WindowEvent e;
    e.type = type;
    return e;
}

WindowEvent pointerEvent(WindowEvent::Type type, float x, float y, int id) {
    WindowEvent e;
    e.type = type;
    e.pointer = {x, y};
    e.pointerId = id;
    return e;
}

std::optional<WindowEvent> windowEvent(const SDL_WindowEvent& w, SDL_Window* window) {
    WindowEvent e;
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            e.type = WindowEvent::Type::FocusGained;
            return e;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            e.type = WindowEvent::Type::FocusLost;
            return e;
        // On the desktop a minimised window is the app in the background.
        case SDL_WINDOWEVENT_MINIMIZED:
            e.type = WindowEvent::Type::Pause;
            return e;
        case SDL_WINDOWEVENT_RESTORED:
            e.type = WindowEvent::Type::Resume;
            return e;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            e.type = WindowEvent::Type::Resize;
            SDL_GL_GetDrawableSize(window, &e.size.x, &e.size.y);
            return e;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

bool isSoftwareRenderer(std::string_view rendererName) {
    return rendererName.find("llvmpipe") != std::string_view::npos ||
           rendererName.find("softpipe") != std::string_view::npos;
}

std::unique_ptr<Window> Window::open(const WindowSettings& settings) {
    if (!initVideo()) return nullptr;
    setContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* sdlWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!sdlWindow) {
        log::error("SDL_CreateWindow failed: {}", SDL_GetError());
        quitVideo();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        log::error("GL ES 3.0 context failed: {}", SDL_GetError());
        SDL_DestroyWindow(sdlWindow);
        quitVideo();
        return nullptr;
    }
    SDL_GL_MakeCurrent(sdlWindow, context);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    std::unique_ptr<Window> out(new Window());
    out->window_ = sdlWindow;
    out->context_ = context;
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    out->rendererName_ = name ? name : "";
    out->software_ = isSoftwareRenderer(out->rendererName_);
    log::info("GL: {} / {}", out->rendererName_, reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return out;
}

bool Window::startVideo() { return initVideo(); }

void Window::stopVideo() { quitVideo(); }

void Window::releaseContext() { SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr); }

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

Window::~Window() {
    if (lastFrameDrawn_ && SDL_GL_GetCurrentContext() == context_)
        glDeleteSync(static_cast<GLsync>(lastFrameDrawn_));
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    quitVideo();
}

std::optional<WindowEvent> Window::pollEvent() {
    SDL_Event ev;
    auto* window = static_cast<SDL_Window*>(window_);
    while (SDL_PollEvent(&ev)) {
        using T = WindowEvent::Type;
        switch (ev.type) {
            case SDL_QUIT:
                return simpleEvent(T::Quit);
            case SDL_APP_WILLENTERBACKGROUND:
                return simpleEvent(T::Pause);
            case SDL_APP_DIDENTERFOREGROUND:
                return simpleEvent(T::Resume);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) break;
                return pointerEvent(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                                    float(ev.button.x), float(ev.button.y), 0);
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                return pointerEvent(T::PointerMove, float(ev.motion.x), float(ev.motion.y), 0);
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                glm::ivec2 size;
                SDL_GetWindowSize(window, &size.x, &size.y);
                T t = ev.type == SDL_FINGERDOWN ? T::PointerDown
                      : ev.type == SDL_FINGERUP ? T::PointerUp
                                                : T::PointerMove;
                return pointerEvent(t, ev.tfinger.x * size.x, ev.tfinger.y * size.y,
                                    int(ev.tfinger.fingerId) + 1);
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                WindowEvent e = simpleEvent(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
                e.key = SDL_GetKeyName(ev.key.keysym.sym);
                e.repeat = ev.key.repeat != 0;
                return e;
            }
            case SDL_WINDOWEVENT:
                if (auto e = windowEvent(ev.window, window)) return e;
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

void Window::swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    // Headless, the window is a surface nothing shows and the swap hands nothing to the driver:
    // without a flush a software driver keeps every frame's commands, and the buffers they use,
    // queued for the whole run (over a gigabyte by a level's end).
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    // Nor does such a swap wait for the frame's pixels: the driver would fall frames behind, each
    // queued frame holding its binned triangles and buffers. A GPU draws one frame while the next
    // is recorded, so the swap waits for the frame before this one. A software rasteriser's frame
    // is the CPU's own work, which a queued frame only waits behind, and the swap of a shown window
    // waits for its pixels: headless, the swap waits for them too.
    GLsync waitFor = software_ ? drawn : static_cast<GLsync>(lastFrameDrawn_);
    constexpr GLuint64 kSecond = 1'000'000'000;
    if (waitFor) glClientWaitSync(waitFor, 0, kSecond);
    if (lastFrameDrawn_) glDeleteSync(static_cast<GLsync>(lastFrameDrawn_));
    lastFrameDrawn_ = drawn;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &size.x, &size.y);
    return size;
}

}  // namespace engine::render
