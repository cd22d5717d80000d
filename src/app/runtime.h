#pragma once
// Everything a running game needs around its world: the window (offscreen when headless), the
// renderer, and the engine's services installed in the right order. The game binary, the
// gallery, the playtest and the benchmarks all start the same way through it.

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/render/gl/gpu_queue.h"
#include "engine/render/gl/window.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace app {

struct RuntimeSettings {
    bool headless = false;
    uint64_t seed = 1;
    std::filesystem::path prefsFile;  ///< empty: an in-memory store
    /// Where the driver's linked programs are kept from one start to the next (defaultProgramCache);
    /// empty: they are compiled at every start.
    std::filesystem::path programCache;
    int width = 540, height = 960;  ///< window pixels
    bool registerScenes = true;     ///< the game's scenes; tools may build their own instead
};

class Runtime {
public:
    /// Installs the services and starts opening the window on the GL thread; null (with a logged
    /// reason) on failure. The first scene is built meanwhile; the window is taken over before the
    /// first frame is drawn, and when it could not open, the reason is logged and the world quits.
    static std::unique_ptr<Runtime> start(const RuntimeSettings& settings);
    ~Runtime();

    engine::World& world() { return *world_; }
    /// Shows what was drawn (opening the window first if no frame has opened it yet); nothing
    /// when the window could not open.
    void swap();
    engine::render::RenderSystem& drawing() { return *drawing_; }
    /// Where the game keeps its files (the preference store's folder).
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    /// Feeds the window's events to the world's input and life cycle.
    void pumpWindow();
    /// One frame of `seconds`, drawn and shown.
    void frame(float seconds);
    /// Writes what the window shows now (before the swap) as a PNG.
    bool screenshot(const std::string& path);

private:
    Runtime() = default;
    /// Waits, once, until the GL thread has opened the window and the renderer, and hands them to
    /// the drawing; false when there is no GL (logged, and the world quits).
    bool openWindow();
    /// Queues the frame's swap (see Renderer::present).
    void present();
    /// With no window or no renderer, the game cannot be played: it quits. Returns false.
    bool giveUpDrawing();

    std::future<void> art_;      // the shared art, made on a worker
    uint64_t windowOpened_ = 0;  // the GL queue's ticket of opening the window
    bool videoStarted_ = false, windowTaken_ = false, windowFailed_ = false, firstShown_ = false;
    // Declared first, destroyed last: the world's drawing service uses them. Every GL call runs on
    // the queue's thread, which holds the window's context from its first task to its last.
    std::unique_ptr<engine::render::GpuQueue> gpu_;
    std::unique_ptr<engine::render::Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::unique_ptr<engine::World> world_;
    engine::render::RenderSystem* drawing_ = nullptr;
    std::filesystem::path dataFolder_;
};

/// Turns a debug switch on or off, the device's reachability with "offline"; false for an
/// unknown name. The window's function keys and the script's `debug` command go through here.
bool setDebugSwitch(engine::World& world, std::string_view name, bool on);

/// The user's preference store: $XDG_DATA_HOME/ardentfall/prefs.db or ~/.local/share/...
std::filesystem::path defaultPrefsFile();
/// This device's program cache: $XDG_CACHE_HOME/ardentfall/programs or ~/.cache/...; a cache,
/// not progress: removing it only costs the next start its compiling.
std::filesystem::path defaultProgramCache();

}  // namespace app
