// The navigation mesh baked from a scene's colliders, and agents of the crowd walking on it.

#include "engine/navigation/navigation.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

constexpr float kFrame = 1 / 60.0f;

/// A 20 x 20 floor with its top at y = 0, and a wall across the middle from x = -10 to x = 6,
/// so that the straight line from (0, 0, -6) to (0, 0, 6) is blocked and the way round is at x > 6.
struct NavWorld : ::testing::Test {
    World world;
    Object& box(const char* name, glm::vec3 at, glm::vec3 size) {
        Object& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    void SetUp() override {
        world.registerScene("nav", [this](World&) {
            box("Floor", {0, -0.5f, 0}, {20, 1, 20});
            box("Wall", {-2, 1.5f, 0}, {16, 3, 1});
        });
        world.loadSceneNow("nav");
    }
    Navigation& bakeNow() {
        Navigation& nav = Navigation::of(world);
        nav.bake();
        nav.waitForBake();
        return nav;
    }
};

TEST_F(NavWorld, BakesTheFloorAndLeavesTheWallOut) {
    Navigation& nav = bakeNow();
    ASSERT_NE(nav.mesh(), nullptr) << nav.bakeError();
    EXPECT_GT(nav.mesh()->polygonCount(), 0);
    auto onFloor = nav.mesh()->nearestPoint({5, 0, 5});
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->y, 0.0f, 0.3f);
    // The path from one side of the wall to the other goes round its open end.
    auto path = nav.mesh()->findPath({0, 0, -6}, {0, 0, 6});
    ASSERT_GE(path.size(), 3u);
    bool roundTheEnd = false;
    for (glm::vec3 p : path) roundTheEnd |= p.x > 6;
    EXPECT_TRUE(roundTheEnd);
}

TEST_F(NavWorld, ABakeOfNothingSaysWhy) {
    NavMeshBake bake = bakeNavMesh(NavGeometry{});
    EXPECT_EQ(bake.mesh, nullptr);
    EXPECT_FALSE(bake.error.empty());
}

TEST_F(NavWorld, AnAgentWalksRoundTheWallToItsTarget) {
    Object& walker = world.createObject("Walker");
    walker.transform().setPosition({0, 0, -6});
    auto& agent = walker.addComponent<NavAgent>();
    agent.speed = 4;
    // Set before the mesh exists: kept and sent when the agent joins the crowd.
    EXPECT_TRUE(agent.setDestination({0, 0, 6}));
    world.frame(kFrame);
    EXPECT_FALSE(agent.isOnNavMesh());
    bakeNow();
    float furthestX = 0;
    for (int i = 0; i < 60 * 20 && !agent.arrived(); ++i) {
        world.frame(kFrame);
        furthestX = std::max(furthestX, walker.transform().position().x);
        // Never through the wall.
        glm::vec3 p = walker.transform().position();
        EXPECT_FALSE(p.x < 6 && std::abs(p.z) < 0.5f) << "at " << p.x << ", " << p.z;
    }
    EXPECT_TRUE(agent.arrived());
    EXPECT_NEAR(glm::distance(walker.transform().position(), glm::vec3(0, 0, 6)), 0.0f, 0.5f);
    EXPECT_GT(furthestX, 6.0f);
}

TEST_F(NavWorld, ADisabledAgentLeavesTheCrowdAndAClonedOneJoinsOnItsOwn) {
    bakeNow();
    Object& walker = world.createObject("Walker");
    walker.transform().setPosition({5, 0, 5});
    auto& agent = walker.addComponent<NavAgent>();
    world.frame(kFrame);
    EXPECT_TRUE(agent.isOnNavMesh());
    Object& copy = world.clone(walker);
    world.frame(kFrame);
    EXPECT_TRUE(copy.getComponent<NavAgent>()->isOnNavMesh());
    agent.setEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(copy.getComponent<NavAgent>()->isOnNavMesh());
    // A goal far off the mesh is refused and the agent keeps none.
    EXPECT_FALSE(copy.getComponent<NavAgent>()->setDestination({100, 0, 100}));
    EXPECT_FALSE(copy.getComponent<NavAgent>()->destination());
}

}  // namespace
}  // namespace engine
