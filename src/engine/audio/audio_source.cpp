/*
 * Passes a component's play calls and lifecycle moments on to its AudioSourceState. Both play
 * calls go through ready() first, then copy the public fields they need into the state, so edits
 * to those fields count from the next play.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"

namespace engine {

// state_ and bound_ keep their defaults, so the copy shares no voices and looks up its own world's
// engine at its first play.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      volume(other.volume) {}

bool AudioSource::ready() {
    // The lookup happens once, even when it finds no service.
    if (!bound_) {
        AudioService* service = AudioService::of(world());
        if (!service) log::debug("audio: '{}' has no audio service in its world; it stays silent", name());
        state_.setEngine(service ? &service->engine : nullptr);
        bound_ = true;
    }
    if (!isActiveAndEnabled()) {
        log::debug("audio: '{}' is disabled and cannot play", name());
        return false;
    }
    // Undoes onDisable(); without it a re-enabled source would stay silent.
    state_.setEnabled(true);
    return true;
}

void AudioSource::play() {
    if (!ready()) return;
    FAIL_NULL(clip);
    state_.clip = clip;
    state_.loop = loop;
    state_.setVolume(volume);
    state_.play();
}

void AudioSource::playOneShot(const AudioClip* shot, float volumeScale) {
    if (!ready()) return;
    state_.setVolume(volume);
    state_.playOneShot(shot, volumeScale);
}

void AudioSource::stop() { state_.stop(); }

void AudioSource::setVolume(float newVolume) {
    volume = newVolume;
    state_.setVolume(newVolume);
}

void AudioSource::onEnable() {
    if (playOnEnable && clip) play();
}

void AudioSource::onDisable() { state_.setEnabled(false); }

void AudioSource::onDestroy() {
    state_.setEngine(nullptr);  // stops, and lets go of an engine that may go before this source
}

}  // namespace engine
