#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<uint64_t> nextClipId{1};

// Writes little-endian fields at a moving position in a buffer sized up front.
struct Writer {
    uint8_t* at;
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) *at++ = uint8_t(v >> (8 * i));
    }
    void u16(uint16_t v) { *at++ = uint8_t(v), *at++ = uint8_t(v >> 8); }
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i) *at++ = uint8_t(t[i]);
    }
};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRateHz)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRateHz), id_(nextClipId++) {}

float AudioClip::lengthSeconds() const {
    return sampleRate_ > 0 ? float(samples_.size()) / float(sampleRate_) : 0.0f;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::rms() const {
    if (samples_.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples_) sum += double(s) * s;
    return float(std::sqrt(sum / double(samples_.size())));
}

std::vector<uint8_t> AudioClip::toWav() const {
    const uint32_t dataBytes = uint32_t(samples_.size() * 2);
    std::vector<uint8_t> out(44 + size_t(dataBytes));
    Writer w{out.data()};
    w.tag("RIFF");
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);  // integer PCM
    w.u16(1);  // mono
    w.u32(uint32_t(sampleRate_));
    w.u32(uint32_t(sampleRate_) * 2);
    w.u16(2);
    w.u16(16);
    w.tag("data");
    w.u32(dataBytes);
    for (float s : samples_) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        w.u16(uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace engine
