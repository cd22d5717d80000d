#include "engine/audio/audio_service.h"

#include <memory>

#include "engine/core/log.h"

namespace engine {

AudioService& AudioService::install(World& world, const AudioSettings& settings) {
    if (AudioService* existing = of(world)) return *existing;
    return world.addService(std::make_unique<AudioService>(settings));
}

const AudioClip* AudioService::clip(const World& world, std::string_view name) {
    const AudioService* service = of(world);
    FAIL_IF(!service, fmt::format("no audio service for clip '{}'", name), nullptr);
    return service->clips.find(name);
}

}  // namespace engine
