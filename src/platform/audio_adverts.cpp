/*
 * Hands an audio-advert implementation to the world, which owns it from then on.
 */
#include "platform/audio_adverts.h"

namespace platform {

AudioAdService& AudioAdService::install(engine::World& world, std::unique_ptr<AudioAdService> service) {
    return world.addService<AudioAdService>(std::move(service));
}

}  // namespace platform
