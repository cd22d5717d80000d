#pragma once
// The sound device and the voices that play on it, summed by our own Mixer in SDL's callback.
//
// One AudioEngine owns the device for its life. When there is no device (none on the machine, a
// driver that fails, or another engine holds it) it logs that once and runs silent: every call
// still works, nothing plays and nothing reports playing. An engine may open its device later
// than it is made (see AudioSettings::openNow): the voices asked for until then are kept, with
// their volumes, and start when it opens. The device runs in the clips' own format (mono 16-bit)
// and SDL converts that for the hardware: a clip at the device's rate is played from its own
// samples, shared and not copied; one at another rate is converted once, the first time it plays
// (or on prepare()), and that copy is owned here. Either is kept while the device is open, so a
// clip may die while its voice plays.
// The mute switch silences every voice; voices go on running, so music that is muted and
// unmuted picks up where it would have been.
// A clip whose samples or device copy are not ready yet (see prepareInBackground) still plays: its
// voice starts silent, and update() gives it the clip once it is ready, so the voice obeys stop,
// volume and mute all along.

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct AudioSettings {
    int sampleRate = 44100;   ///< Hz asked of the device; it may give another
    int voices = 32;          ///< channels mixed at once at the start; grows up to 128 when full
    int bufferFrames = 1024;  ///< frames per device buffer (latency = bufferFrames / sampleRate)
    /// False: the device opens on openDevice() or openDeviceInBackground(). A game starting up
    /// opens it once its first frame is shown, so that starting the audio driver does not hold
    /// that frame up.
    bool openNow = true;
};

/// One playing sound. It reads as not playing once it ends, is stopped, or its channel is reused.
struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

class AudioEngine {
public:
    explicit AudioEngine(const AudioSettings& settings = {});
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Opens the device of an engine made with openNow false, and starts the voices kept till
    /// then. Once; an engine that opened its device at once ignores it.
    void openDevice();
    /// The same on the workers: the voices keep being kept until the update() after it opened.
    void openDeviceInBackground();

    /// False when running silent, or before the device opens; silentReason() then says why.
    bool hasDevice() const;
    const std::string& silentReason() const;
    std::string driverName() const;  ///< the SDL audio driver in use, empty when silent

    /// Plays a clip once at `volume` (0..1) and forgets it. A null clip or no device: empty Voice.
    Voice playOneShot(const AudioClip* clip, float volume = 1.0f);
    /// Plays a clip, looping until stopped when `loop` is true.
    Voice play(const AudioClip* clip, float volume, bool loop);
    void stop(Voice voice);
    void stopAll();
    bool isPlaying(Voice voice) const;
    void setVolume(Voice voice, float volume);  ///< 0..1, takes effect at once
    int playingCount() const;                   ///< voices sounding now (muted ones too)

    /// Silences everything, now and until unmuted; the music keeps its place.
    void setMuted(bool muted);
    bool muted() const;

    /// Converts a clip for the device ahead of its first play (a scene load is a good moment).
    void prepare(const AudioClip& clip);
    /// Converts these clips on the workers, each once its samples are ready. The clips must
    /// outlive this engine.
    void prepareInBackground(std::vector<const AudioClip*> clips);
    /// Once a frame: takes over a device opened in the background, and starts the voices that
    /// were waiting for it or for their clip.
    void update();

private:
    struct Device;
    /// A voice asked for before the device opened, on the channel it will have.
    struct Kept {
        Voice voice;
        const AudioClip* clip;
        float volume;
        bool loop;
    };

    /// A device opened, or why there is none.
    struct Opened {
        std::unique_ptr<Device> device;
        std::string silentReason;
    };
    static Opened openWith(const AudioSettings& settings);
    bool claimDevice();  ///< false (and silent) when another engine holds the device
    void adopt(Opened opened);
    Voice start(Voice voice, const AudioClip& clip, float volume, bool loop);
    Voice keep(const AudioClip* clip, float volume, bool loop);
    size_t keptAt(Voice voice) const;  ///< where a kept voice is; kept_.size() when not kept

    AudioSettings settings_;
    std::unique_ptr<Device> device_;  // null when silent
    std::future<Opened> opening_;     // on the workers
    bool opened_ = false;             // the opening has ended, whatever it found
    std::vector<Kept> kept_;          // until it has
    std::vector<const AudioClip*> toPrepare_;
    std::string silentReason_;
    uint64_t nextSerial_ = 1;
    bool muted_ = false;
};

}  // namespace engine
