/*
 * Places the second advert service in the world and turns banner positions into fixed lower-case
 * names.
 */
#include "platform/second_ad_network.h"

namespace platform {

SecondAdService& SecondAdService::install(engine::World& world, std::unique_ptr<SecondAdService> service) {
    return world.addService<SecondAdService>(std::move(service));
}

const char* adPositionName(AdPosition position) {
    // Each enumerator returns from its own case, so a new position needs a case here or it comes
    // out as "?".
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top_left";
        case AdPosition::TopRight:
            return "top_right";
        case AdPosition::BottomLeft:
            return "bottom_left";
        case AdPosition::BottomRight:
            return "bottom_right";
        case AdPosition::Center:
            return "center";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "?";
}

}  // namespace platform
