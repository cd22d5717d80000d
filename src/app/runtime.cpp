#include "app/runtime.h"

#include <cstdlib>
#include <future>

#include "content/art/art.h"
#include "content/content.h"
#include "engine/audio/audio_service.h"
#include "engine/core/debug_switches.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/ui_system.h"
#include "game/services/analytics_recorder.h"
#include "platform/local/local_services.h"

namespace app {

std::filesystem::path defaultPrefsFile() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = data && *data ? data : (home ? std::filesystem::path(home) / ".local/share" : ".");
    return base / "ardentfall" / "prefs.db";
}

namespace {

/// F1, F2, ... turn the debug switches on and off, in the order they are declared.
void toggleDebugSwitch(engine::World& world, const std::string& key) {
    if (key.size() < 2 || key[0] != 'F') return;
    int n = std::atoi(key.c_str() + 1);
    int count = int(std::size(engine::debug::switches));
    if (n < 1 || n > count) return;
    engine::debug::Switch& s = engine::debug::switches[n - 1];
    s.on = !s.on;
    engine::log::info("debug switch {} {} ({})", s.name, s.on ? "on" : "off", s.help);
    if (std::string_view(s.name) == "offline") world.device().setInternetReachable(!s.on);
}

}  // namespace

std::unique_ptr<Runtime> Runtime::start(const RuntimeSettings& s) {
    if (s.headless) {
        // Headless is a real GL context and a real mixer, with nothing to show them on.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    std::unique_ptr<Runtime> rt(new Runtime);
    // The digit meshes and the sounds take a while to make and need nothing else: they are made on
    // worker threads (the music comes in when it is ready). The first scene starts without waiting
    // for the meshes: its first use of them waits if they are not made yet.
    rt->art_ = std::async(std::launch::async, [] { content::Art::get(); });
    rt->world_ = std::make_unique<engine::World>();
    engine::World& world = *rt->world_;
    engine::AudioService::install(world, {}, engine::ClipBuild::InBackground);
    world.random().seed(s.seed);
    world.device().setHeadless(s.headless);
    world.input().setWindowSize(s.width, s.height);  // the drawable size, once the window is open

    if (s.prefsFile.empty()) {
        engine::PreferencesService::install(world, engine::Preferences::inMemory());
        rt->dataFolder_ = std::filesystem::temp_directory_path();
    } else {
        engine::PreferencesService::install(world, engine::Preferences::open(s.prefsFile));
        rt->dataFolder_ = s.prefsFile.parent_path();
    }
    // First of the draw hooks: whoever runs the world's frames directly still gets the window.
    world.addHook(engine::Phase::Draw, [r = rt.get()] { r->openWindow(); });
    // Before the drawing's own hook: the physics' debug lines join the overlay of the same frame.
    world.addHook(engine::Phase::Draw, [&world] {
        auto* physics = world.service<engine::Physics>();
        if (!physics) return;
        physics->showColliders = engine::debug::on("colliders") || engine::debug::on("contacts");
        for (const engine::DebugLine& l : physics->debugLines())
            engine::render::debugDraw().line(l.from, l.to, glm::vec4(l.color, 1));
    });
    rt->drawing_ = &engine::render::RenderSystem::installDetached(world);
    rt->drawing_->swapAfterDraw = false;  // the interface draws after the world; frame() swaps
    // The interface finds the renderer through the drawing once the window is open.
    engine::ui::UiSystem::install(world, {.draw = true});
    // The outside services of a phone, as they run here; they write their logs beside the store.
    platform::local::installLocalServices(world, {rt->dataFolder_, s.headless, s.seed});
    game::AnalyticsRecorder::install(world, rt->dataFolder_);
    // Loading GL is the longest step of start-up, and the world needs no GL until it draws: the
    // window and the renderer are made on a worker while the first scene is built, and taken over
    // before the first frame is drawn (openWindow). Last of all: while the loader maps the GL
    // driver, the libraries other threads load (the audio device's) wait for it.
    rt->videoStarted_ = engine::render::Window::startVideo();
    if (!rt->videoStarted_) return nullptr;
    rt->gpu_ = std::async(std::launch::async, openGpu, s);
    if (s.registerScenes) content::registerScenes(world);
    return rt;
}

Runtime::Gpu Runtime::openGpu(const RuntimeSettings& s) {
    Gpu gpu;
    gpu.window = engine::render::Window::open({"Ardentfall", s.width, s.height, true, !s.headless});
    if (!gpu.window) return gpu;
    gpu.renderer = engine::render::Renderer::create();
    gpu.window->releaseContext();
    return gpu;
}

bool Runtime::openWindow() {
    if (window_ || windowFailed_) return !windowFailed_;
    Gpu gpu = gpu_.get();
    window_ = std::move(gpu.window);
    if (window_) window_->makeCurrent();
    renderer_ = std::move(gpu.renderer);
    if (!window_ || !renderer_) {
        if (window_) engine::log::error("the renderer could not start");
        else engine::log::error("no window could be opened; the game needs OpenGL ES 3.0");
        windowFailed_ = true;
        world_->quit();
        return false;
    }
    world_->input().setWindowSize(window_->drawableSize().x, window_->drawableSize().y);
    drawing_->attach(*renderer_, window_.get());
    if (auto* ui = engine::ui::UiSystem::of(*world_)) ui->setRenderer(renderer_.get());
    return true;
}

void Runtime::swap() {
    if (openWindow()) window_->swap();
}

Runtime::~Runtime() {
    if (world_ && !world_->quitRequested()) world_->quit();
    world_.reset();
    if (gpu_.valid()) {  // never drawn: the renderer is freed with its context current
        Gpu gpu = gpu_.get();
        if (gpu.window) gpu.window->makeCurrent();
        renderer_ = std::move(gpu.renderer);
        window_ = std::move(gpu.window);
    }
    renderer_.reset();
    window_.reset();
    if (videoStarted_) engine::render::Window::stopVideo();
}

void Runtime::pumpWindow() {
    if (!openWindow()) return;
    using Type = engine::render::WindowEvent::Type;
    engine::World& world = *world_;
    auto& input = world.input();
    while (auto e = window_->pollEvent()) {
        switch (e->type) {
            case Type::PointerDown: input.pointerDown(input.pixelsToScreen(e->pointer)); break;
            case Type::PointerMove: input.pointerMove(input.pixelsToScreen(e->pointer)); break;
            case Type::PointerUp: input.pointerUp(input.pixelsToScreen(e->pointer)); break;
            case Type::KeyDown:
                if (!e->repeat) toggleDebugSwitch(world, e->key);
                input.keyEvent(e->key, true);
                break;
            case Type::KeyUp: input.keyEvent(e->key, false); break;
            case Type::Quit: world.quit(); break;
            case Type::Pause: world.setPaused(true); break;
            case Type::Resume: world.setPaused(false); break;
            case Type::FocusGained: world.setFocused(true); break;
            case Type::FocusLost: world.setFocused(false); break;
            case Type::Resize: input.setWindowSize(e->size.x, e->size.y); break;
        }
    }
}

void Runtime::frame(float seconds) {
    if (!openWindow()) return;
    world_->frame(seconds);
    window_->swap();
}

bool Runtime::screenshot(const std::string& path) {
    if (!openWindow()) return false;
    engine::render::Image picture = renderer_->readWindow();
    if (!engine::render::writePng(picture, path)) {
        engine::log::error("screenshot {} not written", path);
        return false;
    }
    return true;
}

}  // namespace app
