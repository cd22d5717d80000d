#include "app/runtime.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "content/art/art.h"
#include "content/content.h"
#include "content/debug/game_switches.h"
#include "content/sound/clip_recipes.h"
#include "engine/audio/audio_service.h"
#include "engine/core/debug/debug_switches.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "engine/ui/ui_system.h"
#include "game/common/build_settings.h"
#include "platform/local/local_services.h"

namespace app {

namespace {

// The game's folder in the user's folder that `variable` names, or in `underHome` of the home
// folder when it names none (the working folder without a home).
std::filesystem::path userFolder(const char* variable, const char* underHome) {
    const char* set = std::getenv(variable);
    const char* home = std::getenv("HOME");
    std::filesystem::path base = set && *set ? set : (home ? std::filesystem::path(home) / underHome : ".");
    return base / "ardentfall";
}

}  // namespace

std::filesystem::path defaultPrefsFile() { return userFolder("XDG_DATA_HOME", ".local/share") / "prefs.db"; }

std::filesystem::path defaultProgramCache() { return userFolder("XDG_CACHE_HOME", ".cache") / "programs"; }

namespace {

// The debug switches that the window's function keys turn on and off, from F1 on.
constexpr std::string_view kFunctionKeys[] = {
    engine::debug::Colliders, engine::debug::Contacts,    content::switches::Lanes,
    engine::debug::Bounds,    content::switches::Adverts, content::switches::Offline,
};

void toggleDebugSwitch(engine::World& world, const std::string& key) {
    if (key.size() < 2 || key[0] != 'F') return;
    int n = std::atoi(key.c_str() + 1);
    if (n < 1 || n > int(std::size(kFunctionKeys))) return;
    const engine::debug::Switch* s = engine::debug::find(kFunctionKeys[n - 1]);
    if (!s) return;
    setDebugSwitch(world, s->name, !s->on);
    engine::log::info("debug switch {} {} ({})", s->name, s->on ? "on" : "off", s->help);
}

// What the switched-on debug switches show in the world, into the overlay of this frame.
void showDebugShapes(engine::World& world) {
    content::switches::drawLaneLimits(world, engine::render::debugDraw());
    auto* physics = world.service<engine::Physics>();
    if (!physics) return;
    physics->showColliders = engine::debug::on(engine::debug::Colliders);
    physics->showContacts = engine::debug::on(engine::debug::Contacts);
    for (const engine::DebugLine& l : physics->debugLines())
        engine::render::debugDraw().line(l.from, l.to, glm::vec4(l.color, 1));
}

// The allocator's slack at the top of a heap, in bytes: glibc's default, and while starting.
constexpr int kTopPad = 128 * 1024;
constexpr int kStartTopPad = 32 * 1024 * 1024;

// A software rasteriser (Mesa's llvmpipe, on a machine without a GPU driver) starts a drawing
// thread on every core, and each frame then takes them all at once: the game's own thread, the GL
// thread and the mixer are slowed on whatever core they share. Left at least half the cores, it
// leaves those three theirs. A GPU's driver reads no such setting; one set outside is kept.
void leaveCoresToTheGame() {
    const int cores = int(std::thread::hardware_concurrency());
    if (cores <= 0 || std::getenv("LP_NUM_THREADS")) return;
    const int drawing = std::max(cores - 3, (cores + 1) / 2);
    setenv("LP_NUM_THREADS", std::to_string(drawing).c_str(), 0);
}

}  // namespace

bool setDebugSwitch(engine::World& world, std::string_view name, bool on) {
    if (!engine::debug::set(name, on)) return false;
    if (name == content::switches::Offline) world.device().setInternetReachable(!on);
    return true;
}

std::unique_ptr<Runtime> Runtime::start(const RuntimeSettings& s) {
#ifdef M_ARENA_MAX
    // Every thread that allocates (the GL thread, the driver's, the audio and art workers) would
    // get a malloc arena of its own, each keeping its freed memory resident. Eight serve them: with
    // two, the game's thread shared its arena's lock with half of them and waited on it, twenty
    // and more times in a frame while the art workers built glyphs.
    mallopt(M_ARENA_MAX, 8);
#endif
#ifdef M_MMAP_THRESHOLD
    // The driver's large buffers come and go each frame: mapped apart, they go back to the system
    // when freed instead of staying in the heap (a fixed threshold also stops glibc raising it).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
#ifdef M_TOP_PAD
    // Start-up allocates tens of megabytes on the GL thread (the driver's shader compiler), and
    // a heap grows past its first size a page at a time, a system call each: until the first
    // frame is shown (present), heaps are made and grown in large steps. That is address space
    // only: a page takes memory once it is written.
    mallopt(M_TOP_PAD, kStartTopPad);
#endif
    leaveCoresToTheGame();
    if (s.headless) {
        // Headless is a real GL context and a real mixer, with nothing to show them on.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    std::unique_ptr<Runtime> rt(new Runtime);
    // The background workers come before any other thread: while the GL thread loads the driver
    // (below), no thread can be started without waiting for the loader. The pictures of hidden
    // panels wait for the first frame to be shown.
    engine::Workers::shared().holdIdleWork();
    // Loading GL is the longest step of start-up, and the world needs no GL until it draws: first
    // of all, the GL thread starts opening the window, and then builds the renderer on its
    // context, while the services install and the first scene is built. The window is taken over
    // when the first frame draws (openWindow), and that frame queues while the renderer may still
    // be building. The thread then keeps the context and draws every frame.
    rt->videoStarted_ = engine::render::Window::startVideo();
    if (!rt->videoStarted_) return nullptr;
    rt->gpu_ = engine::render::GpuQueue::onOwnThread();
    rt->windowOpened_ = rt->gpu_->post([r = rt.get(), s] {
        r->window_ = engine::render::Window::open({"Ardentfall", s.width, s.height, true, !s.headless});
    });
    rt->renderer_ =
        engine::render::Renderer::createQueued(rt->gpu_.get(), engine::render::ProgramCache(s.programCache));
    rt->gpu_->submit();
    // The digit meshes take a while to make and need nothing else: they are made on the workers.
    // The first scene starts without waiting for them: its first use of them waits if they are
    // not made yet. The sounds are not needed before the first frame is shown: the sound device
    // opens (starting the audio driver) and the clips are made on the workers after it (present),
    // so as not to slow what it needs. The voices asked for until then start when the device is
    // open, and the music comes in when it is ready.
    rt->art_ = engine::Workers::shared().run([] { content::Art::get(); });
    rt->world_ = std::make_unique<engine::World>();
    engine::World& world = *rt->world_;
    engine::AudioService::install(world, content::clipRecipes(), {.openNow = false},
                                  engine::ClipBuild::WhenAsked);
    content::switches::declare();
    world.random().seed(s.seed);
    world.device().setHeadless(s.headless);
    // The store knows the game by this identifier: its own store page is made from it.
    world.device().setApplicationId(
        game::BuildSettings::of(world).text(game::settings::ApplicationId, world.device().applicationId()));
    world.input().setWindowSize(s.width, s.height);  // the drawable size, once the window is open

    if (s.prefsFile.empty()) {
        engine::PreferencesService::install(world, engine::Preferences::inMemory());
        rt->dataFolder_ = std::filesystem::temp_directory_path();
    } else {
        // Held by another copy of the game (or locked by another program): that copy's progress
        // is not ours to show or overwrite, and the reason is logged.
        std::optional<engine::Preferences> store = engine::Preferences::open(s.prefsFile);
        if (!store) return nullptr;
        engine::PreferencesService::install(world, std::move(*store));
        rt->dataFolder_ = s.prefsFile.parent_path();
    }
    // First of the draw hooks: whoever runs the world's frames directly still gets the window.
    world.addHook(engine::Phase::Draw, [r = rt.get()] { r->openWindow(); });
    // Before the drawing's own hook: the debug lines join the overlay of the same frame.
    world.addHook(engine::Phase::Draw, [&world] { showDebugShapes(world); });
    rt->drawing_ = &engine::render::RenderSystem::installDetached(world);
    rt->drawing_->swapAfterDraw = false;  // the interface draws after the world; frame() swaps
    // The interface finds the renderer through the drawing once the window is open.
    engine::ui::UiSystem& ui = engine::ui::UiSystem::install(world, {.draw = true});
    // A glyph costs about a millisecond to draw: the interface's icons and the Latin letters are
    // drawn on a worker ahead of their first showing, so that no text stalls a frame of the run.
    if (engine::ui::FontAtlas* atlas = ui.atlas()) {
        std::u32string ahead(std::begin(engine::ui::icons::kAll), std::end(engine::ui::icons::kAll));
        for (char32_t c = U' '; c <= U'~'; ++c) ahead.push_back(c);
        atlas->prepareInBackground(std::move(ahead));
    }
    // The outside services of a phone, as they run here; they write their logs beside the store.
    platform::local::installLocalServices(world, {rt->dataFolder_, s.headless, s.seed});
    if (s.registerScenes) content::registerScenes(world);
    return rt;
}

bool Runtime::openWindow() {
    if (windowTaken_) return !windowFailed_;
    windowTaken_ = true;
    gpu_->waitFor(windowOpened_);
    if (!window_) {
        engine::log::error("no window could be opened; the game needs OpenGL ES 3.0");
        return giveUpDrawing();
    }
    world_->input().setWindowSize(window_->drawableSize().x, window_->drawableSize().y);
    drawing_->attach(*renderer_, window_.get());
    if (auto* ui = engine::ui::UiSystem::of(*world_)) ui->setRenderer(renderer_.get());
    return true;
}

void Runtime::swap() {
    // Nothing is shown that a kill could take back: the frame's preferences are stored first
    // (the writer had the frame's drawing to do it in). While storing fails (the file held by
    // another program, a full disk), frames go on: what is pending is kept and retried.
    if (auto* service = engine::PreferencesService::of(*world_)) service->prefs.flushUnlessFailing();
    if (openWindow()) present();
}

void Runtime::present() {
    renderer_->present(*window_);
    if (firstShown_) return;
    firstShown_ = true;
    // Start-up ends when the first frame is on the screen, not merely queued; the renderer has
    // built by then, or says why it drew nothing.
    gpu_->drain();
#ifdef M_TOP_PAD
    mallopt(M_TOP_PAD, kTopPad);  // back to the default, so freed memory goes back to the system
#endif
    // The driver is loaded: a thread may start now without waiting for the loader. From here on
    // a frame's preferences are stored beside the frame, not in it (swap() waits for them).
    if (auto* service = engine::PreferencesService::of(*world_)) service->prefs.storeInBackground();
    if (!renderer_->ready()) {
        engine::log::error("the renderer could not start");
        giveUpDrawing();
        return;
    }
    if (auto* audio = engine::AudioService::of(*world_)) {
        audio->engine.openDeviceInBackground();
        audio->buildClipsInBackground();
    }
    engine::Workers::shared().releaseIdleWork();
}

bool Runtime::giveUpDrawing() {
    windowFailed_ = true;
    world_->quit();
    return false;
}

Runtime::~Runtime() {
    if (world_ && !world_->quitRequested()) world_->quit();
    world_.reset();
    if (gpu_) {
        gpu_->drain();  // a window still opening is finished first
        renderer_.reset();
        gpu_->call([this] { window_.reset(); });  // on the thread that holds its context
        gpu_.reset();
    }
    if (videoStarted_) engine::render::Window::stopVideo();
    engine::Workers::shared().releaseIdleWork();  // a start-up that never showed a frame
}

void Runtime::pumpWindow() {
    // Before the first frame has drawn there are no events to read: the first frame's logic runs
    // while the GL thread still opens the window, and its drawing takes the window over.
    if (!windowTaken_ || windowFailed_) return;
    using Type = engine::render::WindowEvent::Type;
    engine::World& world = *world_;
    auto& input = world.input();
    while (auto e = window_->pollEvent()) {
        switch (e->type) {
            case Type::PointerDown:
                input.pointerDown(input.pixelsToScreen(e->pointer));
                break;
            case Type::PointerMove:
                input.pointerMove(input.pixelsToScreen(e->pointer));
                break;
            case Type::PointerUp:
                input.pointerUp(input.pixelsToScreen(e->pointer));
                break;
            case Type::KeyDown:
                if (!e->repeat) toggleDebugSwitch(world, e->key);
                input.keyEvent(e->key, true);
                break;
            case Type::KeyUp:
                input.keyEvent(e->key, false);
                break;
            case Type::Quit:
                world.quit();
                break;
            case Type::Pause:
                world.setPaused(true);
                break;
            case Type::Resume:
                world.setPaused(false);
                break;
            case Type::FocusGained:
                world.setFocused(true);
                break;
            case Type::FocusLost:
                world.setFocused(false);
                break;
            case Type::Resize:
                input.setWindowSize(e->size.x, e->size.y);
                break;
        }
    }
}

void Runtime::frame(float seconds) {
    if (!openWindow()) return;
    world_->frame(seconds);
    present();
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
