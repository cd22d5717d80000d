/*
 * Passes ownership of the advert service to the world.
 */
#include "platform/adverts.h"

namespace platform {

AdService& AdService::install(engine::World& world, std::unique_ptr<AdService> service) {
    return world.addService<AdService>(std::move(service));
}

}  // namespace platform
