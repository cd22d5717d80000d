// The runner's bands: a runner level outside its band, lost before its bank or without a band
// fails, with the reason on its line; the shipped bands hold a band for every shipped runner level
// and grow from level to level, far below the cash's top. (The file itself is read as the shooting
// run's bands are: bands_test.cpp.)

#include "playtest/runner_bands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/levels/level_file.h"

namespace {

using playtest::LevelBand;
using playtest::LevelResult;
using playtest::Outcome;

LevelResult run(Outcome outcome, std::int32_t number, std::int32_t cash, std::string reason = "") {
    LevelResult r{4, false, playtest::Strategy::Player, {}};
    r.run.outcome = outcome;
    r.run.reason = std::move(reason);
    r.run.seconds = 35.5f;
    r.run.number = number;
    r.run.cashBanked = cash;
    return r;
}

TEST(RunnerBands, ALevelPassesOnlyBankedInsideItsBand) {
    const LevelBand band{"04-a.json", {100, 200}, {100, 200}};
    struct Case {
        const char* what;
        LevelResult result;
        const LevelBand* band;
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
    const LevelBand band{"04-a.json", {100, 200}, {100, 200}};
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
    auto load = playtest::loadBands(playtest::runnerBandsFile());
    ASSERT_TRUE(load.bands) << load.error;
    const content::LevelSet& set = content::runnerLevels();
    ASSERT_GE(set.levels.size(), 12u);
    std::vector<const LevelBand*> bands;
    for (const content::LevelData& level : set.levels) {
        const LevelBand* band = load.bands->find(level.file);
        ASSERT_NE(band, nullptr) << "no band for " << level.file;
        bands.push_back(band);
    }
    for (size_t i = 1; i < bands.size(); ++i) {
        SCOPED_TRACE(bands[i]->file);
        EXPECT_GT(bands[i]->number.low, bands[i - 1]->number.low);
        EXPECT_GT(bands[i]->number.high, bands[i - 1]->number.high);
        EXPECT_GT(bands[i]->cash.low, bands[i - 1]->cash.low);
        EXPECT_GT(bands[i]->cash.high, bands[i - 1]->cash.high);
    }
    ASSERT_TRUE(set.infinite);
    EXPECT_NE(load.bands->find(set.infinite->file), nullptr);
    for (const LevelBand& band : load.bands->levels) EXPECT_LT(band.cash.high, 1'000'000) << band.file;
}

}  // namespace
