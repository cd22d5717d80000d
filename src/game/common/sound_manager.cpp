/*
 * Plays one-shot clips unless the sound preference mutes them, and registers the first manager for
 * static calls.
 */
#include "game/common/sound_manager.h"

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"

namespace game {

void SoundManager::onCreate() {
    if (!Instance) Instance = this;
}

void SoundManager::PlaySound(const engine::AudioClip* clip) {
    if (engine::preferences(world()).getInt(prefs::GameSounds) == 1) return;
    FAIL_NULL(audioSource);
    FAIL_NULL(clip);
    audioSource->playOneShot(clip);
}

// The member pointer, such as &SoundManager::Shoot, names a clip without needing a manager; it is
// resolved on the live one.
void SoundManager::play(const engine::AudioClip* SoundManager::*clip) {
    SoundManager* manager = Instance.get();
    FAIL_NULL(manager);
    manager->PlaySound(manager->*clip);
}

}  // namespace game
