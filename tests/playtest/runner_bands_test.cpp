// The runner's bands: the file reads back or names its faulty line; a runner level outside its
// band, lost before its bank or without a band fails, with the reason on its line; the shipped
// bands hold a band for every shipped runner level and grow from level to level, far below the
// cash's top.

#include "playtest/runner_bands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/levels/level_file.h"

namespace {

using playtest::LevelResult;
using playtest::Outcome;
using playtest::RunnerBand;

TEST(RunnerBands, ReadBackWithCommentsAndBlankLines) {
    auto load = playtest::parseRunnerBands(
        "# level   number   cash\n\n01-a.json  10 20  10 20  # the first\n  infinite.json 5 9 6 8\n",
        "bands.txt");
    ASSERT_TRUE(load.bands) << load.error;
    ASSERT_EQ(load.bands->levels.size(), 2u);
    const RunnerBand* a = load.bands->find("levels/runner/01-a.json");  // a path finds its file
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->numberLow, 10);
    EXPECT_EQ(a->cashHigh, 20);
    const RunnerBand* endless = load.bands->find("infinite.json");
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->cashLow, 6);
    EXPECT_EQ(load.bands->find("02-b.json"), nullptr);
}

TEST(RunnerBands, AFaultyLineIsNamed) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"too few numbers", "01-a.json 1 2 3\n",
         "bands.txt: line 1: expected a level file and four numbers, got 4 words"},
        {"not a number", "# c\n01-a.json 1 2 x 4\n",
         "bands.txt: line 2: \"x\" is not a whole number of 0 or more"},
        {"a negative end", "01-a.json -1 2 3 4\n",
         "bands.txt: line 1: \"-1\" is not a whole number of 0 or more"},
        {"ends the wrong way round", "01-a.json 5 2 3 4\n",
         "bands.txt: line 1: a band's low end lies above its high end"},
        {"a level twice", "01-a.json 1 2 3 4\n01-a.json 1 2 3 4\n",
         "bands.txt: line 2: a second band for 01-a.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto load = playtest::parseRunnerBands(c.text, "bands.txt");
        EXPECT_FALSE(load.bands);
        EXPECT_EQ(load.error, c.error);
    }
}

TEST(RunnerBands, AMissingFileIsAnError) {
    auto load = playtest::loadRunnerBands("/nonexistent/bands.txt");
    EXPECT_FALSE(load.bands);
    EXPECT_NE(load.error.find("/nonexistent/bands.txt: cannot be read"), std::string::npos) << load.error;
}

LevelResult run(Outcome outcome, std::int32_t number, std::int32_t cash, std::string reason = "") {
    LevelResult r{4, playtest::Strategy::Player, {}};
    r.run.outcome = outcome;
    r.run.reason = std::move(reason);
    r.run.seconds = 35.5f;
    r.run.number = number;
    r.run.cashBanked = cash;
    return r;
}

TEST(RunnerBands, ALevelPassesOnlyBankedInsideItsBand) {
    const RunnerBand band{"04-a.json", 100, 200, 100, 200};
    struct Case {
        const char* what;
        LevelResult result;
        const RunnerBand* band;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"inside, at both ends", run(Outcome::Completed, 100, 200), &band, {}},
        {"the number below", run(Outcome::Completed, 99, 150), &band, {"number 99 below 100"}},
        {"the cash above", run(Outcome::Completed, 150, 201), &band, {"cash 201 above 200"}},
        {"both outside",
         run(Outcome::Completed, 250, 50),
         &band,
         {"number 250 above 200", "cash 50 below 100"}},
        {"lost", run(Outcome::Failed, 12, 0, "number used up at z 40"), &band, {"number used up at z 40"}},
        {"timed out without a reason", run(Outcome::TimedOut, 12, 0), &band, {"timed-out"}},
        {"no band", run(Outcome::Completed, 150, 150), nullptr, {"no band"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(playtest::runnerFaults(c.result, c.band), c.faults);
    }
}

TEST(RunnerBands, TheNumberWhenThePanelOpenedIsWeighed) {
    LevelResult r = run(Outcome::Completed, 400, 150);
    r.run.numberAtPanel = 150;  // a multiplier raised the number after the panel opened
    const RunnerBand band{"04-a.json", 100, 200, 100, 200};
    EXPECT_TRUE(playtest::runnerFaults(r, &band).empty());
}

TEST(RunnerLine, SaysWhichTrackAndHowItEnded) {
    EXPECT_EQ(playtest::runnerLine(run(Outcome::Completed, 150, 150), false, false, {}),
              "runner level 4  completed  35.5 s  number 150  cash 150");
    EXPECT_EQ(playtest::runnerLine(run(Outcome::Completed, 150, 150), true, true, {}),
              "runner endless  completed  35.5 s  number 150  cash 150  too easy: won without steering");
    EXPECT_EQ(
        playtest::runnerLine(run(Outcome::Completed, 250, 50), false, false,
                             {"number 250 above 200", "cash 50 below 100"}),
        "runner level 4  failed (number 250 above 200)  35.5 s  number 250  cash 50  cash 50 below 100");
}

// The designed economy of the runner: every shipped runner level and its endless track have a
// band, and from one level to the next both ends of both bands grow, the last still far below the
// 32-bit top of the cash.
TEST(ShippedRunnerBands, CoverEveryLevelAndGrowFromLevelToLevel) {
    auto load = playtest::loadRunnerBands(playtest::runnerBandsFile());
    ASSERT_TRUE(load.bands) << load.error;
    const content::LevelSet& set = content::runnerLevels();
    ASSERT_GE(set.levels.size(), 12u);
    std::vector<const RunnerBand*> bands;
    for (const content::LevelData& level : set.levels) {
        const RunnerBand* band = load.bands->find(level.file);
        ASSERT_NE(band, nullptr) << "no band for " << level.file;
        bands.push_back(band);
    }
    for (size_t i = 1; i < bands.size(); ++i) {
        SCOPED_TRACE(bands[i]->file);
        EXPECT_GT(bands[i]->numberLow, bands[i - 1]->numberLow);
        EXPECT_GT(bands[i]->numberHigh, bands[i - 1]->numberHigh);
        EXPECT_GT(bands[i]->cashLow, bands[i - 1]->cashLow);
        EXPECT_GT(bands[i]->cashHigh, bands[i - 1]->cashHigh);
    }
    ASSERT_TRUE(set.infinite);
    EXPECT_NE(load.bands->find(set.infinite->file), nullptr);
    for (const RunnerBand& band : load.bands->levels) EXPECT_LT(band.cashHigh, 1'000'000) << band.file;
}

}  // namespace
