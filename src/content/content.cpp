/*
 * Registers the game's scenes with the world and gives the script driver the commands that work on
 * them. Scene registration runs in a fixed sequence that begins with the rate dialog. The commands
 * come from the interface, from the local services and from the two preference handlers here,
 * which read and write the same preferences of the world they are given. A handler takes the
 * command's arguments and answers with text, or with what the driver's fail builds.
 */
#include "content/content.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

#include "content/panels/rate_dialog.h"
#include "content/scenes/scenes.h"
#include "engine/core/debug/script_driver.h"
#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/ui_commands.h"
#include "platform/local/local_services.h"

namespace content {

void registerScenes(engine::World& world) {
    // Build order: the consent scene, the splash, the main scene; then the engine's demos.
    registerRateDialog();
    registerBootScenes(world);
    registerArdentfallScene(world);
    registerDemoScene(world);
    registerPhysicsDemoScene(world);
    registerTestTrackScene(world);
    registerNavigationCrowdScene(world);
    registerPrototypesScene(world);
    registerRunnerTestTrackScene(world);
    registerAdvertTestScene(world);
}

namespace {

using Args = engine::ScriptDriver::Args;

/// pref KEY: answers "KEY int|float|text VALUE", or "KEY none" for an absent key.
std::string readPref(engine::World& world, const Args& a) {
    const engine::PreferenceValue* value = engine::preferences(world).find(a[0]);
    if (!value) return a[0] + " none";
    if (auto* i = std::get_if<int32_t>(value)) return fmt::format("{} int {}", a[0], *i);
    if (auto* f = std::get_if<float>(value)) return fmt::format("{} float {}", a[0], *f);
    // Text is what remains once int and float are ruled out. std::get throws on any other
    // alternative, so a new preference type needs its own branch above.
    return fmt::format("{} text {}", a[0], std::get<std::string>(*value));
}

/// setpref KEY int|float|text VALUE
std::string writePref(engine::World& world, const Args& a) {
    engine::Preferences& prefs = engine::preferences(world);
    const std::string& key = a[0];
    const std::string& type = a[1];
    const std::string& value = a[2];
    if (type == "text") {
        prefs.setString(key, value);
        return {};
    }
    if (type == "int") {
        // Read as a whole number in 64 bits and range-checked there: a float cannot hold every
        // 32-bit value, and 2147483648 must be refused, not wrapped.
        int64_t whole = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), whole);
        // from_chars stops at the first character it cannot use, so the end is compared as well:
        // "12x" reads 12 and is refused. "1.5" stops at the point, and the driver's number reader
        // then picks the message.
        if (ec != std::errc() || end != value.data() + value.size())
            return engine::ScriptDriver::fail(engine::ScriptDriver::number(value)
                                                  ? "the value is not a whole number"
                                                  : "the value is not a number");
        if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
            return engine::ScriptDriver::fail("the value is not a 32-bit whole number");
        prefs.setInt(key, int32_t(whole));
    } else if (type == "float") {
        auto number = engine::ScriptDriver::number(value);
        if (!number) return engine::ScriptDriver::fail("the value is not a finite number");
        prefs.setFloat(key, *number);
    } else {
        return engine::ScriptDriver::fail("the type is int, float or text");
    }
    return {};
}

}  // namespace

void addScriptCommands(engine::ScriptDriver& driver, engine::World& world) {
    engine::ui::addUiCommands(driver, world);
    platform::local::addLocalServiceCommands(driver, world);
    // The handlers index their arguments without checking the size, so the count given here must
    // cover the highest index used: a[0] for pref, a[2] for setpref. The lambdas hold the world by
    // reference, so it must outlive the commands.
    driver.addCommand("pref", "KEY", 1, [&world](const Args& a) { return readPref(world, a); });
    driver.addCommand("setpref", "KEY int|float|text VALUE", 3,
                      [&world](const Args& a) { return writePref(world, a); });
}

}  // namespace content
