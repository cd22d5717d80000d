// Moves that Bullet alone gets wrong: thin triggers crossed in one step, and bodies moved by
// setting their position into walls.

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine::test {
namespace {

struct CountEnters : Component {
    int enters = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
};

struct ThinTriggerCase {
    const char* name;
    float speed;   ///< units/s
    bool dynamic;  ///< a bullet with a velocity; else a kinematic body moved by position
};

class ThinTriggers : public ::testing::TestWithParam<ThinTriggerCase> {};

// Ten lanes of a hundred triggers 0.05 thick, spaced so each one meets the mover at another point
// of its step.
TEST_P(ThinTriggers, EveryOneIsCaught) {
    const ThinTriggerCase& c = GetParam();
    PhysicsWorld w;
    std::vector<CountEnters*> triggers;
    const int lanes = 10, perLane = 100;
    for (int lane = 0; lane < lanes; ++lane) {
        float z = float(lane) * 5;
        for (int i = 0; i < perLane; ++i) {
            Object& t = w.object("T", {2 + float(i) * 1.37f + float(lane) * 0.137f, 0, z});
            w.box(t, {0.05f, 1, 1}, true);
            triggers.push_back(&t.addComponent<CountEnters>());
        }
        Object& m = w.object("M", {0, 0, z});
        if (c.dynamic) {
            w.sphere(m, 0.1f);
            w.body(m, false, false).setVelocity({c.speed, 0, 0});
        } else {
            w.box(m, {0.2f, 0.2f, 0.2f});
            w.body(m, true);
            m.addComponent<Mover>().velocity = {c.speed, 0, 0};
        }
    }
    float length = 2 + perLane * 1.37f + 2;
    w.steps(int(length / c.speed / Time::kPhysicsStep) + 5);
    int caught = 0, twice = 0;
    for (CountEnters* t : triggers) caught += t->enters > 0, twice += t->enters > 1;
    EXPECT_EQ(caught, lanes * perLane);
    EXPECT_EQ(twice, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThinTriggers,
    ::testing::Values(ThinTriggerCase{"moved5", 5, false}, ThinTriggerCase{"moved15", 15, false},
                      ThinTriggerCase{"moved24", 24, false}, ThinTriggerCase{"moved60", 60, false},
                      ThinTriggerCase{"bullet15", 15, true}, ThinTriggerCase{"bullet60", 60, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ThinShapeCase {
    const char* name;
    bool trigger;       ///< a thin trigger to be caught, else a thin wall to be stopped by
    int appearsAtStep;  ///< 0: there from the start; else added while the bullet flies
};

class ThinShapes : public ::testing::TestWithParam<ThinShapeCase> {};

// A fast bullet (a unit ball, 1.2 units a step) meets a shape far thinner than one step, placed
// between two of its steps. Alone in the world it could skip nothing, so what it may skip is
// worked out from the shapes in the world: one that comes in during the flight counts at once.
TEST_P(ThinShapes, AFastBulletNeverSkipsOne) {
    const ThinShapeCase& c = GetParam();
    PhysicsWorld w;
    Object& m = w.object("M", {0, 0, 0});
    w.sphere(m, 0.5f);
    Rigidbody& rb = w.body(m, false, false);
    rb.setVelocity({60, 0, 0});
    const float wallX = 12.6f;  // between the steps that end at 12 and 13.2
    auto addShape = [&] {
        Object& t = w.object("Thin", {wallX, 0, 0});
        w.box(t, {0.05f, 2, 2}, c.trigger);
        return &t.addComponent<CountEnters>();
    };
    CountEnters* enters = c.appearsAtStep == 0 ? addShape() : nullptr;
    for (int i = 0; i < 20; ++i) {
        if (i == c.appearsAtStep && !enters) enters = addShape();
        w.steps(1);
        if (!c.trigger) {
            ASSERT_LT(rb.position().x, wallX) << "step " << i;
        }
    }
    if (c.trigger) {
        EXPECT_EQ(enters->enters, 1);
        EXPECT_GT(rb.position().x, wallX);  // a trigger does not stop it
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ThinShapes,
                         ::testing::Values(ThinShapeCase{"wall", false, 0},
                                           ThinShapeCase{"wallAddedInFlight", false, 4},
                                           ThinShapeCase{"trigger", true, 0},
                                           ThinShapeCase{"triggerAddedInFlight", true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Notes the physics step of every collision stay.
struct StaySteps : Component {
    Physics* physics = nullptr;
    std::vector<uint64_t> enters, stays;
    void onCollisionEnter(const Collision&) override { enters.push_back(physics->stats().steps); }
    void onCollisionStay(const Collision&) override { stays.push_back(physics->stats().steps); }
};

struct WallCase {
    const char* name;
    float speed;
    glm::vec3 direction;  ///< unit-ish; x is toward the wall
    bool writeTransform;
    bool dynamic;  ///< a dynamic body moved by movePosition (a crowd member)
};

class Walls : public ::testing::TestWithParam<WallCase> {};

TEST_P(Walls, APositionMovedBodyNeverPasses) {
    const WallCase& c = GetParam();
    PhysicsWorld w;
    Object& wall = w.object("Wall", {3, 0, 0});
    w.box(wall, {0.1f, 4, 40});
    Object& m = w.object("M", {0, 0, 0});
    w.box(m, {0.5f, 0.5f, 0.5f});
    Rigidbody& rb = w.body(m, !c.dynamic, false);
    auto& mover = m.addComponent<Mover>();
    mover.velocity = glm::normalize(c.direction) * c.speed;
    mover.writeTransform = c.writeTransform;
    auto& log = m.addComponent<StaySteps>();
    log.physics = &w.physics;
    float frontLimit = 3 - 0.05f;  // the wall's near face
    for (int i = 0; i < 150; ++i) {
        w.steps(1);
        ASSERT_LT(m.transform().position().x + 0.25f, frontLimit + 0.05f) << "step " << i;
        ASSERT_LT(rb.position().x, 3) << "step " << i;
    }
    // It stands against the wall, and says so every step.
    EXPECT_GT(m.transform().position().x + 0.25f, frontLimit - 0.1f);
    ASSERT_EQ(log.enters.size(), 1u);
    ASSERT_FALSE(log.stays.empty());
    for (size_t i = 0; i < log.stays.size(); ++i) EXPECT_EQ(log.stays[i], log.enters[0] + 1 + i);
    EXPECT_EQ(log.stays.back(), w.physics.stats().steps);
}

INSTANTIATE_TEST_SUITE_P(Table, Walls,
                         ::testing::Values(WallCase{"headOn5", 5, {1, 0, 0}, false, false},
                                           WallCase{"headOn15", 15, {1, 0, 0}, false, false},
                                           WallCase{"headOn24", 24, {1, 0, 0}, false, false},
                                           WallCase{"slanted15", 15, {1, 0, 0.6f}, false, false},
                                           WallCase{"transformWrites15", 15, {1, 0, 0}, true, false},
                                           WallCase{"transformWrites24", 24, {1, 0, 0.3f}, true, false},
                                           WallCase{"dynamicMoved15", 15, {1, 0, 0}, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// What a wall becomes before a body moved by position reaches it.
enum class WallTurns { Trigger, Solid, Kinematic, Dynamic, Hidden, Shown };

struct WallChangeCase {
    const char* name;
    WallTurns turns;
    bool stops;  ///< whether the body stands in front of the wall at the end
};

class WallChanges : public ::testing::TestWithParam<WallChangeCase> {};

// A move stops at what is a static or kinematic solid now, whatever the wall was at first.
TEST_P(WallChanges, AMoveStopsAtWhatIsASolidNow) {
    const WallChangeCase& c = GetParam();
    PhysicsWorld w;
    Object& wall = w.object("Wall", {3, 0, 0});
    BoxCollider& box = w.box(wall, {0.1f, 4, 40}, c.turns == WallTurns::Solid);
    if (c.turns == WallTurns::Shown) wall.setActive(false);
    Object& m = w.object("M", {0, 0, 0});
    w.box(m, {0.5f, 0.5f, 0.5f});
    w.body(m, true, false);
    m.addComponent<Mover>().velocity = {5, 0, 0};
    w.steps(2);  // the wall is in the world (or hidden) as it was made
    switch (c.turns) {
        case WallTurns::Trigger:
            box.isTrigger = true;
            break;
        case WallTurns::Solid:
            box.isTrigger = false;
            break;
        case WallTurns::Kinematic:
            w.body(wall, true, false);
            break;
        case WallTurns::Dynamic:
            w.body(wall, false, false).mass = 1000;
            break;
        case WallTurns::Hidden:
            wall.setActive(false);
            break;
        case WallTurns::Shown:
            wall.setActive(true);
            break;
    }
    for (int i = 0; i < 60; ++i) w.steps(1);
    if (c.stops)
        EXPECT_LT(m.transform().position().x, 3) << "passed the wall";
    else
        EXPECT_GT(m.transform().position().x, 3.5f) << "stopped at nothing solid";
}

INSTANTIATE_TEST_SUITE_P(Table, WallChanges,
                         ::testing::Values(WallChangeCase{"becomesTrigger", WallTurns::Trigger, false},
                                           WallChangeCase{"triggerBecomesSolid", WallTurns::Solid, true},
                                           WallChangeCase{"becomesKinematic", WallTurns::Kinematic, true},
                                           WallChangeCase{"becomesDynamic", WallTurns::Dynamic, false},
                                           WallChangeCase{"hidden", WallTurns::Hidden, false},
                                           WallChangeCase{"shownAgain", WallTurns::Shown, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
