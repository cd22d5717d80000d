// The game's music: sixteen seconds at 120 beats a minute, eight bars of C G Am F C G F G with
// an eighth-note bass, a soft pad, a plucked melody and light drums. The buffer wraps, so the tails
// of the last bar ring on over the first, and the loop has no seam.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/synth.h"

namespace content {
namespace {

using namespace engine::synth;

constexpr float kBeat = 0.5f;  // seconds
constexpr float kBar = 4 * kBeat;
constexpr float kEighth = kBeat / 2;
constexpr int kBars = 8;
constexpr int kRest = -1;

struct Chord {
    int root;      // MIDI note of the bass
    int tones[3];  // MIDI notes of the pad
};
constexpr Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
};
constexpr int kMelody[kBars][8] = {
    {76, kRest, 79, kRest, 84, kRest, 79, 76}, {74, kRest, 79, kRest, 83, kRest, 79, 74},
    {72, kRest, 76, kRest, 81, kRest, 79, 76}, {77, kRest, 76, kRest, 74, kRest, 72, kRest},
    {76, 79, 84, kRest, 83, kRest, 79, kRest}, {74, 79, 83, kRest, 86, kRest, 83, kRest},
    {81, kRest, 79, kRest, 77, kRest, 76, 74}, {74, kRest, 71, kRest, 74, kRest, 79, kRest},
};
constexpr int kBassSteps[8] = {0, 0, 12, 0, 7, 0, 12, 7};  // semitones above the root

Envelope env(float attack, float decay, float hold = 0.0f, float fadeOut = 0.006f) {
    return Envelope{.attack = attack, .decay = decay, .hold = hold, .fadeOut = fadeOut};
}

// The pad, the bass and the drums of one bar under `chord`. They end inside the bar, and bars of
// the same chord are the same, so each chord's bar is made once and copied (half the start-up time).
Buffer accompaniment(const Chord& chord) {
    Buffer b(kBar);
    for (int note : chord.tones) {
        addTone(b, Tone{.length = kBar,
                        .freq = midiHz(float(note)),
                        .amp = 0.06f,
                        .wave = Wave::Soft,
                        .env = env(0.08f, 1.2f, 0.6f, 0.08f)});
    }
    for (int i = 0; i < 8; ++i) {
        addTone(b, Tone{.start = i * kEighth,
                        .length = 0.22f,
                        .freq = midiHz(float(chord.root + kBassSteps[i])),
                        .amp = 0.3f,
                        .wave = Wave::Soft,
                        .fmRatio = 1,
                        .fmIndex = 0.8f,
                        .fmDecay = 0.05f,
                        .env = env(0.005f, 0.1f)});
    }
    Rng rng(uint32_t(100 + chord.root));
    for (int beat = 0; beat < 4; ++beat) {
        const float at = beat * kBeat;
        if (beat % 2 == 0) {  // kick
            addTone(b, Tone{.start = at,
                            .length = 0.18f,
                            .freq = 150,
                            .freqEnd = 50,
                            .glide = 0.06f,
                            .amp = 0.45f,
                            .env = env(0.002f, 0.06f)});
        } else {  // a light clap
            addNoise(b, Noise{.start = at,
                              .length = 0.12f,
                              .amp = 0.22f,
                              .filter = Filter::BandPass,
                              .cutoff = 1800,
                              .q = 0.8f,
                              .seed = rng.next(),
                              .env = env(0.001f, 0.04f)});
        }
        addNoise(b, Noise{.start = at + kEighth,
                          .length = 0.04f,
                          .amp = 0.07f,
                          .filter = Filter::HighPass,
                          .cutoff = 7000,
                          .seed = rng.next(),
                          .env = env(0.001f, 0.012f)});  // off-beat hat
    }
    return b;
}

// The melody rings past the bar line (and past the end, onto the start), so it goes straight in.
void addMelody(Buffer& b, int bar) {
    for (int i = 0; i < 8; ++i) {
        if (kMelody[bar][i] == kRest) continue;
        addTone(b, Tone{.start = bar * kBar + i * kEighth,
                        .length = 0.45f,
                        .freq = midiHz(float(kMelody[bar][i])),
                        .amp = 0.2f,
                        .fmRatio = 2,
                        .fmIndex = 1.6f,
                        .fmDecay = 0.04f,
                        .env = env(0.003f, 0.16f)});
    }
}

}  // namespace

engine::synth::Buffer gameMusic() {
    Buffer b(kBars * kBar, /*loop=*/true);
    std::vector<std::pair<int, Buffer>> made;  // by bass root
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar];
        auto it =
            std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.first == chord.root; });
        if (it == made.end()) it = made.insert(made.end(), {chord.root, accompaniment(chord)});
        const size_t offset = size_t(bar) * it->second.samples.size();
        for (size_t i = 0; i < it->second.samples.size(); ++i) b.samples[offset + i] += it->second.samples[i];
        addMelody(b, bar);
    }
    normalize(b, 0.6f);
    return b;
}

}  // namespace content
