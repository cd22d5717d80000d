// A player's evening in one process: the same level played, banked and reloaded again and again
// must not grow the game. Every reload builds the scene anew; whatever a reload keeps of the last
// one shows here as memory that grows with each level.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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

TEST(Evening, LevelAfterLevelTheGameDoesNotGrow) {
    testsupport::ScratchDir dir;
    auto runtime =
        playtest::startLevel({.scene = "Test Track", .level = 1, .dataFolder = dir.path(), .draw = false});
    ASSERT_TRUE(runtime);
    std::vector<double> after;
    for (int play = 0; play < 14; ++play) {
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
    // own): on a quiet machine by the second play, on a busy one over as many as seven and at no set
    // one. What a level keeps grows on with every level, so the check is the trend of the last six
    // plays: at most 0.8 MiB a level (4 over five levels), a least-squares slope, as the heap
    // wobbles with what a frame has in flight.
    const size_t first = after.size() - 6;
    double meanX = 0, meanY = 0;
    for (size_t i = first; i < after.size(); ++i) meanX += double(i) / 6, meanY += after[i] / 6;
    double covariance = 0, variance = 0;
    for (size_t i = first; i < after.size(); ++i) {
        covariance += (double(i) - meanX) * (after[i] - meanY);
        variance += (double(i) - meanX) * (double(i) - meanX);
    }
    EXPECT_LT(covariance / variance, 0.8)
        << "MiB kept per level over the last six; after each play: " << ::testing::PrintToString(after);
}

}  // namespace
