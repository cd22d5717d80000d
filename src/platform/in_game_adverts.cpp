/*
 * Hands an in-game advert implementation to the world, which owns it from then on.
 */
#include "platform/in_game_adverts.h"

namespace platform {

InGameAdService& InGameAdService::install(engine::World& world, std::unique_ptr<InGameAdService> service) {
    return world.addService<InGameAdService>(std::move(service));
}

}  // namespace platform
