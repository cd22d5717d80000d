/*
 * Installs the link service and opens addresses through it, falling back to the device when none
 * is installed.
 */
#include "platform/links.h"

namespace platform {

Links& Links::install(engine::World& world, std::unique_ptr<Links> links) {
    return world.addService<Links>(std::move(links));
}

bool openLink(engine::World& world, const std::string& url) {
    if (Links* links = Links::of(world)) return links->open(url);
    return world.device().openUrl(url);
}

}  // namespace platform
