#pragma once
// Helpers for the audio tests: a plain test tone, a small table of clip recipes, a scoped
// environment variable (SDL reads its driver choice from the environment when the audio subsystem
// starts) and a log line counter.

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace engine::testing {

/// A sine at `hz` with `amplitude`, with 5 ms ramps so it starts and ends without a click.
inline AudioClip sineClip(float seconds, float amplitude = 0.5f, float hz = 440.0f) {
    const int rate = AudioClip::kDefaultSampleRate, n = int(seconds * rate), ramp = rate / 200;
    std::vector<float> s(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        const float edge = std::min({1.0f, float(i) / ramp, float(n - 1 - i) / ramp});
        s[size_t(i)] = amplitude * edge * std::sin(2 * std::numbers::pi_v<float> * hz * i / rate);
    }
    return AudioClip("test-sine", std::move(s), rate);
}

/// Recipes of the tests' clips: a short blip, a noisy hit, and a long loop that takes a while.
namespace recipes {
inline constexpr std::string_view Blip = "Blip";
inline constexpr std::string_view Hit = "Hit";
inline constexpr std::string_view Loop = "Loop";

inline synth::Buffer blip() {
    synth::Buffer b(0.05f);
    synth::addTone(b, {.length = 0.05f, .freq = 1200, .freqEnd = 800, .amp = 0.5f, .env = {}});
    return b;
}
inline synth::Buffer hit() {
    synth::Buffer b(0.2f);
    synth::addNoise(b, {.length = 0.2f, .amp = 0.6f, .cutoff = 900, .seed = 3, .env = {}});
    synth::normalize(b, 0.7f);
    return b;
}
inline synth::Buffer loop() {
    synth::Buffer b(9.0f, /*loop=*/true);
    for (int i = 0; i < 18; ++i)
        synth::addTone(b, {.start = 0.5f * float(i),
                           .length = 0.6f,
                           .freq = synth::midiHz(60.0f + float(i % 5)),
                           .amp = 0.3f,
                           .env = {}});
    synth::normalize(b, 0.6f);
    return b;
}
inline constexpr ClipRecipe kAll[] = {{Blip, blip}, {Hit, hit}, {Loop, loop}};
}  // namespace recipes

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class LogCounter {
public:
    LogCounter()
        : id_(log::subscribe([this](log::Level level, std::string_view) {
              if (level == log::Level::Warn) ++warnings;
              if (level == log::Level::Error) ++errors;
          })) {}
    ~LogCounter() { log::unsubscribe(id_); }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;
    int warnings = 0;
    int errors = 0;

private:
    int id_;
};

}  // namespace engine::testing
