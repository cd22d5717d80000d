// The remote advert settings: whatever text the remote configuration hands over, the parser
// takes a document it can check or refuses it whole, never a crash, undefined behaviour (a NaN or
// a huge number cast to an integer) or an exception; a refused text leaves the last good
// settings in force.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/remote_config_manager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One world for every input, never torn down: the process's exit would destroy it after the
    // engine's own statics it refers to.
    static engine::World& world = *new engine::World;
    static game::RemoteConfigManager& settings =
        world.createObject("RemoteConfigManager").addComponent<game::RemoteConfigManager>();
    static const char* kGood = R"({"Interstitial_Interval": 2})";
    if (!settings.ParseAdSettings(kGood)) std::abort();  // the last good settings, before each input
    game::RemoteAdSettings before = settings;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!settings.ParseAdSettings(text)) {
        game::RemoteAdSettings after = settings;
        if (after.Interstitial_Interval != before.Interstitial_Interval ||
            after.isConfigLoaded != before.isConfigLoaded)
            std::abort();  // a refused text changed what is in force
    }
    return 0;
}
