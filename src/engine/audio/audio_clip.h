#pragma once
// A sound held in memory: mono samples, made by our own code at start-up.
//
// The samples are kept as 16-bit PCM, which is what the device plays: the synthesizer's floats are
// rounded once, when the clip is made, exactly as a WAV file of them would be. The AudioEngine
// plays a clip at its device's rate from these samples, sharing them (see pcm()) so the sound is
// held once; for a device at another rate it makes and owns a converted copy, the first time the
// clip plays. Either is found by the clip's id, which is never reused, so a clip may die before
// or after the engine.
// A clip may be named before its samples exist (the clip library makes them on worker threads
// while the game starts): it reads as not ready until fill() is called, once, from any thread,
// and reading its samples before then waits for them.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;  ///< Hz

    /// Samples are mono, nominally in [-1, 1] (clamped to it), at `sampleRateHz`.
    AudioClip(std::string name, std::vector<float> samples, int sampleRateHz = kDefaultSampleRate);
    /// A clip whose samples come later, through fill().
    struct Later {};
    AudioClip(std::string name, Later, int sampleRateHz = kDefaultSampleRate);
    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&& other) noexcept;

    /// False while the samples are still being made; true for ever after.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    /// Hands over the samples of a clip made with Later; any thread, once.
    void fill(std::vector<float> samples);
    /// The same with samples already in 16-bit PCM (another clip's pcm(), say); null: none.
    void fill(std::shared_ptr<const std::vector<int16_t>> pcm);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }  ///< Hz
    /// The samples in [-1, 1], as the device hears them; waits while the clip is not ready.
    std::vector<float> samples() const;
    /// The samples as signed 16-bit PCM (full scale 32767), shared with whoever keeps the pointer;
    /// waits while the clip is not ready.
    std::shared_ptr<const std::vector<int16_t>> pcm() const;
    size_t sampleCount() const;   ///< waits while the clip is not ready
    float lengthSeconds() const;  ///< seconds
    uint64_t id() const { return id_; }

    float peak() const;  ///< largest magnitude of any sample
    float rms() const;   ///< root mean square over the whole clip

    /// The clip as a 16-bit mono RIFF/WAVE file image, for listening.
    std::vector<uint8_t> toWav() const;

private:
    static std::shared_ptr<const std::vector<int16_t>> quantize(const std::vector<float>& samples);
    const std::vector<int16_t>& waitForPcm() const;

    std::string name_;
    std::shared_ptr<const std::vector<int16_t>> pcm_;  // never null
    int sampleRate_;
    uint64_t id_;
    std::atomic<bool> ready_{true};
};

}  // namespace engine
