/*
 * Drives coroutine routines and delayed calls on one component and reads back, from a log of
 * strings, what ran and in which order. The fixture builds a world with a single object, and each
 * test starts work on its component, steps the world by whole frames and compares the log. Frame
 * counts stand for time at 60 frames a second, so they sit a little to either side of a deadline,
 * never on it.
 */
#include <gtest/gtest.h>

#include "engine/core/recorder.h"

using engine::Object;
using engine::Routine;
using engine::World;

namespace {

struct Waiter : engine::Component {
    std::vector<std::string> log;
    // Logs on both sides of the wait, so the log tells a routine that has only started from one
    // that was resumed.
    Routine waitGame(float s) {
        log.push_back("start");
        co_await engine::seconds(s);
        log.push_back("game");
    }
    Routine waitReal(float s) {
        co_await engine::realSeconds(s);
        log.push_back("real");
    }
    Routine outer() {
        log.push_back("outer");
        // Control returns here only after inner() has run to its end, so "outer done" must follow
        // "inner".
        co_await inner();
        log.push_back("outer done");
    }
    Routine inner() {
        co_await engine::nextFrame();
        log.push_back("inner");
    }
    void Fire() { log.push_back("fire"); }
};

struct Fixture : ::testing::Test {
    World world;
    // The references are bound in declaration order: world must exist before object, and object
    // before w.
    Object& object = world.createObject("w");
    Waiter& w = object.addComponent<Waiter>();
};

using RoutineTest = Fixture;

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    w.startRoutine(w.waitGame(0.5f));
    w.startRoutine(w.waitReal(0.5f));
    EXPECT_EQ(w.log, (std::vector<std::string>{"start"}));  // ran at once up to the first wait
    world.time().setTimeScale(0);
    test::frames(world, 60);
    EXPECT_EQ(w.log, (std::vector<std::string>{"start", "real"}));
    world.time().setTimeScale(1);
    // 29 frames are 0.483 s of game time, just short of 0.5 s; two more make 0.517 s. The 60
    // frames at scale 0 added nothing.
    test::frames(world, 29);
    EXPECT_EQ(w.log.size(), 2u);
    test::frames(world, 2);
    EXPECT_EQ(w.log.back(), "game");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    w.startRoutine(w.outer());
    EXPECT_EQ(w.log, (std::vector<std::string>{"outer"}));
    test::frames(world, 1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"outer", "inner", "outer done"}));
}

TEST_F(RoutineTest, HidingEndsRoutinesButDisablingDoesNot) {
    w.startRoutine(w.waitGame(0.1f));
    w.setEnabled(false);
    test::frames(world, 10);
    EXPECT_EQ(w.log.back(), "game");

    w.setEnabled(true);
    w.startRoutine(w.waitGame(0.1f));
    // Hiding drops the routine for good, so showing the object again does not bring it back.
    object.setActive(false);
    object.setActive(true);
    test::frames(world, 10);
    EXPECT_EQ(w.log.back(), "start");  // never resumed
}

TEST_F(RoutineTest, DestroyingEndsRoutinesAndDelayedCalls) {
    w.startRoutine(w.waitGame(0.1f));
    w.invoke(METHOD_OF(Waiter, Fire), 0.05f);
    world.destroy(object);
    // 20 frames are 0.33 s, past both the 0.05 s call and the 0.1 s wait. From here w and object
    // refer to destroyed things and must not be used.
    test::frames(world, 20);  // nothing resumes into a freed component (ASan would tell)
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(RoutineTest, StopByIdAndAll) {
    auto id = w.startRoutine(w.waitGame(0.1f));
    w.stopRoutine(id);
    w.startRoutine(w.waitReal(0.1f));
    w.stopAllRoutines();
    test::frames(world, 20);
    EXPECT_EQ(w.log, (std::vector<std::string>{"start"}));
}

TEST_F(RoutineTest, DelayedCallsUseScaledTimeStackCancelAndFireOnHiddenObjects) {
    w.invoke(METHOD_OF(Waiter, Fire), 0.1f);
    w.invoke(METHOD_OF(Waiter, Fire), 0.1f);
    EXPECT_TRUE(w.isInvoking(METHOD_OF(Waiter, Fire)));
    object.setActive(false);
    world.time().setTimeScale(0);
    test::frames(world, 20);
    EXPECT_TRUE(w.log.empty());
    world.time().setTimeScale(1);
    // 7 frames are 0.117 s, just past the 0.1 s delay; the 20 frames at scale 0 did not count.
    test::frames(world, 7);
    EXPECT_EQ(w.log, (std::vector<std::string>{"fire", "fire"}));
    EXPECT_FALSE(w.isInvoking(METHOD_OF(Waiter, Fire)));

    w.invoke(METHOD_OF(Waiter, Fire), 0.1f);
    w.cancelInvoke(METHOD_OF(Waiter, Fire));
    test::frames(world, 10);
    EXPECT_EQ(w.log.size(), 2u);
}

TEST_F(RoutineTest, RepeatingDelayedCall) {
    w.invokeRepeating(METHOD_OF(Waiter, Fire), 0.0f, 0.25f);
    test::frames(world, 61);  // at 0, 0.25, 0.5, 0.75 and 1.0 s
    EXPECT_EQ(w.log.size(), 5u);
    // Without an argument it takes no method to match. Left running, the call would fire four more
    // times in the next 60 frames.
    w.cancelInvoke();
    test::frames(world, 60);
    EXPECT_EQ(w.log.size(), 5u);
}

TEST_F(RoutineTest, StallCountsAsATenthOfASecondAtMost) {
    world.frame(5.0f);
    EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.1f);
    world.time().setTimeScale(0.5f);
    world.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.5f / 60);
}

}  // namespace
