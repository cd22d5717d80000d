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

AudioClip::AudioClip(std::string name, Later, int sampleRateHz) : AudioClip(std::move(name), std::vector<float>{}, sampleRateHz) {
    ready_.store(false, std::memory_order_relaxed);
}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : name_(std::move(other.name_)),
      samples_(std::move(other.samples_)),
      sampleRate_(other.sampleRate_),
      id_(other.id_),
      ready_(other.ready()) {}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
    name_ = std::move(other.name_);
    samples_ = std::move(other.samples_);
    sampleRate_ = other.sampleRate_;
    id_ = other.id_;
    ready_.store(other.ready(), std::memory_order_release);
    return *this;
}

void AudioClip::fill(std::vector<float> samples) {
    samples_ = std::move(samples);
    ready_.store(true, std::memory_order_release);
    ready_.notify_all();
}

std::span<const float> AudioClip::samples() const {
    ready_.wait(false, std::memory_order_acquire);
    return samples_;
}

float AudioClip::lengthSeconds() const {
    return sampleRate_ > 0 ? float(samples().size()) / float(sampleRate_) : 0.0f;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples()) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::rms() const {
    if (samples().empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples_) sum += double(s) * s;
    return float(std::sqrt(sum / double(samples_.size())));
}

std::vector<uint8_t> AudioClip::toWav() const {
    samples();  // waits for them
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
