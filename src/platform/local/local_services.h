#pragma once
// Installs the local outside services that run on this machine in place of the phone's: the
// monotonic clock, the advert network, the consent form service and the second advert network
// (with their overlays when the world draws an interface), the audio-advert and in-game advertising
// services, the store review, the analytics services and the remote configuration. The app (through
// content) calls it once, after the preference store and the interface, with the folder that holds
// the preference store: adverts.jsonl, store_review.jsonl, links.jsonl and analytics.jsonl are written beside
// it, and remote_settings.json there overrides the shipped remote settings.

#include <cstdint>
#include <filesystem>

namespace engine {
class World;
class ScriptDriver;
}  // namespace engine

namespace platform::local {

struct LocalServicesSettings {
    std::filesystem::path dataFolder;  ///< beside the preference store
    bool headless = false;             ///< adverts play themselves to their end; the clock counts frames
    uint64_t seed = 1;                 ///< the advert network's fill draws
};

void installLocalServices(engine::World& world, const LocalServicesSettings& settings);
/// The "advert ...", "analytics ...", "remote ...", "consent ...", "second ..." and "window ..."
/// script-driver commands (see local_ad_commands.h, local_analytics.h and local_second_commands.h).
void addLocalServiceCommands(engine::ScriptDriver& driver, engine::World& world);

}  // namespace platform::local
