#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(int channels) : channels_(std::clamp(channels, 1, kMaxChannels)) {}

int32_t Mixer::gainOf(float volume) {
    return int32_t(std::lround(std::clamp(volume, 0.0f, 1.0f) * float(kUnityGain)));
}

Mixer::Voice* Mixer::at(int channel) {
    return channel >= 0 && channel < channels_ ? &voices_[size_t(channel)] : nullptr;
}

const Mixer::Voice* Mixer::at(int channel) const {
    return channel >= 0 && channel < channels_ ? &voices_[size_t(channel)] : nullptr;
}

int Mixer::freeChannel() {
    for (int ch = 0; ch < channels_; ++ch)
        if (!voices_[size_t(ch)].on) return ch;
    if (channels_ >= kMaxChannels) return -1;
    const int first = channels_;
    channels_ = std::min(channels_ * 2, kMaxChannels);
    return first;
}

void Mixer::start(int channel, std::span<const int16_t> samples, bool loop, float volume) {
    Voice* v = at(channel);
    if (!v) return;
    *v = {samples.data(), samples.size(), 0, gainOf(volume), loop, !samples.empty()};
}

void Mixer::startWaiting(int channel, bool loop, float volume) {
    if (Voice* v = at(channel)) *v = {nullptr, 0, 0, gainOf(volume), loop, true};
}

void Mixer::setSamples(int channel, std::span<const int16_t> samples) {
    Voice* v = at(channel);
    if (!v || !v->on) return;
    v->data = samples.data();
    v->length = samples.size();
    v->at = 0;
    v->on = !samples.empty();
}

void Mixer::halt(int channel) {
    if (Voice* v = at(channel)) *v = {};
}

void Mixer::haltAll() { voices_.fill({}); }

bool Mixer::playing(int channel) const {
    const Voice* v = at(channel);
    return v && v->on;
}

bool Mixer::waiting(int channel) const {
    const Voice* v = at(channel);
    return v && v->on && !v->data;
}

int Mixer::playingCount() const {
    return int(
        std::count_if(voices_.begin(), voices_.begin() + channels_, [](const Voice& v) { return v.on; }));
}

void Mixer::setVolume(int channel, float volume) {
    if (Voice* v = at(channel)) v->gain = gainOf(volume);
}

// Adds the voice's next `frames` samples, scaled by its gain, to the sum, wrapping round a loop
// as often as it ends; a voice that ends mid-way adds nothing after its last sample.
void Mixer::add(Voice& v, int32_t* sum, size_t frames) const {
    const int32_t gain = muted_ ? 0 : v.gain;
    size_t done = 0;
    while (done < frames) {
        const size_t n = std::min(frames - done, v.length - v.at);
        const int16_t* from = v.data + v.at;
        // A full-scale sample at unity gain is 2^31 at most in magnitude: it fits an int32 product.
        for (size_t i = 0; i < n; ++i) sum[done + i] += (int32_t(from[i]) * gain) >> 16;
        done += n;
        v.at += n;
        if (v.at < v.length) continue;
        if (!v.loop) {
            v = {};
            return;
        }
        v.at = 0;
    }
}

void Mixer::mix(int16_t* out, size_t frames) {
    // Summed a block at a time on the stack: 128 full-scale voices stay far inside an int32.
    constexpr size_t kBlock = 256;
    int32_t sum[kBlock];
    for (size_t done = 0; done < frames; done += kBlock) {
        const size_t n = std::min(kBlock, frames - done);
        std::fill_n(sum, n, 0);
        for (int ch = 0; ch < channels_; ++ch) {
            Voice& v = voices_[size_t(ch)];
            if (v.on && v.data) add(v, sum, n);
        }
        for (size_t i = 0; i < n; ++i) out[done + i] = int16_t(std::clamp(sum[i], -32768, 32767));
    }
}

}  // namespace engine
