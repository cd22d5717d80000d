// A player's evening in one process: the same level played, banked and reloaded again and again
// must not grow the game. Every reload builds the scene anew; whatever a reload keeps of the last
// one shows here as memory that grows with each level.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer's; GCC ships no header
#else
#include <malloc.h>
#endif

#include "engine/core/world.h"
#include "playtest/bot.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

/// What the game holds on the heap now, MiB: every live allocation, the graphics driver's own
/// (textures, buffers) among them. The resident set would also count what the allocator keeps
/// for reuse, and under AddressSanitizer its quarantine.
double heldMiB() {
#if defined(__SANITIZE_ADDRESS__)
    double bytes = double(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 info = mallinfo2();
    double bytes = double(info.uordblks) + double(info.hblkhd);
#endif
    return bytes / (1024.0 * 1024.0);
}

/// The heap once what the last frames had in flight (a commit on the writer thread, meshes built
/// by the workers, events on their way out) has come down: the lowest of a few short idles. What
/// a level kept stays in every sample; what a busy machine delays does not.
double settledMiB(playtest::Bot& bot) {
    double lowest = heldMiB();
    for (int sample = 0; sample < 8; ++sample) {
        bot.idle(0.1f);
        lowest = std::min(lowest, heldMiB());
    }
    return lowest;
}

TEST(Evening, TwelveLevelsInARowDoNotGrowTheGame) {
    testsupport::ScratchDir dir;
    auto runtime =
        playtest::startLevel({.scene = "Test Track", .level = 1, .dataFolder = dir.path(), .draw = false});
    ASSERT_TRUE(runtime);
    std::vector<double> after;
    for (int play = 0; play < 12; ++play) {
        playtest::Bot bot(
            *runtime, {.strategy = playtest::Strategy::Player, .needle = playtest::NeedleAnswer::Decline});
        playtest::RunResult run = bot.play();
        if (run.outcome == playtest::Outcome::Completed) bot.idle(2);  // the bank and its reload
        // The bank reloads the main scene at the next level, and levels differ in size by a few
        // MiB; a lost play (the bot plays by sight, not by script) ends on the countdown. Either
        // way the player starts the track again, so every reading is of the same scene.
        ASSERT_TRUE(runtime->world().loadSceneNow("Test Track")) << "play " << play << ": " << run.reason;
        bot.idle(1);
        after.push_back(settledMiB(bot));
    }
    // The first plays fill caches (glyphs, pools, the allocator's own arenas, the graphics driver's
    // shader variants, which a busy machine meets a few levels late); from the fifth on, a level
    // must cost nothing that stays. Means of three plays, as the heap wobbles with what a frame
    // has in flight.
    auto mean = [&](size_t from) {
        return std::accumulate(after.begin() + long(from), after.begin() + long(from) + 3, 0.0) / 3;
    };
    EXPECT_LT(mean(9) - mean(4), 4.0)
        << "MiB kept over five more levels; after each play: " << ::testing::PrintToString(after);
}

}  // namespace
