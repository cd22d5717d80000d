/*
 * Sets up a scene's sound: a manager object whose one source serves the one-shot clips, and a
 * second object with a source of its own for the hexagons. Clips are fetched by name from the
 * world's clip library. The hub is handed a plain pointer to each source, one through its list of
 * sources and one through a field.
 */
#include "content/scenes/sound_objects.h"

#include <string_view>

#include "content/sound/clip_names.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/common/sound_manager.h"
#include "game/shell/game_manager.h"

namespace content {

void buildSoundManager(engine::World& w, game::GameManager& hub) {
    engine::Object& o = w.createObject("SoundManager");
    auto& sound = o.addComponent<game::SoundManager>();
    sound.audioSource = &o.addComponent<engine::AudioSource>();
    auto clip = [&w](std::string_view name) { return engine::AudioService::clip(w, name); };
    sound.NumAddsound = clip(clips::NumAddsound);
    sound.WinSound = clip(clips::WinSound);
    sound.BrickSound = clip(clips::BrickSound);
    sound.Shoot = clip(clips::Shoot);
    sound.NumberCollect = clip(clips::NumberCollect);
    sound.WinCheer = clip(clips::WinCheer);
    sound.hammer = clip(clips::Hammer);
    sound.punch = clip(clips::Punch);
    sound.spike = clip(clips::Spike);
    sound.FinishSound = clip(clips::FinishSound);
    sound.heartaudio = clip(clips::HeartAudio);
    // This is the very source the manager holds, so turning off this one entry covers the
    // manager's clips together.
    hub.audioSources.push_back(sound.audioSource);
    auto& hexagons = w.createObject("HexagoneAudio").addComponent<engine::AudioSource>();
    hexagons.clip = clip(clips::BrickSound);
    // Not among the sources the sound switch turns off: the hexagons' hits sound with sound off.
    hub.HexagoneAudio = &hexagons;
}

}  // namespace content
