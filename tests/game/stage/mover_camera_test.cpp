// The player mover, its pause companions and the camera rig, on a world without a renderer.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"

namespace {

// Steps a world without a renderer by hand and checks the player's motion, the components that
// pause it and the cameras that follow it. Tests set fields, feed pointer input or call a method
// directly, then advance the world and read transforms and flags. Frames of 1/60 s serve for input
// and shaking; where distance per physics step matters, the tests pass a frame length that is a
// multiple of 0.02 s.
void frame(engine::World& world) { world.frame(1.0f / 60); }

/// A mover on its own object, created and started, with steering as the only motion.
struct MoverFixture {
    // The order of these members counts: each one is initialised from the one above it.
    engine::World world;
    engine::Object& player = world.createObject("Player");
    game::ObjectMover& mover = player.addComponent<game::ObjectMover>();

    MoverFixture() {
        frame(world);
        // Cleared after the first frame, so that nothing done while the mover starts can put a
        // speed back.
        mover.moveSpeed = 0;
    }
    /// A finger held at x, then moved by dx over one frame.
    void drag(float x, float dx) {
        // The press gets a frame of its own to set the point from which travel is measured; only
        // the next frame carries the movement.
        world.input().pointerDown({x, 500});
        frame(world);
        world.input().pointerMove({x + dx, 500});
        mover.moveSpeed = 0;
        frame(world);
        // Letting go ends the drag, so no finger stays down in later frames.
        world.input().pointerUp({x + dx, 500});
        frame(world);
    }
};

TEST(ObjectMover, SteeringFollowsFingerTravelWithinTheLaneLimits) {
    struct Case {
        const char* what;
        // `speed` is the sideways distance per unit of finger travel, `left` and `right` bound the
        // result, and `startX` is where the player stands before the drag.
        float speed, left, right, startX, dx, wantX;
    };
    // Travel times speed is added to the start and then held within the limits: 7 + 500 * 0.01 =
    // 12 is cut to 7.6. With crossed limits, 0 + 1 is first lowered to the right limit of -2 and
    // then raised to the left one of 2, so the left has the last word.
    const Case cases[] = {
        {"100 units right at 0.01", 0.01f, -7.6f, 7.6f, 0, 100, 1.0f},
        {"after the skin panel, 0.024", 0.024f, -7.6f, 7.6f, 0, 100, 2.4f},
        {"to the left", 0.01f, -7.6f, 7.6f, 0, -250, -2.5f},
        {"clamped right", 0.01f, -7.6f, 7.6f, 7.0f, 500, 7.6f},
        {"clamped left", 0.01f, -7.6f, 7.6f, -7.0f, -500, -7.6f},
        {"inside a zone of -3 and 3", 0.01f, -3, 3, 0, 900, 3.0f},
        {"crossed limits: the left wins", 0.01f, 2, -2, 0, 100, 2.0f},
    };
    for (const Case& c : cases) {
        MoverFixture f;
        f.mover.speed = c.speed;
        f.mover.SwapLeftLimit = c.left;
        f.mover.SwapRightLimit = c.right;
        f.player.transform().setPosition({c.startX, 0, 0});
        f.drag(300, c.dx);
        EXPECT_NEAR(f.player.transform().position().x, c.wantX, 1e-4f) << c.what;
    }
}

// The direction is static and shared by all movers, so it is read from the class. Moving from 300
// to 280 is leftward and gives -1.
TEST(ObjectMover, ATapWithoutMovementDoesNotSteerAndReportsNoDirection) {
    MoverFixture f;
    f.world.input().pointerDown({300, 500});
    frame(f.world);
    EXPECT_EQ(f.player.transform().position().x, 0);
    EXPECT_EQ(game::ObjectMover::HorizontalInput, 0);
    f.world.input().pointerMove({280, 500});
    frame(f.world);
    EXPECT_EQ(game::ObjectMover::HorizontalInput, -1);
}

TEST(ObjectMover, MovesForwardEachPhysicsStepAndHalfAsFastAgainPastTheFinish) {
    MoverFixture f;
    f.mover.moveSpeed = 10;
    f.world.frame(0.1f);  // five physics steps of 0.02 s
    EXPECT_NEAR(f.player.transform().position().z, 1.0f, 1e-4f);

    engine::Object& line = f.world.createObject("Line");
    line.setTag("FinishLine");
    auto& trigger = line.addComponent<engine::BoxCollider>();
    // Called directly, so no physics contact is needed; the collider only brings its object's tag.
    f.mover.onTriggerEnter(trigger);
    f.mover.onTriggerEnter(trigger);  // passing it again plays nothing more and speeds up no more
    EXPECT_TRUE(f.mover.isFinish);
    EXPECT_TRUE(f.mover.finishSoundPlayed);
    f.world.frame(0.1f);
    // The speed goes from 10 to 15, which adds 1.5 in 0.1 s to the 1.0 already covered. Speeding
    // up twice would have led to 3.25.
    EXPECT_NEAR(f.player.transform().position().z, 2.5f, 1e-4f);
}

TEST(ObjectMover, EnablingTakesTheLevelSpeedAndSetsTheChaseDistance) {
    engine::World world;
    // The level and the camera exist before the mover is enabled again, because that is the moment
    // it looks to them.
    auto& level = world.createObject("Level").addComponent<game::LevelManagerShooter>();
    level.Playerspeed = 12;
    auto& camera = world.createObject("Camera").addComponent<game::CameraFollow>();
    camera.followPlayerDefault = false;
    camera.zOffset = -30;
    auto& mover = world.createObject("Player").addComponent<game::ObjectMover>();
    mover.setEnabled(false);
    mover.moveSpeed = 99;  // set while stopped: replaced at the next enable
    mover.setEnabled(true);
    EXPECT_EQ(mover.moveSpeed, 12);
    EXPECT_EQ(camera.zOffset, -18);
}

TEST(PanelPauseController, RestoresTheMoverOnlyWhenItStoppedIt) {
    engine::World world;
    auto& mover = world.createObject("Player").addComponent<game::ObjectMover>();
    engine::Object& panel = world.createObject("Panel");
    // Hidden before the component is added, so that the panel does not count as shown and the
    // calls below start from a clear flag.
    panel.setActive(false);
    auto& pause = panel.addComponent<game::PanelPauseController>();
    pause.objectMoverOverride = &mover;

    pause.SetPaused(true);
    EXPECT_FALSE(mover.enabled());
    pause.SetPaused(false);
    EXPECT_TRUE(mover.enabled());

    mover.setEnabled(false);  // someone else stopped it
    // The earlier SetPaused(false) already gave the mover back, so this one has nothing to restore
    // and must leave it stopped.
    pause.SetPaused(false);
    EXPECT_FALSE(mover.enabled());

    // Shown while the mover runs, the panel counts as having stopped it: a later SetPaused(false)
    // also starts a mover that someone else stopped in between.
    mover.setEnabled(true);
    panel.setActive(true);
    EXPECT_TRUE(pause.wasDisabledByThis);
    mover.setEnabled(false);
    pause.SetPaused(false);
    EXPECT_TRUE(mover.enabled());
}

TEST(PauseOnEnable, StopsGameTimeWhileShown) {
    engine::World world;
    engine::Object& panel = world.createObject("Panel");
    panel.addComponent<game::PauseOnEnable>();
    // No frame is needed: adding the component to an active object stops time at once, and hiding
    // the object sets the scale back to 1.
    EXPECT_EQ(world.time().timeScale(), 0);
    panel.setActive(false);
    EXPECT_EQ(world.time().timeScale(), 1);
}

TEST(CameraFollow, ClosesItsShareOfTheGapPerPhysicsStep) {
    struct Case {
        float rate;
        float wantZ;  // after one step, from z 0 toward the goal 32
    };
    // The goal is the target's 50 plus the offset of -18, so 32. The rate acts as a percentage per
    // step: 50 covers 16 and 1 covers 0.32. Rates above 100 are cut, so 250 lands on the goal
    // instead of overshooting it.
    const Case cases[] = {{100, 32}, {0, 0}, {250, 32}, {50, 16}, {1, 0.32f}};
    for (const Case& c : cases) {
        engine::World world;
        engine::Object& target = world.createObject("Player");
        target.setTag("Player");
        target.transform().setPosition({0, 0, 50});
        auto& camera = world.createObject("Camera").addComponent<game::CameraFollow>();
        camera.zOffset = -18;
        camera.followSpeedZ = c.rate;
        world.frame(0.02f);  // the first frame, then one physics step
        EXPECT_NEAR(camera.transform().position().z, c.wantZ, 1e-4f) << "rate " << c.rate;
        // The camera was given no target; it found the player by its tag.
        EXPECT_EQ(camera.target.get(), &target);
    }
}

TEST(StressReceiver, ShakesWithinItsBoundsAndReturnsToThePoseItHad) {
    engine::World world;
    engine::Object& camera = world.createObject("Camera");
    // A place and turn other than zero, so that a shake returning to the origin instead of the old
    // pose would be noticed.
    camera.transform().setLocalPosition({1, 8, -18});
    camera.transform().setLocalEulerAngles({20, 10, 0});
    const glm::quat pose = camera.transform().localRotation();
    auto& shake = camera.addComponent<game::StressReceiver>();
    shake.shake = 0.03f;
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        frame(world);
        glm::vec3 offset = camera.transform().localPosition() - glm::vec3(1, 8, -18);
        // The bound is three quarters of the shake strength: 0.03 * 0.75 = 0.0225.
        EXPECT_LE(glm::abs(offset.x), 0.0225f + 1e-5f);
        EXPECT_LE(glm::abs(offset.y), 0.0225f + 1e-5f);
        // Gathered over all frames, because any single offset may happen to be close to zero.
        moved = moved || glm::length(offset) > 1e-4f;
    }
    EXPECT_TRUE(moved);
    shake.shake = 0;
    frame(world);
    EXPECT_NEAR(glm::distance(camera.transform().localPosition(), glm::vec3(1, 8, -18)), 0, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the sign of the product is
    // ignored.
    EXPECT_NEAR(glm::abs(glm::dot(camera.transform().localRotation(), pose)), 1, 1e-5f);
}

TEST(CameraFollowForward, StraightPathClampsXWithLeftWinningACrossing) {
    engine::World world;
    engine::Object& runner = world.createObject("Runner");
    auto& camera = world.createObject("Camera").addComponent<game::CameraFollowForward>();
    camera.TargetNew = &runner;
    camera.IsStraightPath = true;
    camera.OffsetNew = {0, 8, -20};
    camera.Left = -2;
    camera.Right = 2;
    runner.transform().setPosition({-40, 0, 10});
    camera.follow();
    // The runner's x of -40 is held at the left limit of -2, while y and z take the offset in
    // full: 0 + 8 and 10 - 20.
    EXPECT_EQ(camera.transform().position(), glm::vec3(-2, 8, -10));
    camera.Left = 3;  // crossed
    // Left is now 3 and Right 2. The left limit is applied last, so x ends at 3; the other order
    // would give 2.
    camera.follow();
    EXPECT_EQ(camera.transform().position().x, 3);
}

}  // namespace
