#pragma once
// A small synthesizer for the sounds we make at start-up: tones (sine with FM and a pitch glide),
// filtered noise, envelopes and a normalizer. Everything writes into a mono float Buffer.
//
// Notes are added one by one into the buffer; a note never carries filter state into another, so a
// looped buffer (Buffer::wrap) can fold a tail that rings past the end back onto the start, and
// the loop joins without a click.

#include <cstdint>
#include <vector>

namespace engine::synth {

inline constexpr int kRate = 44100;  ///< Hz; every buffer here runs at this rate

struct Buffer {
    std::vector<float> samples;
    bool wrap = false;  ///< true: writes past the end fold onto the start (a seamless loop)

    explicit Buffer(float seconds, bool loop = false);
    float seconds() const { return float(samples.size()) / kRate; }
};

/// Attack, then an exponential fall; the last few milliseconds fade to zero so nothing clicks.
struct Envelope {
    float attack = 0.003f;   ///< seconds, linear rise
    float decay = 0.1f;      ///< seconds, time constant of the exponential fall after the attack
    float hold = 0.0f;       ///< seconds at full level between attack and fall
    float fadeOut = 0.006f;  ///< seconds, cosine fade at the very end of the note
};

enum class Wave { Sine, Triangle, Soft };  ///< Soft: sine with gentle 2nd and 3rd harmonics

struct Tone {
    float start = 0.0f;    ///< seconds into the buffer
    float length = 0.2f;   ///< seconds
    float freq = 440.0f;   ///< Hz at the start
    float freqEnd = 0.0f;  ///< Hz at the end (exponential glide); 0 keeps `freq`
    float glide = 0.0f;    ///< seconds the glide takes; 0 means the whole note
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    float fmRatio = 0.0f;  ///< modulator frequency / carrier frequency; 0 turns FM off
    float fmIndex = 0.0f;  ///< modulation index at the start of the note
    float fmDecay = 0.1f;  ///< seconds, time constant of the index's fall (a bright attack)
    float vibrato = 0.0f;  ///< depth as a fraction of the frequency, at 5.5 Hz
    Envelope env;
};

enum class Filter { None, LowPass, HighPass, BandPass };

struct Noise {
    float start = 0.0f;   ///< seconds into the buffer
    float length = 0.1f;  ///< seconds
    float amp = 0.3f;
    Filter filter = Filter::LowPass;
    float cutoff = 2000.0f;  ///< Hz (centre frequency for a band pass)
    float cutoffEnd = 0.0f;  ///< Hz at the end of the note; 0 keeps `cutoff`
    float q = 0.707f;        ///< resonance of the filter
    uint32_t seed = 1;
    Envelope env;
};

void addTone(Buffer& buffer, const Tone& tone);
void addNoise(Buffer& buffer, const Noise& noise);

/// Scales the buffer so its largest magnitude is `peak`; a silent buffer stays silent.
void normalize(Buffer& buffer, float peak);

/// Hz of a MIDI note number (69 is A4 at 440 Hz).
float midiHz(float note);

/// A small deterministic random source, so every start-up makes the same sounds.
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    uint32_t next();
    float uniform(float lo, float hi);  ///< in [lo, hi)
};

}  // namespace engine::synth
