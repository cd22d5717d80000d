// The recipes of the game's sounds. Each is a few notes of the engine's synthesizer; all are
// bright and soft-edged (short attacks of a few milliseconds, no square waves) and normalized to a
// peak well below full scale, quieter still for the sounds that repeat fast.

#include "content/sound/clip_recipes.h"

#include "content/sound/clip_names.h"
#include "engine/audio/synth.h"

namespace content {
namespace {

using namespace engine::synth;

// Times are in seconds. The default fade of 6 ms eases a note to silence at its end, so one that
// still sounds there does not click; long notes pass more, such as 0.25 for the last chord of
// finishSound.
Envelope env(float attack, float decay, float hold = 0.0f, float fadeOut = 0.006f) {
    return Envelope{.attack = attack, .decay = decay, .hold = hold, .fadeOut = fadeOut};
}

// A thud: a low sine that falls in pitch, the body of every hit.
Tone thud(float start, float hz, float hzEnd, float length, float decay, float amp) {
    // The glide grows with the length: a 0.3 s thud gets 0.12 s, so a longer one falls more
    // slowly. Equal start and end pitches give a steady note, which finishSound uses for its bass.
    return Tone{.start = start,
                .length = length,
                .freq = hz,
                .freqEnd = hzEnd,
                .glide = length * 0.4f,
                .amp = amp,
                .env = env(0.002f, decay)};
}

// A plucked note: FM whose index falls fast gives the bright attack of a toy xylophone.
Tone pluck(float start, float note, float length, float amp, float decay, float ratio = 2.0f) {
    // The FM decay of 0.04 is shorter than the amplitude decays passed in (0.08 to 0.25), so the
    // bright part dies first and a plainer tone rings on.
    return Tone{.start = start,
                .length = length,
                .freq = midiHz(note),
                .amp = amp,
                .fmRatio = ratio,
                .fmIndex = 1.6f,
                .fmDecay = 0.04f,
                .env = env(0.003f, decay, 0.0f, 0.06f)};
}

// The 1 ms attack keeps the onset crisp. Layers of one clip should get different seeds, or their
// noise would be the same sequence.
Noise burst(float start, float length, float amp, Filter filter, float hz, float decay, uint32_t seed) {
    return Noise{.start = start,
                 .length = length,
                 .amp = amp,
                 .filter = filter,
                 .cutoff = hz,
                 .seed = seed,
                 .env = env(0.001f, decay)};
}

// A slide from MIDI note 79 up to 86, then 91, an octave above the start. The second note enters
// at 0.055 s, before the first ends at 0.08 s, so the two join into one rising chirp; it ends at
// 0.055 + 0.145 = 0.2 s, the buffer's full length.
Buffer numberCollect() {
    Buffer b(0.2f);
    addTone(b, Tone{.length = 0.08f,
                    .freq = midiHz(79),
                    .freqEnd = midiHz(86),
                    .amp = 0.6f,
                    .fmRatio = 2,
                    .fmIndex = 1.0f,
                    .fmDecay = 0.03f,
                    .env = env(0.002f, 0.05f)});
    addTone(b, Tone{.start = 0.055f,
                    .length = 0.145f,
                    .freq = midiHz(91),
                    .amp = 0.7f,
                    .fmRatio = 2,
                    .fmIndex = 0.8f,
                    .fmDecay = 0.03f,
                    .env = env(0.002f, 0.045f)});
    // Normalizing comes after the last layer: the amplitudes above set only the balance between
    // layers, and this sets the final peak.
    normalize(b, 0.6f);
    return b;
}

Buffer brickSound() {
    Buffer b(0.35f);
    addTone(b, thud(0, 140, 55, 0.3f, 0.08f, 1.0f));
    addNoise(b,
             Noise{.length = 0.3f, .amp = 0.6f, .cutoff = 900, .cutoffEnd = 250, .env = env(0.001f, 0.06f)});
    // A constant seed keeps the scatter of the crumbs the same from one run to the next.
    Rng rng(7);
    for (int i = 0; i < 5; ++i) {  // the crumbs
        // Steps of 0.04 s with up to 0.02 s of jitter keep the crumbs in order without an even
        // beat. The last starts by 0.03 + 0.16 + 0.02 = 0.21 s and ends by 0.26 s, inside the 0.35
        // s buffer, at amplitude 0.15 against the first one's 0.35.
        const float at = 0.03f + 0.04f * i + rng.uniform(0, 0.02f);
        addNoise(b, burst(at, 0.05f, 0.35f - 0.05f * i, Filter::BandPass, rng.uniform(600, 1400), 0.012f,
                          rng.next()));
    }
    normalize(b, 0.7f);
    return b;
}

// A rising C major arpeggio, each note doubled an octave up.
Buffer winSound() {
    Buffer b(0.8f);
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.085f * i;
        // Every note lasts to the end of the buffer, so they ring over each other: the fourth
        // starts at 0.255 s and gets 0.545 s. Its slower decay lets the top note linger.
        addTone(b, pluck(start, notes[i], 0.8f - start, 0.5f, i == 3 ? 0.25f : 0.12f));
        addTone(b, pluck(start, notes[i] + 12, 0.8f - start, 0.12f, 0.08f, 1.0f));  // sparkle
    }
    normalize(b, 0.7f);
    return b;
}

Buffer winCheer() {
    Buffer b(2.0f);
    Rng rng(11);
    for (int i = 0; i < 36; ++i) {  // voices of the crowd: vowel-like bands that rise a little
        // The latest start, 0.5 s, plus the longest voice, 1.4 s, makes 1.9 s, so no voice is cut
        // by the 2 s buffer.
        const float start = rng.uniform(0.0f, 0.5f), hz = rng.uniform(500, 1700);
        addNoise(b, Noise{.start = start,
                          .length = rng.uniform(0.6f, 1.4f),
                          .amp = 0.35f,
                          .filter = Filter::BandPass,
                          .cutoff = hz,
                          .cutoffEnd = hz * 1.25f,
                          .q = 5,
                          .seed = rng.next(),
                          .env = env(rng.uniform(0.06f, 0.2f), rng.uniform(0.3f, 0.6f))});
    }
    addNoise(b, Noise{.start = 0.05f,
                      .length = 1.9f,
                      .amp = 0.12f,
                      .filter = Filter::HighPass,
                      .cutoff = 2500,
                      .seed = 5,
                      .env = env(0.1f, 0.6f)});  // clapping hiss
    // A quiet C major chord under the noise gives the crowd a cheerful pitch.
    for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) {
        addTone(b, Tone{.start = 0.05f,
                        .length = 1.9f,
                        .freq = midiHz(note),
                        .amp = 0.12f,
                        .wave = Wave::Soft,
                        .vibrato = 0.004f,
                        .env = env(0.05f, 0.7f, 0.2f)});
    }
    normalize(b, 0.7f);
    return b;
}

// A tiny pop: the pitch drops from 950 to 420 Hz within 0.03 s, and 12 ms of noise marks the
// onset.
Buffer numAddSound() {
    Buffer b(0.08f);
    addTone(b, Tone{.length = 0.075f,
                    .freq = 950,
                    .freqEnd = 420,
                    .glide = 0.03f,
                    .amp = 1.0f,
                    .env = env(0.001f, 0.018f)});
    addNoise(b, burst(0, 0.012f, 0.15f, Filter::LowPass, 3000, 0.003f, 3));
    normalize(b, 0.5f);
    return b;
}

Buffer shoot() {
    Buffer b(0.09f);
    addTone(b, Tone{.length = 0.09f,
                    .freq = 1500,
                    .freqEnd = 450,
                    .glide = 0.08f,
                    .amp = 1.0f,
                    .wave = Wave::Triangle,
                    .env = env(0.002f, 0.03f)});
    // The lowest peak of the recipes in this file, since shots repeat fast and overlap.
    normalize(b, 0.28f);
    return b;
}

Buffer finishSound() {
    Buffer b(1.4f);
    const auto brass = [&](float start, float note, float length, float amp, float decay, float fade) {
        addTone(b, Tone{.start = start,
                        .length = length,
                        .freq = midiHz(note),
                        .amp = amp,
                        .fmRatio = 1,
                        .fmIndex = 2.2f,
                        .fmDecay = 0.25f,
                        .vibrato = 0.004f,
                        .env = env(0.012f, decay, 0.05f, fade)});
    };
    // Three short pickup notes, 0.13 s apart and 0.12 s long, leave 10 ms between them so they are
    // heard as separate. The third ends at 0.38 s, just before the chord at 0.4 s, which then
    // fills the buffer to 1.4 s.
    for (int i = 0; i < 3; ++i) brass(0.13f * i, 67, 0.12f, 0.4f, 0.05f, 0.02f);
    for (float note : {72.0f, 76.0f, 79.0f}) brass(0.4f, note, 1.0f, 0.3f, 0.35f, 0.25f);
    addTone(b, thud(0.4f, midiHz(48), midiHz(48), 1.0f, 0.35f, 0.4f));
    normalize(b, 0.75f);
    return b;
}

// A double beat: the second thud is lower and softer, and enters at 0.17 s while the first is
// still ending.
Buffer heartAudio() {
    Buffer b(0.45f);
    addTone(b, thud(0, 110, 50, 0.2f, 0.06f, 1.0f));
    addTone(b, thud(0.17f, 95, 45, 0.25f, 0.07f, 0.7f));
    addNoise(b, burst(0, 0.1f, 0.2f, Filter::LowPass, 400, 0.03f, 9));
    normalize(b, 0.75f);
    return b;
}

Buffer hammer() {
    Buffer b(0.35f);
    addTone(b, thud(0, 160, 60, 0.25f, 0.07f, 1.0f));
    // The ratio of 1.41 is not a whole number, so the FM partials are inharmonic and sound like
    // struck metal.
    addTone(b, Tone{.length = 0.32f,
                    .freq = 520,
                    .amp = 0.35f,
                    .fmRatio = 1.41f,
                    .fmIndex = 2,
                    .fmDecay = 0.05f,
                    .env = env(0.001f, 0.09f)});  // the ring of the head
    addNoise(b, Noise{.length = 0.05f,
                      .amp = 0.3f,
                      .filter = Filter::BandPass,
                      .cutoff = 2500,
                      .q = 1,
                      .seed = 4,
                      .env = env(0.001f, 0.01f)});
    normalize(b, 0.7f);
    return b;
}

// The runner's wear sound loops this clip, so its length sets the repeat rate, about three a
// second. The longest layer ends at 0.28 s, which leaves 0.02 s of silence before the loop point.
Buffer spike() {
    Buffer b(0.3f);
    addTone(b, Tone{.length = 0.28f,
                    .freq = 1800,
                    .freqEnd = 900,
                    .glide = 0.2f,
                    .amp = 0.5f,
                    .fmRatio = 2.76f,
                    .fmIndex = 1.2f,
                    .fmDecay = 0.04f,
                    .env = env(0.001f, 0.08f)});
    addTone(b, Tone{.length = 0.2f, .freq = 2700, .freqEnd = 1300, .amp = 0.18f, .env = env(0.001f, 0.05f)});
    addNoise(b, burst(0, 0.06f, 0.25f, Filter::HighPass, 4000, 0.015f, 6));
    normalize(b, 0.6f);
    return b;
}

// The thud starts higher than the file's other thuds, at 220 Hz, and the noise darkens as its
// cutoff falls, which makes a smack rather than a boom.
Buffer punch() {
    Buffer b(0.25f);
    addTone(b, thud(0, 220, 70, 0.2f, 0.05f, 1.0f));
    addNoise(b, Noise{.length = 0.09f,
                      .amp = 0.7f,
                      .cutoff = 1800,
                      .cutoffEnd = 400,
                      .seed = 8,
                      .env = env(0.001f, 0.02f)});
    normalize(b, 0.7f);
    return b;
}

// A high tick of 0.04 s gives the edge and a 700 Hz tone beneath it gives the body.
Buffer buttonClick() {
    Buffer b(0.06f);
    addTone(b,
            Tone{.length = 0.04f, .freq = 2200, .freqEnd = 1600, .amp = 0.6f, .env = env(0.0005f, 0.008f)});
    addTone(b, Tone{.length = 0.055f, .freq = 700, .amp = 0.5f, .env = env(0.001f, 0.012f)});
    normalize(b, 0.5f);
    return b;
}

}  // namespace

// Declared outside the unnamed namespaces on purpose: inside one it would name a different
// function, local to this file, and the link to the real definition would fail.
engine::synth::Buffer gameMusic();  // music_recipe.cpp

namespace {

// Pairs each clip name with the function that makes it; the functions are only referred to here,
// not run. The names are the constants the sound objects look up, so a new clip needs both a
// constant and a row.
const engine::ClipRecipe kRecipes[] = {
    {clips::NumberCollect, numberCollect},
    {clips::BrickSound, brickSound},
    {clips::WinSound, winSound},
    {clips::WinCheer, winCheer},
    {clips::NumAddsound, numAddSound},
    {clips::Shoot, shoot},
    {clips::FinishSound, finishSound},
    {clips::HeartAudio, heartAudio},
    {clips::Hammer, hammer},
    {clips::Spike, spike},
    {clips::Punch, punch},
    {clips::ButtonClick, buttonClick},
    {clips::GameMusic, gameMusic},
};

}  // namespace

engine::ClipRecipes clipRecipes() { return kRecipes; }

}  // namespace content
