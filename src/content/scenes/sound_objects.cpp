#include "content/scenes/sound_objects.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/shell/game_manager.h"
#include "game/common/sound_manager.h"

namespace content {

void buildSoundManager(engine::World& w, game::GameManager& hub) {
    engine::Object& o = w.createObject("SoundManager");
    auto& sound = o.addComponent<game::SoundManager>();
    sound.audioSource = &o.addComponent<engine::AudioSource>();
    auto clip = [&w](const char* name) { return engine::AudioService::clip(w, name); };
    sound.NumAddsound = clip("NumAddsound");
    sound.WinSound = clip("WinSound");
    sound.BrickSound = clip("BrickSound");
    sound.Shoot = clip("Shoot");
    sound.NumberCollect = clip("NumberCollect");
    sound.WinCheer = clip("WinCheer");
    sound.hammer = clip("hammer");
    sound.punch = clip("punch");
    sound.spike = clip("spike");
    sound.FinishSound = clip("FinishSound");
    sound.heartaudio = clip("heartaudio");
    hub.audioSources.push_back(sound.audioSource);
    auto& hexagons = w.createObject("HexagoneAudio").addComponent<engine::AudioSource>();
    hexagons.clip = clip("BrickSound");
    hub.HexagoneAudio = &hexagons;
    hub.audioSources.push_back(&hexagons);
}

}  // namespace content
