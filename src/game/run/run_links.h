#pragma once
// How the shooting run reaches the shell and the services: the level number of event names, the
// analytics gate, one-shot sounds, rewarded and interstitial requests, and the shared
// mesh-breaking effect. Each call tolerates a missing hub or manager (logged, then skipped), so
// the run's rules work in a bare test world too.

#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "game/shell/sound_manager.h"

namespace game::run {

/// GameManager::LevelNo + 1, or 1 without a hub.
int levelNumber();
/// Sends a named event through GameManager::FireBaseEvents when the hub exists.
void sendEvent(std::string_view name);
/// `stem` with the 1-based level number: plain ("Complete_level_7").
void sendLevelEvent(std::string_view stem);
/// `stem` with the level number written in at least three digits ("..._Click_007").
void sendPaddedEvent(std::string_view stem);
/// Plays a clip of the scene's sound manager; silent (not an error) when there is none.
void playSound(const engine::AudioClip* SoundManager::*clip);
/// Stores the reward tag, then asks for a rewarded advert.
void requestRewarded(std::string_view tag, std::string_view from);
void requestInterstitial(std::string_view from);
/// Hands `object` to the scene's mesh-breaking effect (DestroyMesh), with the effect's current
/// settings; the effect breaks its shown meshes and hides it.
void breakObject(engine::Object& object);

}  // namespace game::run
