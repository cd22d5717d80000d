// The bands the playtest weighs each level's end against: the file beside the levels reads back
// or is refused with its line, a run outside its band (or stopped before its finale) fails, and
// the shipped bands keep every level's bank below the step at 5,000, even for a x4 claim.

#include "playtest/bands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/levels/level_file.h"
#include "game/run/level_end/level_end_banking.h"

namespace {

namespace fs = std::filesystem;
using playtest::LevelBand;
using playtest::LevelResult;
using playtest::Outcome;

TEST(Bands, ReadBackWithCommentsAndBlankLines) {
    auto load = playtest::parseBands(
        "# file  number  cash\n\n01-a.json  150 300  150 300  # the first\n  infinite.json 700 1249 700 "
        "1249\n",
        "bands.txt");
    ASSERT_TRUE(load.bands) << load.error;
    ASSERT_EQ(load.bands->levels.size(), 2u);
    const LevelBand* first = load.bands->find("levels/01-a.json");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->number.low, 150);
    EXPECT_EQ(first->cash.high, 300);
    EXPECT_NE(load.bands->find("infinite.json"), nullptr);
    EXPECT_EQ(load.bands->find("02-b.json"), nullptr);
}

TEST(Bands, AFaultyFileIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"01-a.json 150 300 150\n", "bands.txt: line 1: expected a level file and four numbers, got 4 words"},
        {"# x\n01-a.json 150 300 150 3OO\n", "bands.txt: line 2: \"3OO\" is not a whole number of 0 or more"},
        {"01-a.json -5 300 150 300\n", "line 1: \"-5\" is not a whole number"},
        {"01-a.json 300 150 150 300\n", "line 1: a band's low end lies above its high end"},
        {"01-a.json 1 2 1 2\n01-a.json 1 2 1 2\n", "line 2: a second band for 01-a.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto load = playtest::parseBands(c.text, "bands.txt");
        EXPECT_FALSE(load.bands);
        EXPECT_NE(load.error.find(c.error), std::string::npos) << load.error;
    }
    EXPECT_FALSE(playtest::loadBands("/nonexistent/bands.txt").bands);
}

LevelResult run(Outcome outcome, std::int32_t number, std::int32_t cash, int multiplier = 1,
                std::string finale = "bricks-wall") {
    LevelResult r;
    r.level = 1;
    r.run.outcome = outcome;
    r.run.numberAtPanel = number;
    r.run.number = number * multiplier;
    r.run.cashBanked = cash;
    r.run.multiplier = multiplier;
    r.run.finale = std::move(finale);
    if (outcome != Outcome::Completed) r.run.reason = "out of hearts";
    return r;
}

TEST(Bands, ALevelOutsideItsBandFails) {
    const LevelBand band{"01-a.json", {150, 300}, {150, 300}};
    struct Case {
        const char* name;
        LevelResult result;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"inside, declined", run(Outcome::Completed, 220, 220), {}},
        {"inside, both ends", run(Outcome::Completed, 300, 150), {}},
        {"inside, claimed at x4", run(Outcome::Completed, 220, 880, 4), {}},
        {"the number above", run(Outcome::Completed, 301, 300), {"number 301 above 300"}},
        {"the number below",
         run(Outcome::Completed, 149, 149),
         {"number 149 below 150", "cash 149 below 150"}},
        // The bank took a tenth of the multiplied number: less than the band.
        {"a claim that banked a tenth", run(Outcome::Completed, 250, 100, 4), {"cash 100 below 600"}},
        {"stopped before the finale",
         run(Outcome::Completed, 220, 220, 1, ""),
         {"stopped before the finale"}},
        {"lost", run(Outcome::Failed, 220, 0), {"out of hearts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playtest::faults(c.result, &band), c.faults);
    }
    EXPECT_EQ(playtest::faults(run(Outcome::Completed, 220, 220), nullptr),
              std::vector<std::string>{"no band"});
}

/// The source tree's assets/levels, from this file's place in tests/playtest/.
fs::path shippedLevels() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets/levels";
}

TEST(ShippedBands, EveryLevelHasOneAndNoClaimCrossesTheBanksStep) {
    auto load = playtest::loadBands(shippedLevels() / "bands.txt");
    ASSERT_TRUE(load.bands) << load.error;
    content::LevelSet set = content::loadLevelFolder(shippedLevels().string());
    ASSERT_TRUE(set.infinite);
    std::vector<content::LevelData> levels = set.levels;
    levels.push_back(*set.infinite);
    std::set<std::string> named;
    std::int64_t lastLow = 0;
    for (const content::LevelData& level : levels) {
        SCOPED_TRACE(level.file);
        const LevelBand* band = load.bands->find(level.file);
        ASSERT_NE(band, nullptr);
        named.insert(band->file);
        // The best claim (x4) of the best run still banks the whole number.
        EXPECT_EQ(game::CashValue(std::int32_t(band->number.high * 4)), band->number.high * 4);
        // Declined, the bank is the number itself.
        EXPECT_EQ(band->cash.low, game::CashValue(std::int32_t(band->number.low)));
        EXPECT_EQ(band->cash.high, game::CashValue(std::int32_t(band->number.high)));
        if (!level.infinite) {
            EXPECT_GE(band->number.low, lastLow) << "a later level pays less";
            lastLow = band->number.low;
        }
    }
    EXPECT_EQ(named.size(), load.bands->levels.size()) << "a band names no shipped level";
    // Low hundreds at the first level, the thousands by the twelfth.
    ASSERT_GE(set.levels.size(), 12u);
    EXPECT_LE(load.bands->find(set.levels[0].file)->number.high, 400);
    EXPECT_GE(load.bands->find(set.levels[11].file)->number.high, 1000);
}

}  // namespace
