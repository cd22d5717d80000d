#pragma once
// A component that plays sound: a clip (looping or not), one-shots on top, and a volume.
//
// It follows its component's moments: enabling plays the clip when playOnEnable is set; disabling,
// hiding the object or destroying it stops everything it plays, and while disabled play calls do
// nothing. The sound goes to the world's AudioService; in a world without one it is silent.
// A copy (a cloned object) copies the fields and starts silent.

#include "engine/audio/audio_source_state.h"
#include "engine/core/scene/component.h"

namespace engine {

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnEnable = false;
    float volume = 1.0f;  ///< 0..1; read at each play, or set at once with setVolume

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    /// Starts `clip` from its beginning, replacing what this source was playing.
    void play();
    /// Plays `shot` once on top of the clip, at `volume` times `volumeScale`.
    void playOneShot(const AudioClip* shot, float volumeScale = 1.0f);
    void stop();
    /// True while the clip started by play() sounds (one-shots do not count).
    bool isPlaying() const { return state_.isPlaying(); }
    void setVolume(float newVolume);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool ready();  // finds the world's engine the first time; false while this source is disabled

    AudioSourceState state_;
    bool bound_ = false;
};

}  // namespace engine
