#pragma once
// Opening a web address or a store page outside the game: the phone hands it to the browser or
// the store. Only http and https addresses open; anything else is refused with a logged reason.
//
// A world service (Links::of). Here the local links (platform/local/local_links.h) answer: they
// open the address with the desktop's opener, or only write it down when headless.

#include <memory>
#include <string>

#include "engine/core/world.h"

namespace platform {

class Links : public engine::Service {
public:
    static Links& install(engine::World& world, std::unique_ptr<Links> links);
    static Links* of(const engine::World& world) { return world.service<Links>(); }

    /// True when the address was handed on; false (logged) when it was refused.
    virtual bool open(const std::string& url) = 0;
};

/// Through the world's Links, or straight to the device when the world has none.
bool openLink(engine::World& world, const std::string& url);

}  // namespace platform
