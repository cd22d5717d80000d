/*
 * Keeps the voices one source has started, the clip's apart from the one-shots, so that stop() can
 * end them all.
 */
#include "engine/audio/audio_source_state.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void AudioSourceState::setEngine(AudioEngine* engine) {
    // Comes before the switch, because the voices belong to the old engine.
    stop();
    engine_ = engine;
}

void AudioSourceState::play() {
    if (!enabled_ || !engine_) return;
    FAIL_NULL(clip);
    engine_->stop(main_);
    main_ = engine_->play(clip, volume_, loop);
}

void AudioSourceState::playOneShot(const AudioClip* shot, float volumeScale) {
    if (!enabled_ || !engine_) return;
    FAIL_NULL(shot);
    // Only the shots still sounding are kept, so a source that fires many a second stays small.
    std::erase_if(shots_, [&](Voice v) { return !engine_->isPlaying(v); });
    // An empty Voice is not kept. The product is fixed here: volume 0.5 and scale 0.5 play at
    // 0.25, and a later setVolume() changes only main_.
    if (Voice v = engine_->playOneShot(shot, volume_ * volumeScale)) shots_.push_back(v);
}

void AudioSourceState::stop() {
    if (!engine_) return;
    engine_->stop(main_);
    main_ = {};
    for (Voice v : shots_) engine_->stop(v);
    shots_.clear();
}

bool AudioSourceState::isPlaying() const { return engine_ && engine_->isPlaying(main_); }

void AudioSourceState::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (engine_) engine_->setVolume(main_, volume_);
}

void AudioSourceState::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Enabling again resumes nothing.
    if (!enabled) stop();
}

}  // namespace engine
