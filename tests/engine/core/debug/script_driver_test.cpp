#include "engine/core/debug/script_driver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/recorder.h"

using engine::ScriptDriver;
using engine::World;

namespace {

// Records what the finger did, frame by frame.
struct Finger : engine::Component {
    std::vector<std::string> log;
    void onFrame() override {
        auto& in = world().input();
        if (in.mouseButtonDown(0))
            log.push_back(fmt::format("down {} {}", in.mousePosition().x, in.mousePosition().y));
        if (in.mouseButtonUp(0))
            log.push_back(fmt::format("up {} {}", in.mousePosition().x, in.mousePosition().y));
    }
};

struct ScriptRun {
    std::string out;
    int frames = 0;
};

ScriptRun play(World& world, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    ScriptDriver driver(world, in, out, true);
    ScriptRun run;
    while (!driver.finished() && run.frames < 10000) {
        driver.pump();
        if (driver.finished()) break;
        world.frame(1.0f / 60);
        ++run.frames;
    }
    run.out = out.str();
    return run;
}

TEST(ScriptDriver, AnswersQueriesAndReportsBadLinesWithTheirNumber) {
    World world;
    world.registerScene("Main", [](World& w) {
        w.createObject("Player").transform().setPosition({1, 2, 3});
    });
    world.loadSceneNow("Main");
    ScriptRun run =
        play(world, "scene\nfind Player\nfind Ghost\nbogus 1\nwait x\nframes 2 3\ntimescale\nquit\nscene\n");
    EXPECT_EQ(run.out,
              "Main 0\n"
              "Player active 1 2 3\n"
              "Ghost missing\n"
              "error: line 4: unknown command 'bogus'\n"
              "error: line 5: wait takes a number of seconds from 0 to 3600\n"
              "error: line 6: usage: frames N\n"
              "1\n");
}

TEST(ScriptDriver, WaitCountsGameTimeAndFramesCountFrames) {
    World world;
    EXPECT_EQ(play(world, "wait 1\n").frames, 60);
    EXPECT_EQ(play(world, "frames 5\n").frames, 5);
}

TEST(ScriptDriver, TapAndDragPressMoveAndRelease) {
    World world;
    auto& finger = world.createObject("f").addComponent<Finger>();
    play(world, "tap 100 200\ndrag 0 0 540 0 0.5\nframes 1\n");
    EXPECT_EQ(finger.log, (std::vector<std::string>{"down 100 200", "up 100 200", "down 0 0", "up 540 0"}));
}

// Numbers that are not finite or lie far outside what a line can mean are refused with the line's
// number, and the driver goes on to the next line (here: a query that must still answer).
TEST(ScriptDriver, RefusesNumbersThatAreNotFiniteOrOutOfRange) {
    const char* lines[] = {"wait NaN",    "wait inf",          "wait -1",          "wait 1e30",
                           "frames 1e30", "frames 2.5",        "tap inf 0",        "tap 0 nan",
                           "tap 1e30 0",  "drag 0 0 1e30 0 1", "drag 0 0 1 1 inf", "drag 0 0 1 1 -2"};
    for (const char* line : lines) {
        World world;
        ScriptRun run = play(world, std::string(line) + "\ntimescale\n");
        EXPECT_EQ(run.out.rfind("error: line 1: ", 0), 0u) << line << " answered " << run.out;
        EXPECT_NE(run.out.find("\n1\n"), std::string::npos) << line << ": the next line was not read";
        EXPECT_LT(run.frames, 3) << line;
    }
}

// Sets the time scale to 0 after a second of game time, as a pause panel does.
struct Pauser : engine::Component {
    void onFrame() override {
        if (world().time().timeAsDouble() >= 1.0) world().time().setTimeScale(0);
    }
};

TEST(ScriptDriver, AWaitEndsWhenTheGamePausesDuringIt) {
    World world;
    world.createObject("pause").addComponent<Pauser>();
    ScriptRun run = play(world, "wait 3\ntimescale\n");
    EXPECT_EQ(run.out, "0\n");
    EXPECT_NEAR(run.frames, 180, 2);  // a second of game time, then two of real time
}

}  // namespace
