/*
 * Drives the idle timer through simulated frames and checks when its time runs out, how a restart
 * shortens the next wait, that a shooting player holds it still, and which texts its count-down
 * writes. Each test builds its own scene, lets time pass in steps of one sixtieth of a second and
 * then reads the timer's public fields, so no test waits on a real clock.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/common/ui_types.h"
#include "game/services/handle_ad_with_delay.h"
#include "game/stage/object_mover.h"

using game::HandleAdWithDelay;

namespace {

/// A scene with the idle timer and its count-down display (whose first child has the label).
struct IdleScene {
    engine::World world;
    HandleAdWithDelay* timer = nullptr;
    engine::Object* display = nullptr;
    game::Label* label = nullptr;

    IdleScene() {
        display = &world.createObject("Timmer");
        label = &world.createObject("Text", display).addComponent<game::Label>();
        timer = &world.createObject("Idle").addComponent<HandleAdWithDelay>();
        timer->Timmer = display;
    }
    void seconds(double s) {
        // Rounds to whole frames: 59.9 seconds run 3594 frames, six short of a minute, and 0.2
        // seconds run 12 more, which carries the timer past it.
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) world.frame(1.0f / 60.0f);
    }
    bool ranOut() const { return !timer->timerIsRunning && timer->timeRemaining == 0; }
};

TEST(HandleAdWithDelay, RunsOutSixtySecondsAfterTheStartThenFifteenAfterEachRestart) {
    IdleScene s;
    s.seconds(59.9);
    EXPECT_FALSE(s.ranOut());
    s.seconds(0.2);
    EXPECT_TRUE(s.ranOut());
    EXPECT_TRUE(s.timer->countdownRunning());

    s.timer->StartShowingAd();
    EXPECT_FALSE(s.timer->countdownRunning());  // a restart stops the count-down under way
    EXPECT_FALSE(s.display->activeSelf());
    s.seconds(14.9);
    EXPECT_FALSE(s.ranOut());
    s.seconds(0.2);
    EXPECT_TRUE(s.ranOut());
}

TEST(HandleAdWithDelay, StandsStillWhileThePlayerShoots) {
    IdleScene s;
    auto& mover = s.world.createObject("Player").addComponent<game::ObjectMover>();
    mover.setEnabled(false);  // only its shooting flag matters here
    mover.Isshoot = true;
    s.seconds(90);
    EXPECT_FALSE(s.ranOut());
    // The time spent shooting is not owed afterwards: the full 60 seconds are still left, so the
    // timer needs another 60.1 to run out.
    EXPECT_FLOAT_EQ(s.timer->timeRemaining, 60.0f);
    mover.Isshoot = false;
    s.seconds(60.1);
    EXPECT_TRUE(s.ranOut());
}

TEST(HandleAdWithDelay, CountDownRunsItsTextsOnRealTimeWithTheDisplayHidden) {
    IdleScene s;
    s.seconds(60.05);
    ASSERT_TRUE(s.timer->countdownRunning());
    s.world.time().setTimeScale(0);  // real time: a paused game does not hold it up
    EXPECT_EQ(s.label->text, "3");
    // The checks fall a little past whole seconds, so frame rounding cannot decide which text is
    // up.
    s.seconds(2.1);
    EXPECT_EQ(s.label->text, "2");
    s.seconds(1);
    EXPECT_EQ(s.label->text, "1");
    EXPECT_FALSE(s.display->activeSelf());
    s.seconds(1);
    EXPECT_FALSE(s.timer->countdownRunning());
}

}  // namespace
