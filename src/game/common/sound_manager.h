#pragma once
// SoundManager: the one-shot sound player of the main scene. Every subsystem plays its effects
// through SoundManager::Instance->PlaySound(clip), which stays silent while "gamesounds" is 1.
// Owns nothing: the source and the clips are scene references (clips live in the ClipLibrary).

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace game {

class SoundManager : public engine::Component {
public:
    static inline engine::Ref<SoundManager> Instance;  ///< first created wins

    engine::Ref<engine::AudioSource> audioSource;      ///< plays every one-shot
    const engine::AudioClip* NumAddsound = nullptr;    ///< number gains, clicks, settings switches
    const engine::AudioClip* WinSound = nullptr;       ///< finishing contacts
    const engine::AudioClip* BrickSound = nullptr;     ///< breaking and deleting
    const engine::AudioClip* Shoot = nullptr;          ///< bullet hits
    const engine::AudioClip* NumberCollect = nullptr;  ///< pickups and number rewards
    const engine::AudioClip* WinCheer = nullptr;       ///< the final walls
    const engine::AudioClip* hammer = nullptr;         ///< hazard hits, by the hazard's tag
    const engine::AudioClip* punch = nullptr;
    const engine::AudioClip* spike = nullptr;
    const engine::AudioClip* FinishSound = nullptr;  ///< once, at the finish line
    const engine::AudioClip* heartaudio = nullptr;   ///< no rule plays it

    /// Plays `clip` once unless sound is switched off; a missing clip or source is logged.
    void PlaySound(const engine::AudioClip* clip);

    /// Plays through the scene's manager when there is one (the usual call from other code).
    static void play(const engine::AudioClip* SoundManager::*clip);

protected:
    void onCreate() override;
};

}  // namespace game
