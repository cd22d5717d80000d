// Not a check: a way to listen to and look at the clips. Run with
//   ARDENT_AUDIO_DUMP=DIR content_tests --gtest_also_run_disabled_tests --gtest_filter='*Dump*'
// to write every clip to DIR as a WAV file and print the build and conversion times and levels.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "content/sound/clip_recipes.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/clip_library.h"

namespace content {
namespace {

using engine::AudioEngine;
using engine::ClipLibrary;

TEST(ClipDump, DISABLED_WriteEveryClipAsWav) {
    const char* dir = std::getenv("ARDENT_AUDIO_DUMP");
    ASSERT_NE(dir, nullptr) << "set ARDENT_AUDIO_DUMP to a directory";
    const ClipLibrary library(clipRecipes());
    std::printf("built %zu clips in %.2f ms\n", library.all().size(), library.buildMilliseconds());
    for (const auto& clip : library.all()) {
        const std::vector<uint8_t> wav = clip->toWav();
        std::ofstream(std::string(dir) + "/" + clip->name() + ".wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        std::printf("%-14s %6.3f s  peak %.3f  rms %.3f\n", clip->name().c_str(), clip->lengthSeconds(),
                    clip->peak(), clip->rms());
    }
    // What converting every clip for the device costs, if a game does it at start-up.
    AudioEngine audio;
    const auto begin = std::chrono::steady_clock::now();
    for (const auto& clip : library.all()) audio.prepare(*clip);
    std::printf("prepared for the device ('%s') in %.2f ms\n", audio.driverName().c_str(),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
}

}  // namespace
}  // namespace content
