#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A biquad of the classic cookbook form; coefficients are refreshed every few samples while the
// cutoff sweeps, which is smooth enough for noise and much cheaper than every sample.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void set(Filter kind, float hz, float q) {
        const float w = kTwoPi * std::clamp(hz, 20.0f, kRate * 0.45f) / kRate;
        const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        switch (kind) {
            case Filter::LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case Filter::HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            case Filter::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
            case Filter::None:
                *this = Biquad{};
                return;
        }
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2.0f * cw / a0;
        a2 = (1.0f - alpha) / a0;
    }
    float run(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Phases are 32-bit fixed point (a full cycle is 2^32), so they wrap by themselves, harmonics are
// plain multiples, and a sine is a table lookup: start-up makes millions of samples, and this is
// several times cheaper than std::sin with an error far below 16-bit resolution.
constexpr int kTableBits = 12;
constexpr int kFracBits = 32 - kTableBits;
constexpr float kFracScale = 1.0f / float(1u << kFracBits);
constexpr float kCycle = 4294967296.0f;  // 2^32, one cycle of phase

const float* sineTable() {
    static const auto table = [] {
        std::array<float, (1 << kTableBits) + 1> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(kTwoPi * float(i) / float(1 << kTableBits));
        return t;
    }();
    return table.data();
}

inline float sine(const float* table, uint32_t phase) {
    const uint32_t i = phase >> kFracBits;
    const float frac = float(phase & ((1u << kFracBits) - 1)) * kFracScale;
    return table[i] + frac * (table[i + 1] - table[i]);
}

// The phase step of `hz` per sample; below half the rate, so it fits in 31 bits.
inline uint32_t phaseStep(float hz) { return uint32_t(int32_t(hz * (kCycle / kRate))); }

inline float waveAt(const float* table, Wave wave, uint32_t phase) {
    switch (wave) {
        case Wave::Sine:
            return sine(table, phase);
        case Wave::Triangle:
            return 4.0f * std::fabs(float(phase) * (1.0f / kCycle) - 0.5f) - 1.0f;
        case Wave::Soft:
            return 0.8f * sine(table, phase) + 0.15f * sine(table, 2 * phase) +
                   0.05f * sine(table, 3 * phase);
    }
    return 0.0f;
}

// Steps an Envelope one sample at a time: a multiply per sample for the fall instead of an exp.
class EnvelopeRunner {
public:
    EnvelopeRunner(const Envelope& e, int count)
        : attackN_(std::max(1.0f, e.attack * kRate)),
          fallFrom_(int((e.attack + e.hold) * kRate)),
          fadeN_(std::max(1, int(e.fadeOut * kRate))),
          count_(count),
          fall_(std::exp(-1.0f / (std::max(e.decay, 1e-4f) * kRate))) {}

    float next() {
        float out = i_ < attackN_ ? float(i_) / attackN_ : level_;
        if (i_ >= fallFrom_) level_ *= fall_;
        const int left = count_ - i_;
        if (left < fadeN_)
            out *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * float(left) / float(fadeN_));
        ++i_;
        return out;
    }

private:
    float attackN_;
    int fallFrom_, fadeN_, count_;
    float fall_, level_ = 1.0f;
    int i_ = 0;
};

// Where a note's samples go: straight on, or folded back onto the start of a looping buffer.
class Cursor {
public:
    Cursor(Buffer& b, float start) : data_(b.samples.data()), n_(int64_t(b.samples.size())), wrap_(b.wrap) {
        at_ = int64_t(std::lround(start * kRate));
        if (wrap_ && n_ > 0) at_ = ((at_ % n_) + n_) % n_;
    }
    void add(float v) {
        if (at_ >= 0 && at_ < n_) data_[at_] += v;
        if (++at_ == n_ && wrap_) at_ = 0;
    }

private:
    float* data_;
    int64_t n_, at_;
    bool wrap_;
};

}  // namespace

Buffer::Buffer(float seconds, bool loop)
    : samples(size_t(std::max(0.0f, seconds) * kRate + 0.5f), 0.0f), wrap(loop) {}

void addTone(Buffer& buffer, const Tone& tone) {
    const float* table = sineTable();
    const int count = int(tone.length * kRate);
    const int glideN = int((tone.glide > 0.0f ? tone.glide : tone.length) * kRate);
    // The glide is exponential: the frequency is multiplied by the same ratio every sample.
    const float glideStep =
        tone.freqEnd > 0.0f ? std::pow(tone.freqEnd / tone.freq, 1.0f / float(std::max(glideN, 1))) : 1.0f;
    const bool fm = tone.fmRatio > 0.0f;
    const float indexFall = fm ? std::exp(-1.0f / (tone.fmDecay * kRate)) : 0.0f;
    const uint32_t vibratoStep = phaseStep(5.5f);
    EnvelopeRunner env(tone.env, count);
    Cursor out(buffer, tone.start);
    float hz = tone.freq, index = tone.fmIndex / kTwoPi * kCycle;  // index in phase units
    uint32_t phase = 0, modPhase = 0, vibratoPhase = 0;
    for (int i = 0; i < count; ++i) {
        float f = hz;
        if (tone.vibrato > 0.0f) {
            f *= 1.0f + tone.vibrato * sine(table, vibratoPhase);
            vibratoPhase += vibratoStep;
        }
        uint32_t offset = 0;
        if (fm) {
            offset = uint32_t(int32_t(index * sine(table, modPhase)));
            index *= indexFall;
            modPhase += phaseStep(f * tone.fmRatio);
        }
        out.add(tone.amp * env.next() * waveAt(table, tone.wave, phase + offset));
        phase += phaseStep(f);
        if (i < glideN) hz *= glideStep;
    }
}

void addNoise(Buffer& buffer, const Noise& noise) {
    const int count = int(noise.length * kRate);
    Rng rng(noise.seed);
    Biquad filter;
    const float endHz = noise.cutoffEnd > 0.0f ? noise.cutoffEnd : noise.cutoff;
    EnvelopeRunner env(noise.env, count);
    Cursor out(buffer, noise.start);
    for (int i = 0; i < count; ++i) {
        if (i % 32 == 0 && noise.filter != Filter::None) {
            const float k = float(i) / float(count);
            filter.set(noise.filter, noise.cutoff * std::pow(endHz / noise.cutoff, k), noise.q);
        }
        const float white = rng.uniform(-1.0f, 1.0f);
        const float x = noise.filter == Filter::None ? white : filter.run(white);
        out.add(noise.amp * env.next() * x);
    }
}

void normalize(Buffer& buffer, float peak) {
    float most = 0.0f;
    for (float s : buffer.samples) most = std::max(most, std::fabs(s));
    if (most <= 0.0f) return;
    const float gain = peak / most;
    for (float& s : buffer.samples) s *= gain;
}

float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

uint32_t Rng::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float Rng::uniform(float lo, float hi) { return lo + (hi - lo) * float(next() >> 8) * (1.0f / 16777216.0f); }

}  // namespace engine::synth
