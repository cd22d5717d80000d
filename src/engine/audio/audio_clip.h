#pragma once
// A sound held in memory: mono float samples, made by our own code at start-up.
//
// A clip owns only its samples. The audio device's copy (a mixer chunk in the device's format) is
// made and owned by the AudioEngine the first time the clip is played, and found by the clip's id,
// which is never reused, so a clip may die before or after the engine.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;  ///< Hz

    /// Samples are mono, nominally in [-1, 1], at `sampleRateHz`.
    AudioClip(std::string name, std::vector<float> samples, int sampleRateHz = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }  ///< Hz
    std::span<const float> samples() const { return samples_; }
    float lengthSeconds() const;  ///< seconds
    uint64_t id() const { return id_; }

    float peak() const;  ///< largest magnitude of any sample
    float rms() const;   ///< root mean square over the whole clip

    /// The clip as a 16-bit mono RIFF/WAVE file image, for the mixer or for listening.
    std::vector<uint8_t> toWav() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    uint64_t id_;
};

}  // namespace engine
