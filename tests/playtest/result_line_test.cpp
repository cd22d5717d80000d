// The lines the playtest prints: what a child writes must come back whole in the parent (the
// reason holds spaces, the line sits among whatever else the child printed), and the lines a
// person and `make bench` read keep their exact shape.

#include "playtest/result_line.h"

#include <gtest/gtest.h>

#include "playtest/bands.h"

namespace {

using playtest::LevelResult;
using playtest::Outcome;
using playtest::Strategy;

// Builds the level 3 run the tests below start from; they change single fields on their copy. The
// figures differ from one another, so a line that printed or parsed the wrong field would not
// match.
LevelResult sample(Outcome outcome, std::string reason) {
    LevelResult r{3, false, Strategy::Straight, {}};
    r.run.outcome = outcome;
    r.run.reason = std::move(reason);
    // 41.25 has an exact binary value, so it can survive the trip through text; the readable lines
    // show it with one decimal, as 41.2.
    r.run.seconds = 41.25f;
    r.run.number = 512;
    r.run.cashBanked = 1536;
    r.run.heartsLost = 1;
    r.run.shotsFired = 820;
    r.run.steered = true;
    r.run.frames = 2475;
    // Kept apart from `number`: 512 is 128 times the multiplier 4, so a line showing 512 would
    // have taken the figure after the claim.
    r.run.numberAtPanel = 128;
    r.run.multiplier = 4;
    r.run.levelFile = "levels/03-gate-duel.json";
    // A run that did not complete carries an empty finale, so the round trip also covers a field
    // with nothing in it.
    r.run.finale = outcome == Outcome::Completed ? "bricks-wall" : "";
    return r;
}

TEST(ChildLine, ComesBackWholeAmongOtherOutput) {
    struct Case {
        const char* name;
        Outcome outcome;
        std::string reason;
        std::string before, after;  ///< what else the child printed
    };
    const Case cases[] = {
        {"completed", Outcome::Completed, "", "", ""},
        {"a reason with spaces", Outcome::Failed, "out of hearts", "", ""},
        {"after other lines", Outcome::TimedOut, "timed out", "levels 11\nsomething else\n", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelResult sent = sample(c.outcome, c.reason);
        // The extra output is joined directly to the line, so the parser has to find the result
        // between other lines and stop at its end.
        auto got = playtest::parseChildLine(c.before + playtest::childLine(sent) + c.after);
        // Must stop the test here, since the checks below dereference the result.
        ASSERT_TRUE(got);
        EXPECT_EQ(got->level, 3);
        EXPECT_EQ(got->strategy, Strategy::Straight);
        EXPECT_EQ(got->run.outcome, c.outcome);
        EXPECT_EQ(got->run.reason, c.reason);
        EXPECT_FLOAT_EQ(got->run.seconds, 41.25f);
        EXPECT_EQ(got->run.number, 512);
        EXPECT_EQ(got->run.cashBanked, 1536);
        EXPECT_EQ(got->run.heartsLost, 1);
        EXPECT_EQ(got->run.shotsFired, 820);
        EXPECT_TRUE(got->run.steered);
        EXPECT_EQ(got->run.frames, 2475);
        EXPECT_EQ(got->run.numberAtPanel, std::optional<std::int32_t>(128));
        EXPECT_EQ(got->run.multiplier, 4);
        EXPECT_EQ(got->run.levelFile, "levels/03-gate-duel.json");
        // Compared with what was sent, because the finale depends on the outcome of the case.
        EXPECT_EQ(got->run.finale, sent.run.finale);
    }
    // The endless track, and a run that never reached the panel.
    LevelResult endless = sample(Outcome::Failed, "cutter");
    endless.endless = true;
    // An unset panel number has to come back unset; a 0 or the final `number` in its place would
    // read as a real figure.
    endless.run.numberAtPanel.reset();
    auto got = playtest::parseChildLine(playtest::childLine(endless));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->endless);
    EXPECT_FALSE(got->run.numberAtPanel);
    EXPECT_EQ(got->run.finale, "");
}

// Covers empty output, unrelated lines and a result that breaks off after a few fields. The last
// one begins like a real line, so finding its first word is not enough to accept it.
TEST(ChildLine, NoResultWithoutAWholeLine) {
    for (const char* output :
         {"", "levels 4\n", "crashed: signal 11", "result level=3 strategy=player outcome=won"}) {
        SCOPED_TRACE(output);
        EXPECT_FALSE(playtest::parseChildLine(output));
    }
}

TEST(HumanLine, ReadsAsTheLevelsOutcome) {
    // The number shown is the run's end, before the claimed x4; the cash band is multiplied with it.
    const playtest::LevelBand band{"03-gate-duel.json", {100, 200}, {100, 200}};
    // The band's cash 100-200 becomes 400-800 at x4, so 1536 is above it, while the number 128
    // lies inside 100-200 and is not named as a fault.
    EXPECT_EQ(playtest::humanLine(sample(Outcome::Completed, ""), false, &band),
              "level 3  completed (bricks-wall)  41.2 s  number 128 in 100-200  cash 1536 in 400-800 at x4  "
              "hearts lost 1  shots 820  outside its band: cash 1536 above 800");
    // The "too easy" note follows the second argument: the sample has `steered` set to true and
    // still gets it. With no band passed, the line says so and gives no ranges.
    EXPECT_EQ(playtest::humanLine(sample(Outcome::Completed, ""), true),
              "level 3  completed (bricks-wall)  41.2 s  number 128  cash 1536  hearts lost 1  shots 820  no "
              "band  too easy: won without steering");
    // A completed outcome with no finale reads as a failure, so a run that ended early cannot pass
    // for a win.
    LevelResult early = sample(Outcome::Completed, "");
    early.run.finale.clear();
    EXPECT_EQ(playtest::humanLine(early, false),
              "level 3  failed (stopped before the finale)  41.2 s  number 128  cash 1536  hearts lost 1  "
              "shots 820  no band");
    EXPECT_EQ(
        playtest::humanLine(sample(Outcome::Failed, "out of hearts"), false),
        "level 3  failed (out of hearts)  41.2 s  number 128  cash 1536  hearts lost 1  shots 820  no band");
    // The endless flag replaces the level number in the line, and the "(frames)" detail of the
    // reason is not shown.
    LevelResult endless = sample(Outcome::TimedOut, "timed out (frames)");
    endless.endless = true;
    EXPECT_EQ(
        playtest::humanLine(endless, false),
        "endless  failed (timed out)  41.2 s  number 128  cash 1536  hearts lost 1  shots 820  no band");
}

TEST(SpreadLine, EveryStartCountsAndTheFiguresSpread) {
    // Each start a run of its own; the line gives the spread of what banked and names each start
    // that does not pass, so one bad start is never hidden by the others.
    const playtest::LevelBand band{"03-gate-duel.json", {100, 200}, {100, 200}};
    // Cash is the number times 4, matching the sample's multiplier, so both figures fall on the
    // same side of their bands: 120 gives 480, inside 400-800, and 250 gives 1000, above 800.
    auto run = [](std::int32_t number, Outcome outcome = Outcome::Completed, const char* reason = "") {
        LevelResult r = sample(outcome, reason);
        r.run.numberAtPanel = number;
        r.run.cashBanked = number * 4;
        return r;
    };
    struct Case {
        const char* name;
        std::vector<LevelResult> runs;
        std::string line;
    };
    // Lost starts stay out of the spread: the run with number 0 does not pull 120-250 down to 0. A
    // start outside the band still counts as completed, hence 2 of 3. Figures equal in all
    // completed runs are shown once, not as a range.
    const Case cases[] = {
        {"all within",
         {run(120), run(150), run(120)},
         "level 3  completed (bricks-wall) at 3 of 3 starts  41.2 s  number 120-150 in 100-200  cash 480-600 "
         "in "
         "400-800 at x4  hearts lost 1  shots 820"},
        {"one start outside, one lost",
         {run(120), run(250), run(0, Outcome::Failed, "cutter")},
         "level 3  completed (bricks-wall) at 2 of 3 starts  41.2 s  number 120-250 in 100-200  cash "
         "480-1000 in "
         "400-800 at x4  hearts lost 1  shots 820  start +5: number 250 above 200, cash 1000 above 800; "
         "start "
         "+6: cutter"},
        {"every start lost",
         {run(0, Outcome::Failed, "out of hearts"), run(0, Outcome::TimedOut, "timed out")},
         "level 3  failed at every start (2 of them)  start +4: out of hearts; start +5: timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts pair with runs by position, so the second run is named +5. The last case has two
        // runs against three starts, and its count comes from the runs.
        EXPECT_EQ(playtest::spreadLine(c.runs, {4, 5, 6}, false, &band), c.line);
    }
    // A straight win is still told, and a level without a band says so.
    EXPECT_EQ(
        playtest::spreadLine({run(120)}, {0}, true),
        "level 3  completed (bricks-wall) at 1 of 1 starts  41.2 s  number 120  cash 480  hearts lost 1  "
        "shots 820  no band  too easy: won without steering");
}

// The median is taken in sorted order: 100, 300, 900 gives 300. An even count averages the middle
// two: 100, 200, 400, 900 gives (200 + 400) / 2 = 300.
TEST(BenchLines, MedianAndWorstFrame) {
    EXPECT_EQ(playtest::benchLine({900, 100, 300}), "level: 300 us/frame (3 frames; worst 900 us)");
    EXPECT_EQ(playtest::benchLine({400, 100, 200, 900}), "level: 300 us/frame (4 frames; worst 900 us)");
    EXPECT_EQ(playtest::benchLine({500, 100, 200}, "runner level"),
              "runner level: 200 us/frame (3 frames; worst 500 us)");
    // With no frames there is no median or worst frame to give, so the line says that instead of
    // printing zeros.
    EXPECT_EQ(playtest::benchLine({}, "runner level"), "runner level: no frames");
    // The argument counts KiB: 3584 / 1024 = 3.5 MiB.
    EXPECT_EQ(playtest::memoryLine(3 * 1024 + 512), "memory: 3.5 MiB");
}

}  // namespace
