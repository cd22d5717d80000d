// Level files: whatever the bytes, parsing ends with a level or an error that names the file,
// never a crash, a hang or an exception out of the loader; a level that parses holds values in
// the ranges the track is built for.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/levels/level_file.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);  // every input is an error worth a line: not at this rate
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    content::LevelLoad load = content::parseLevel(text, "levels/fuzz.json");
    if (!load) {
        if (load.error.rfind("levels/fuzz.json: ", 0) != 0) std::abort();  // an error names its file
        return 0;
    }
    const content::LevelData& level = *load.level;
    if (!std::isfinite(level.speed) || !std::isfinite(level.length) || level.length <= 0) std::abort();
    return 0;
}
