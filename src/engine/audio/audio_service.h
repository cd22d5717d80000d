#pragma once
// The sound of a world: the device (AudioEngine) and the game's clips (ClipLibrary, made from the
// recipes the game hands to install), installed once as a world service and found by AudioSource
// components through their world.
//
// Installing opens the device and builds every clip; with no device the engine runs silent and
// the clips are still there, so nothing above this layer checks for sound. Built in the
// background, the clips and their device copies are made on the workers while the game goes on
// (from install, or from buildClipsInBackground), and a source that plays one before it is
// ready sounds as soon as it is.

#include <string_view>

#include "engine/audio/audio_engine.h"
#include "engine/audio/clip_library.h"
#include "engine/core/world.h"

namespace engine {

class AudioService : public Service {
public:
    explicit AudioService(ClipRecipes recipes = {}, const AudioSettings& settings = {},
                          ClipBuild build = ClipBuild::Now);

    ClipLibrary clips;  // before the engine, whose worker may still be reading the clips as it goes
    AudioEngine engine;

    /// Starts making the clips and their device copies on the workers, if not started yet.
    void buildClipsInBackground();

    /// The world's service, made and installed if it has none yet.
    static AudioService& install(World& world, ClipRecipes recipes = {}, const AudioSettings& settings = {},
                                 ClipBuild build = ClipBuild::Now);
    /// The world's service, or null.
    static AudioService* of(const World& world) { return world.service<AudioService>(); }
    /// A clip of the world's library by name; null (and logged) when unknown or no service.
    static const AudioClip* clip(const World& world, std::string_view name);
};

}  // namespace engine
