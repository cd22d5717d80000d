#include "engine/audio/audio_service.h"

#include <memory>

#include "engine/core/log.h"

namespace engine {

AudioService::AudioService(ClipRecipes recipes, const AudioSettings& settings, ClipBuild build)
    : clips(recipes, build), engine(settings) {
    if (build == ClipBuild::InBackground) buildClipsInBackground();
}

void AudioService::buildClipsInBackground() {
    clips.buildInBackground();
    std::vector<const AudioClip*> all;
    for (const auto& clip : clips.all()) all.push_back(clip.get());
    engine.prepareInBackground(std::move(all));  // queued behind the clips it converts
}

AudioService& AudioService::install(World& world, ClipRecipes recipes, const AudioSettings& settings,
                                    ClipBuild build) {
    if (AudioService* existing = of(world)) return *existing;
    AudioService& service = world.addService(std::make_unique<AudioService>(recipes, settings, build));
    // Early in the frame, so a clip that became ready starts sounding in the frame that follows.
    world.addHook(Phase::Input, [&service] { service.engine.update(); });
    return service;
}

const AudioClip* AudioService::clip(const World& world, std::string_view name) {
    const AudioService* service = of(world);
    FAIL_IF(!service, fmt::format("no audio service for clip '{}'", name), nullptr);
    return service->clips.find(name);
}

}  // namespace engine
