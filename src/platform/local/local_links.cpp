/*
 * Passes addresses to the device to open and logs each attempt with its result, whether or not it
 * worked. An empty log folder gives the log an empty path.
 */
#include "platform/local/local_links.h"

#include "platform/clock.h"

namespace platform::local {

LocalLinks::LocalLinks(engine::World& world, const std::filesystem::path& logFolder)
    : world_(world),
      log_(logFolder.empty() ? std::filesystem::path() : logFolder / kLogFile),
      queue_(world) {}

LocalLinks& LocalLinks::install(engine::World& world, const std::filesystem::path& logFolder) {
    return static_cast<LocalLinks&>(Links::install(world, std::make_unique<LocalLinks>(world, logFolder)));
}

bool LocalLinks::open(const std::string& url) {
    engine::Device& device = world_.device();
    bool opened = device.openUrl(url);  // refuses (logged) all but plain http(s) addresses
    // A refusal is tested first, so a headless run logs "refused" too; "recorded" means a headless
    // device accepted the address.
    const char* result = !opened ? "refused" : device.headless() ? "recorded" : "opened";
    log_.append(callLine(queue_.frame(), MonotonicClock::of(world_).seconds(), {{"op", "open"}, {"url", url}},
                         {{"result", result}}));
    return opened;
}

}  // namespace platform::local
