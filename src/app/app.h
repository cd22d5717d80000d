#pragma once
// The game's program: options, the window (or none), the services, the frame loop.
//
// Headless runs draw into an offscreen context, play into the dummy sound driver and step the
// clock by exactly 1/60 s a frame, so that a run with the same options repeats frame for frame.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;  ///< stop after this many frames; -1: run until quit
    uint64_t seed = 1;
    std::string prefs;              ///< preference store file; empty: the user's data folder
    std::string scene;              ///< scene to start in; empty: build index 0
    std::string script;             ///< script driver input: a file, or "-" for standard input
    std::string screenshot;         ///< PNG written after the last frame
    int width = 540, height = 960;  ///< window pixels
};

/// A seed given as text: the whole text, a whole number that fits 64 bits unsigned.
std::optional<uint64_t> parseSeed(std::string_view text);

/// Runs the game; the process's exit code.
int run(const Options& options);

}  // namespace app
