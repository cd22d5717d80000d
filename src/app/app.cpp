/*
 * Turns a set of options into one run of the game and an exit code. It starts the runtime, loads a
 * scene, then attaches a script driver if asked, since script commands act on a loaded world. Each
 * pass of the loop then handles window events, script input, the world's frame, an optional
 * screenshot and the swap, in that order. A screenshot asked of zero frames gives 2, a failed
 * start, scene, script or screenshot 1, a normal end 0.
 */
#include "app/app.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/runtime.h"
#include "content/content.h"
#include "engine/core/debug/script_driver.h"
#include "engine/core/log.h"

namespace app {

// The end check refuses trailing text: "12x" parses as 12 but stops before the x. from_chars skips
// no spaces, takes no sign for an unsigned value, and reports 18446744073709551616 as out of
// range.
std::optional<uint64_t> parseSeed(std::string_view text) {
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int run(const Options& options) {
    if (!options.screenshot.empty() && options.frames == 0) {
        engine::log::error("--screenshot needs at least one frame (--frames 1 or more)");
        return 2;
    }
    RuntimeSettings settings;
    settings.headless = options.headless;
    settings.seed = options.seed;
    settings.prefsFile = options.prefs.empty() ? defaultPrefsFile() : std::filesystem::path(options.prefs);
    settings.programCache = defaultProgramCache();
    settings.width = options.width;
    settings.height = options.height;
    auto runtime = Runtime::start(settings);
    if (!runtime) return 1;
    engine::World& world = runtime->world();
    // The first scene is there before the first frame, and before the script's first line.
    if (world.scenes().empty()) return 1;
    if (!world.loadSceneNow(options.scene.empty() ? world.scenes().front().name : options.scene)) return 1;

    // Declared before the driver and so destroyed after it: the driver is handed a reference to
    // this stream.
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
        driver->addCommand("screenshot", "FILE", 1, [&](const engine::ScriptDriver::Args& a) {
            return runtime->screenshot(a[0]) ? std::string()
                                             : engine::ScriptDriver::fail("screenshot not written");
        });
        driver->addCommand("debug", "NAME on|off", 2, [&world](const engine::ScriptDriver::Args& a) {
            if (a[1] != "on" && a[1] != "off") return engine::ScriptDriver::fail("on or off");
            if (!setDebugSwitch(world, a[0], a[1] == "on"))
                return engine::ScriptDriver::fail("no debug switch " + a[0]);
            return std::string();
        });
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool screenshotWritten = false;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        runtime->pumpWindow();
        if (driver) {
            driver->pump();
            // A finished script ends only a headless run without a frame limit. With --frames 10
            // the loop goes on to the tenth frame, and a windowed game stays open for the player.
            if (driver->quitAsked() || (driver->finished() && options.headless && options.frames < 0)) break;
        }
        auto now = Clock::now();
        float delta = options.headless ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
        last = now;
        world.frame(delta);
        if (world.quitRequested()) break;
        // With frames at 3 this holds when frame is 2. The picture is taken before the swap, while
        // the drawn frame can still be read back.
        bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
        if (lastFrame && !options.screenshot.empty())
            screenshotWritten = runtime->screenshot(options.screenshot);
        runtime->swap();
    }
    if (!options.screenshot.empty() && !screenshotWritten) {
        // Asked for and not there: a folder that does not exist, a full disk, or a run that
        // ended before its last frame.
        engine::log::error("the screenshot {} was not written", options.screenshot);
        return 1;
    }
    return 0;
}

}  // namespace app
