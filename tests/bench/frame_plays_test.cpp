// The frame figures weighed over plays: a frame slow in one play only is the machine's, a frame
// slow in every play is the game's, and plays of different runs are not weighed together.
#include "bench/frame_plays.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scratch_dir.h"

namespace bench {
namespace {

TEST(FastestOverPlays, AFrameCountsAtItsFastestSoOnlyAFrameSlowInEveryPlayIsTheWorst) {
    // Frame 1 is slow in one play only (the machine), frame 3 in all of them (the game).
    std::optional<FastestFrames> f = fastestOverPlays({
        {50, 400, 60, 200, 70},
        {55, 60, 500, 210, 65},
        {52, 58, 62, 190, 68},
    });
    ASSERT_TRUE(f);
    EXPECT_EQ(f->frames, 5u);
    EXPECT_EQ(f->worstFrame, 3u);
    EXPECT_DOUBLE_EQ(f->worst, 190);
    EXPECT_DOUBLE_EQ(f->median, 60);  // of 50, 58, 60, 190, 65
}

TEST(FastestOverPlays, AnEvenCountTakesTheMeanOfTheMiddleTwoAsThePlaytestsLineDoes) {
    std::optional<FastestFrames> f = fastestOverPlays({{10, 40, 20, 30}});
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->median, 25);
    EXPECT_EQ(f->worstFrame, 1u);
}

TEST(FastestOverPlays, PlaysThatCannotBeMatchedFrameByFrameAreNotWeighed) {
    const struct {
        const char* what;
        std::vector<std::vector<double>> plays;
    } cases[] = {
        {"no play", {}},
        {"a play without frames", {{}, {}}},
        {"plays of different lengths", {{50, 60, 70}, {50, 60}}},
    };
    for (const auto& c : cases) EXPECT_FALSE(fastestOverPlays(c.plays)) << c.what;
}

TEST(ReadFrameTimes, ReadsOneTimeALineAndNothingFromAFileThatHoldsAnythingElse) {
    testsupport::ScratchDir dir;
    const struct {
        const char* text;
        std::vector<double> times;
    } cases[] = {
        {"61.5\n70.0\n350.2\n", {61.5, 70.0, 350.2}},
        {"61.5\n70.0", {61.5, 70.0}},  // no newline at the end
        {"", {}},
        {"61.5\nlevel: 70 us/frame\n", {}},
        {"61.5 70.0\n", {}},
        {"-3\n", {}},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = dir / "play.txt";
        std::ofstream(file, std::ios::trunc) << c.text;
        EXPECT_EQ(readFrameTimes(file), c.times) << c.text;
    }
    EXPECT_TRUE(readFrameTimes(dir / "missing.txt").empty());
}

}  // namespace
}  // namespace bench
