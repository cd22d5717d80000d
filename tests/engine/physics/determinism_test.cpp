// The same scenario twice in one binary: identical contact logs and identical poses, bit for bit.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstring>

#include "physics_fixture.h"

namespace engine::test {
namespace {

std::string bits(glm::vec3 v) {
    uint32_t u[3];
    std::memcpy(u, &v, sizeof u);
    return fmt::format("{:08x}{:08x}{:08x}", u[0], u[1], u[2]);
}

// Thirty bodies dropped at seeded random places onto a ground with a trigger, and a kinematic
// sweeper moved by position through them.
ContactLog run(uint64_t seed) {
    PhysicsWorld w;
    w.world.random().seed(seed);
    auto build = [&w](World& world) {
        Object& ground = w.object("Ground", {0, -0.5f, 0});
        w.box(ground, {20, 1, 20});
        w.record(ground);
        Object& zone = w.object("Zone", {0, 0.5f, 0});
        w.box(zone, {4, 1, 4}, true);
        w.record(zone);
        Object& sweeper = w.object("Sweeper", {-8, 0.5f, 0});
        w.box(sweeper, {1, 1, 6});
        w.body(sweeper, true);
        sweeper.addComponent<Mover>().velocity = {3, 0, 0};
        w.record(sweeper);
        for (int i = 0; i < 30; ++i) {
            Object& o = w.object(fmt::format("B{}", i),
                                 world.random().insideUnitSphere() * 4.0f + glm::vec3(0, 6, 0));
            if (i % 2)
                w.sphere(o, world.random().range(0.2f, 0.6f));
            else
                w.box(o, glm::vec3(world.random().range(0.3f, 1.0f)));
            w.body(o, false);
            w.record(o);
        }
    };
    w.world.registerScene("drop", build);
    w.world.loadSceneNow("drop");
    w.frames(400);
    for (Object* root : w.world.roots())
        if (auto* rb = root->getComponent<Rigidbody>())
            w.log.push_back(root->name() + " " + bits(rb->position()) + " " + bits(rb->velocity()));
    return w.log;
}

TEST(Determinism, TwoRunsGiveIdenticalContactLogs) {
    ContactLog first = run(7), second = run(7);
    ASSERT_GT(first.size(), 1000u);  // the scenario does meet things
    EXPECT_EQ(first, second);
    EXPECT_NE(first, run(8));
}

}  // namespace
}  // namespace engine::test
