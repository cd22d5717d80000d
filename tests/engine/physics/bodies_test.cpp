// Bodies: forces in their four modes, frozen axes, gravity switches, speed caps, kinematic and
// dynamic switches, pooling by hiding, drawing between steps and the debug overlay.

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// One sphere body at the origin with gravity off and no angular damping, so any motion comes from
// what a test does to it. Each instance is a whole world of its own, and one test can make
// several.
struct Floating : PhysicsWorld {
    Object* o;
    // Pointers, because the object and its body are made in the constructor's body, once the base
    // world exists.
    Rigidbody* rb;
    explicit Floating(float mass = 2) {
        o = &object("Body", {0, 0, 0});
        sphere(*o, 0.5f);
        rb = &body(*o, false, false);
        rb->mass = mass;
        rb->angularDamping = 0;
    }
};

// One row of the force table: a mode and the speed it must give.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  ///< units/s after one step, for 10 along x on a 2 kg body
};

class Forces : public ::testing::TestWithParam<ForceCase> {};

TEST_P(Forces, ModesScaleByMassAndStep) {
    Floating f;
    f.rb->addForce({10, 0, 0}, GetParam().mode);
    f.steps(1);
    EXPECT_NEAR(f.rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
    f.steps(1);  // forces last one step; impulses and changes are kept
    EXPECT_NEAR(f.rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// With 10 along x, 2 kg and a step of 0.02 s the rows expect 0.1, 0.2, 5 and 10 units/s: Force and
// Impulse divide by mass, Force and Acceleration multiply by the step. The row's name becomes part
// of the test's name, so it must hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, Forces,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 10 / 2.0f * 0.02f},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{"impulse", ForceMode::Impulse, 10 / 2.0f},
                                           ForceCase{"velocityChange", ForceMode::VelocityChange, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bodies, ForceAtAPointAndTorqueTurnIt) {
    Floating f;
    f.rb->addForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    f.steps(1);
    EXPECT_GT(f.rb->velocity().z, 0);
    EXPECT_LT(f.rb->angularVelocity().y, 0);  // left-handed: +x pushed toward +z turns about -y
    Floating g;
    // As a velocity change the torque skips the body's inertia, so 3 in gives 3 rad/s out.
    g.rb->addTorque({0, 3, 0}, ForceMode::VelocityChange);
    g.steps(1);
    EXPECT_NEAR(g.rb->angularVelocity().y, 3, 1e-3f);
}

TEST(Bodies, ExplosionFallsOffWithDistanceAndLifts) {
    float speeds[3];
    int i = 0;
    for (float x : {1.0f, 3.0f, 6.0f}) {
        Floating f;
        f.o->transform().setPosition({x, 0, 0});
        // A step between placing the body and the blast lets the physics take up the new position
        // first.
        f.steps(1);
        f.rb->addExplosionForce(10, {0, 0, 0}, 5, 1, ForceMode::VelocityChange);
        f.steps(1);
        speeds[i++] = glm::length(f.rb->velocity());
        if (x == 1) {
            EXPECT_GT(f.rb->velocity().y, 0);
        }
    }
    // The push falls linearly to zero at the radius: 10 * (1 - 1/5) = 8 at one unit from the
    // centre. The tolerance leaves room for the lift.
    EXPECT_NEAR(speeds[0], 10 * (1 - 1.0f / 5), 0.3f);
    EXPECT_GT(speeds[0], speeds[1]);
    EXPECT_EQ(speeds[2], 0);  // beyond the radius
}

TEST(Bodies, FrozenAxesGravityDampingAndSpeedCap) {
    Floating f;
    // The frozen y axis has to withstand both gravity and the upward speed of 5 set below, which
    // would otherwise carry the body about a unit in ten steps.
    f.rb->constraints = FreezePositionY | FreezeRotation;
    f.rb->useGravity = true;
    f.rb->setVelocity({1, 5, 0});
    f.rb->addTorque({0, 5, 0}, ForceMode::VelocityChange);
    f.steps(10);
    EXPECT_NEAR(f.o->transform().position().y, 0, 1e-5f);
    EXPECT_EQ(f.rb->angularVelocity(), glm::vec3(0));
    EXPECT_GT(f.o->transform().position().x, 0.1f);

    Floating capped;
    capped.rb->maxVelocity = 3;
    capped.rb->setVelocity({10, 0, 0});
    capped.steps(2);
    EXPECT_NEAR(glm::length(capped.rb->velocity()), 3, 1e-4f);

    Floating damped;
    damped.rb->linearDamping = 0.5f;
    damped.rb->setVelocity({4, 0, 0});
    // Damping is the share lost per second, compounded: 4 * (1 - 0.5) = 2. An exponential e^-0.5
    // would leave 2.43, outside the tolerance.
    damped.steps(50);  // one second: half of it is lost
    EXPECT_NEAR(damped.rb->velocity().x, 2, 0.05f);
}

TEST(Bodies, KinematicAndDynamicSwitchAtRunTime) {
    Floating f;
    f.rb->useGravity = true;
    f.rb->isKinematic = true;
    f.steps(10);
    EXPECT_EQ(f.o->transform().position(), glm::vec3(0));
    // A plain field write with no call to apply it; the steps that follow must pick it up.
    f.rb->isKinematic = false;
    f.steps(10);
    EXPECT_LT(f.o->transform().position().y, -0.05f);
    f.rb->useGravity = false;
    // Clears the speed gained while falling, so any speed seen afterwards could only come from
    // gravity still acting.
    f.rb->setVelocity({0, 0, 0});
    f.steps(5);
    EXPECT_NEAR(f.rb->velocity().y, 0, 1e-5f);
}

TEST(Bodies, PooledByHidingKeepsItsGravityChoice) {
    Floating f;  // gravity off
    f.o->setActive(false);
    f.steps(2);
    f.o->setActive(true);
    // Moved only after being shown again. Staying at y = 5 for ten steps shows that gravity is
    // still off.
    f.o->transform().setPosition({0, 5, 0});
    f.steps(10);
    EXPECT_NEAR(f.o->transform().position().y, 5, 1e-5f);
    f.rb->useGravity = true;
    // Hidden and shown with no step in between, so the choice must survive even when the physics
    // never ran without the body.
    f.o->setActive(false);
    f.o->setActive(true);
    f.steps(10);
    EXPECT_LT(f.o->transform().position().y, 4.9f);
}

TEST(Bodies, StaticMovedByItsTransformGetsANewBox) {
    PhysicsWorld w;
    Object& wall = w.object("Wall", {0, 0, 0});
    auto& c = w.box(wall, {1, 1, 1});
    // Lets the wall settle at the origin first, so the next step deals with a move and not with a
    // first placement.
    w.steps(1);
    wall.transform().setPosition({10, 0, 0});
    w.steps(1);
    EXPECT_NEAR(c.bounds().center().x, 10, 1e-4f);
    // The ray runs down the wall's new place, so it finds the wall only if the queries know of the
    // move as well as the bounds.
    auto hit = w.physics.raycast({10, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &c);
}

TEST(Bodies, DrawnBetweenStepsWhileTheTransformStaysAtTheStep) {
    PhysicsWorld w;
    Object& o = w.object("Mover", {0, 0, 0});
    w.sphere(o, 0.5f);
    w.body(o, false, false).setVelocity({10, 0, 0});
    // At 60 frames a second this is 0.1167 s: five steps of 0.02 s and about 0.83 of a sixth.
    w.frames(7);  // not on a step boundary
    float alpha = w.world.time().physicsInterpolation();
    ASSERT_GT(alpha, 0.05f);
    ASSERT_LT(alpha, 0.95f);
    float real = o.transform().position().x;
    float drawn = o.transform().renderMatrix()[3].x;
    // The drawn pose lies between the last two steps, one step's travel being 10 * 0.02 = 0.2
    // units. At alpha 0.5 it would trail the transform by 0.1, at alpha 1 by nothing.
    EXPECT_NEAR(drawn, real - 10 * 0.02f * (1 - alpha), 1e-3f);
    o.getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    w.frames(6);
    EXPECT_EQ(o.transform().renderMatrix()[3].x, o.transform().position().x);  // still: no render pose
}

TEST(Bodies, DebugLinesOnlyWhileTheSwitchIsOn) {
    PhysicsWorld w;
    Object& o = w.object("Box", {0, 0, 0});
    w.box(o, {1, 1, 1});
    w.frames(2);
    EXPECT_TRUE(w.physics.debugLines().empty());
    w.physics.showColliders = true;
    // The lines follow the switch at the next frame, so one has to run after each change.
    w.frames(1);
    EXPECT_GE(w.physics.debugLines().size(), 12u);  // a box's edges
    w.physics.showColliders = false;
    w.frames(1);
    EXPECT_TRUE(w.physics.debugLines().empty());
}

// Outlines and contact points are two switches: each shows only its own lines.
TEST(Bodies, OutlinesAndContactPointsAreDrawnApart) {
    PhysicsWorld w;
    w.box(w.object("Ground", {0, -0.5f, 0}), {10, 1, 10});
    // The crate's bottom starts 0.05 above the ground's top at y = 0, and the 30 frames let it
    // drop and settle into contact.
    Object& crate = w.object("Crate", {0, 0.55f, 0});
    w.box(crate, {1, 1, 1});
    w.body(crate, false);
    w.frames(30);  // resting on the ground
    auto count = [&] {
        std::pair<size_t, size_t> outlineAndContact{0, 0};
        for (const DebugLine& l : w.physics.debugLines()) {
            // The two kinds of line are told apart by exact colour, so this value has to match the
            // drawer's.
            bool contact = l.color == glm::vec3(1, 0.2f, 0.2f);  // the drawer's contact colour
            ++(contact ? outlineAndContact.second : outlineAndContact.first);
        }
        return outlineAndContact;
    };
    struct Case {
        bool colliders, contacts;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "colliders " << c.colliders << ", contacts " << c.contacts);
        w.physics.showColliders = c.colliders;
        w.physics.showContacts = c.contacts;
        w.frames(1);
        auto [outlines, contacts] = count();
        // This and the next check work as a pair: a count from 1 to 23 fails one of them whether
        // outlines are on or off.
        EXPECT_EQ(outlines >= 24, c.colliders);  // two boxes' edges
        EXPECT_EQ(outlines == 0, !c.colliders);
        EXPECT_EQ(contacts > 0, c.contacts);
    }
}

}  // namespace
}  // namespace engine::test
