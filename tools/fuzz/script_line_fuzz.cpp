// The script driver's lines: whatever a script holds, reading and running it is no crash, no
// undefined behaviour and no exception (numbers that are not finite or out of range are refused;
// that a wait ends is the driver's own test's to show). Each input runs for at most a few
// thousand frames of the longest length the clock takes.

#include <cstdint>
#include <sstream>
#include <string>

#include "content/content.h"
#include "engine/core/debug/script_driver.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1024) return 0;  // a script's lines, not a file's worth
    engine::World world;
    world.registerScene("Empty", [](engine::World& w) { w.createObject("Player"); });
    world.loadSceneNow("Empty");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    engine::ScriptDriver driver(world, in, out, true);
    content::addScriptCommands(driver, world);
    for (int frame = 0; frame < 3000 && !driver.finished(); ++frame) {
        driver.pump();
        if (driver.finished()) break;
        world.frame(engine::Time::kMaximumDelta);
    }
    return 0;
}
