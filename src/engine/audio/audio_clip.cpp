/*
 * Keeps a clip's sound as shared 16-bit samples, measures it and writes it out as a WAV image.
 * Float input goes through quantize, whether it comes by the constructor or by fill. Readers of
 * the samples go through waitForPcm, which blocks until ready_ is set; a clip made with Later
 * blocks them until fill is called.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

std::atomic<uint64_t> nextClipId{1};
constexpr float kFullScale = 32767.0f;

// What a moved-from clip holds: made once, so a move never allocates.
const std::shared_ptr<const std::vector<int16_t>>& noSamples() {
    static const auto none = std::make_shared<const std::vector<int16_t>>();
    return none;
}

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
    : name_(std::move(name)), pcm_(quantize(samples)), sampleRate_(sampleRateHz), id_(nextClipId++) {}

AudioClip::AudioClip(std::string name, Later, int sampleRateHz)
    : AudioClip(std::move(name), std::vector<float>{}, sampleRateHz) {
    // The delegated constructor leaves ready_ true, so it is cleared here; relaxed is enough, as
    // no other thread can know the clip yet.
    ready_.store(false, std::memory_order_relaxed);
}

// The moved-from clip gets the shared empty vector rather than null, because readers dereference
// pcm_ unchecked.
AudioClip::AudioClip(AudioClip&& other) noexcept
    : name_(std::move(other.name_)),
      pcm_(std::exchange(other.pcm_, noSamples())),
      sampleRate_(other.sampleRate_),
      id_(other.id_),
      ready_(other.ready()) {}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
    name_ = std::move(other.name_);
    pcm_ = std::exchange(other.pcm_, noSamples());
    sampleRate_ = other.sampleRate_;
    // The id moves with the samples, so a device copy stored under it still matches this sound.
    id_ = other.id_;
    ready_.store(other.ready(), std::memory_order_release);
    return *this;
}

// Rounded as a 16-bit WAV file of the floats would be: the device never hears more than this.
std::shared_ptr<const std::vector<int16_t>> AudioClip::quantize(const std::vector<float>& samples) {
    auto pcm = std::make_shared<std::vector<int16_t>>(samples.size());
    // The clamp comes first, as 1.5 scaled would not fit int16_t. The range is symmetric: -1 gives
    // -32767, and 0.5 gives 16383.5, which lround takes away from zero to 16384.
    std::transform(samples.begin(), samples.end(), pcm->begin(),
                   [](float s) { return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale)); });
    return pcm;
}

void AudioClip::fill(std::vector<float> samples) { fill(quantize(samples)); }

void AudioClip::fill(std::shared_ptr<const std::vector<int16_t>> pcm) {
    pcm_ = pcm ? std::move(pcm) : noSamples();
    // Stored after pcm_ is set: the release pairs with the acquire in waitForPcm, so a thread that
    // sees true also sees the new samples.
    ready_.store(true, std::memory_order_release);
    ready_.notify_all();
}

const std::vector<int16_t>& AudioClip::waitForPcm() const {
    ready_.wait(false, std::memory_order_acquire);
    return *pcm_;
}

std::vector<float> AudioClip::samples() const {
    const std::vector<int16_t>& pcm = waitForPcm();
    std::vector<float> out(pcm.size());
    std::transform(pcm.begin(), pcm.end(), out.begin(), [](int16_t s) { return float(s) / kFullScale; });
    return out;
}

std::shared_ptr<const std::vector<int16_t>> AudioClip::pcm() const {
    waitForPcm();
    return pcm_;
}

size_t AudioClip::sampleCount() const { return waitForPcm().size(); }

float AudioClip::lengthSeconds() const {
    return sampleRate_ > 0 ? float(sampleCount()) / float(sampleRate_) : 0.0f;
}

float AudioClip::peak() const {
    int p = 0;
    // PCM given straight to fill may hold -32768, so the peak can come out just above 1.
    for (int16_t s : waitForPcm()) p = std::max(p, std::abs(int(s)));
    return float(p) / kFullScale;
}

float AudioClip::rms() const {
    const std::vector<int16_t>& pcm = waitForPcm();
    // An empty clip would otherwise divide 0 by 0 and return NaN.
    if (pcm.empty()) return 0.0f;
    double sum = 0.0;
    for (int16_t s : pcm) sum += double(s) * s;
    return float(std::sqrt(sum / double(pcm.size())) / kFullScale);
}

std::vector<uint8_t> AudioClip::toWav() const {
    const std::vector<int16_t>& pcm = waitForPcm();
    const uint32_t dataBytes = uint32_t(pcm.size() * 2);
    std::vector<uint8_t> out(44 + size_t(dataBytes));
    Writer w{out.data()};
    w.tag("RIFF");
    // The size counts what follows the first 8 bytes: three samples make 6 data bytes, 42 here and
    // a 50-byte image.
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
    for (int16_t s : pcm) w.u16(uint16_t(s));
    return out;
}

}  // namespace engine
