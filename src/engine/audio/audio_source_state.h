#pragma once
// One place sounds come from (the music player, a button, a coin): its clip, loop and volume, and
// the voices it has started on an AudioEngine. Plain state for now, usable by any owner; the
// AudioSource component wraps one.
//
// A disabled source is silent: disabling stops what it plays, and play calls while disabled do
// nothing. With no engine (or a silent one) every call is harmless and nothing reports playing.

#include <vector>

#include "engine/audio/audio_engine.h"

namespace engine {

class AudioSourceState {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;

    explicit AudioSourceState(AudioEngine* engine = nullptr) : engine_(engine) {}
    ~AudioSourceState() { stop(); }
    AudioSourceState(const AudioSourceState&) = delete;
    AudioSourceState& operator=(const AudioSourceState&) = delete;

    void setEngine(AudioEngine* engine);

    /// Starts `clip` from its beginning (looping if `loop`), replacing what this source played.
    void play();
    /// Plays another clip once on top, at this source's volume times `volumeScale`.
    void playOneShot(const AudioClip* shot, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot this source started.
    void stop();
    /// True while the clip started by play() sounds (one-shots do not count).
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float volume);  ///< 0..1; changes the playing clip at once

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);  ///< false stops everything and keeps it silent

private:
    AudioEngine* engine_;
    Voice main_;
    std::vector<Voice> shots_;
    float volume_ = 1.0f;
    bool enabled_ = true;
};

}  // namespace engine
