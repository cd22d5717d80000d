#include "app/app.h"

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "content/content.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/script_driver.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/storage/preferences_service.h"

namespace app {
namespace {

std::filesystem::path defaultPrefsFile() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = data && *data ? data : (home ? std::filesystem::path(home) / ".local/share" : ".");
    return base / "ardentfall" / "prefs.db";
}

/// Window events become input in screen units and life-cycle calls of the world.
void pumpWindow(engine::render::Window& window, engine::World& world) {
    using Type = engine::render::WindowEvent::Type;
    auto& input = world.input();
    while (auto e = window.pollEvent()) {
        switch (e->type) {
            case Type::PointerDown: input.pointerDown(input.pixelsToScreen(e->pointer)); break;
            case Type::PointerMove: input.pointerMove(input.pixelsToScreen(e->pointer)); break;
            case Type::PointerUp: input.pointerUp(input.pixelsToScreen(e->pointer)); break;
            case Type::KeyDown: input.keyEvent(e->key, true); break;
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

void writeScreenshot(engine::render::RenderSystem& drawing, const std::string& path) {
    engine::render::Image picture = drawing.renderer().readWindow();
    if (!engine::render::writePng(picture, path)) engine::log::error("screenshot {} not written", path);
}

}  // namespace

int run(const Options& options) {
    if (options.headless) {
        // Headless is a real GL context and a real mixer, with nothing to show them on.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The window and the renderer outlive the world, whose drawing service uses them.
    std::unique_ptr<engine::render::Window> window;
    std::unique_ptr<engine::render::Renderer> renderer;
    engine::World world;
    world.random().seed(options.seed);
    world.device().setHeadless(options.headless);

    window = engine::render::Window::open({"Ardentfall", options.width, options.height, true, !options.headless});
    if (!window) {
        engine::log::error("no window could be opened; the game needs OpenGL ES 3.0");
        return 1;
    }
    world.input().setWindowSize(window->drawableSize().x, window->drawableSize().y);

    std::filesystem::path prefsFile = options.prefs.empty() ? defaultPrefsFile() : std::filesystem::path(options.prefs);
    engine::PreferencesService::install(world, engine::Preferences::open(prefsFile));
    engine::AudioService::install(world);
    renderer = engine::render::Renderer::create();
    if (!renderer) {
        engine::log::error("the renderer could not start");
        return 1;
    }
    auto& drawing = engine::render::RenderSystem::install(world, *renderer, window.get());
    drawing.swapAfterDraw = false;  // the interface draws after the world; the loop swaps
    content::registerScenes(world);

    if (!(options.scene.empty() ? world.loadScene(0) : world.loadScene(options.scene))) return 1;

    std::unique_ptr<std::ifstream> scriptFile;
    std::unique_ptr<engine::ScriptDriver> driver;
    if (!options.script.empty()) {
        std::istream* in = &std::cin;
        if (options.script != "-") {
            scriptFile = std::make_unique<std::ifstream>(options.script);
            if (!*scriptFile) {
                engine::log::error("cannot read the script {}", options.script);
                return 1;
            }
            in = scriptFile.get();
        }
        driver = std::make_unique<engine::ScriptDriver>(world, *in, std::cout, options.headless);
        content::addScriptCommands(*driver, world);
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        pumpWindow(*window, world);
        if (driver) {
            driver->pump();
            if (driver->quitAsked() || (driver->finished() && options.headless && options.frames < 0)) break;
        }
        auto now = Clock::now();
        float delta = options.headless ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
        last = now;
        world.frame(delta);
        if (world.quitRequested()) break;
        bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
        if (lastFrame && !options.screenshot.empty()) writeScreenshot(drawing, options.screenshot);
        window->swap();
    }
    if (!world.quitRequested()) world.quit();
    return 0;
}

}  // namespace app
