// The touch steering trials, fed a drag through the world's input as the window feeds it.

#include "game/props/prototypes/steering_trials.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"

namespace game {
namespace {

using engine::Object;
using engine::World;

constexpr float kFrame = 1 / 60.0f;

/// A camera at the origin looking along +z, and whatever the test adds.
struct Trials : ::testing::Test {
    World world;
    void SetUp() override {
        world.createObject("Main Camera").addComponent<engine::render::Camera>().fovYDegrees = 60;
        world.frame(kFrame);
    }
    /// Presses at `from`, moves to `to` over `steps` frames, and lets go.
    void drag(glm::vec2 from, glm::vec2 to, int steps) {
        world.input().pointerDown(from);
        world.frame(kFrame);
        for (int i = 1; i <= steps; ++i) {
            world.input().pointerMove(glm::mix(from, to, float(i) / float(steps)));
            world.frame(kFrame);
        }
        world.input().pointerUp(to);
        world.frame(kFrame);
    }
    glm::vec2 centre() { return {540, world.input().screenHeight() / 2}; }
};

TEST_F(Trials, SwipeControlShiftsByTheFingersTravel) {
    Object& o = world.createObject("Swiper");
    o.addComponent<SwipeControl>();
    world.input().pointerDown({300, 900});
    world.frame(kFrame);
    world.input().pointerMove({500, 900});
    world.frame(kFrame);
    EXPECT_EQ(SwipeControl::HorizontalInput, 1);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-4f);
    world.input().pointerMove({400, 900});
    world.frame(kFrame);
    EXPECT_EQ(SwipeControl::HorizontalInput, -1);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
    world.input().pointerUp({400, 900});
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_EQ(SwipeControl::HorizontalInput, 0);
}

TEST_F(Trials, DraggingCarriesATaggedCubeUnderTheFingerAtItsDepth) {
    Object& cube = world.createObject("Cube");
    cube.transform().setPosition({0, 0, 10});
    cube.addComponent<engine::BoxCollider>().size = glm::vec3(2);
    cube.setTag("cube");
    Object& plain = world.createObject("Plain");
    plain.transform().setPosition({0, -4, 10});
    plain.addComponent<engine::BoxCollider>().size = glm::vec3(2);
    auto& dragging = world.createObject("Dragging").addComponent<Dragging>();
    world.frame(kFrame);

    // From the middle of the screen (the cube's centre) a third of the height up.
    glm::vec2 from = centre();
    drag(from, from + glm::vec2(0, world.input().screenHeight() / 6), 6);
    glm::vec3 p = cube.transform().position();
    EXPECT_FLOAT_EQ(dragging.dist, 10.0f);
    EXPECT_NEAR(p.z, 10.0f, 1e-3f) << "stays at its depth";
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 10 * std::tan(glm::radians(30.0f)) / 3, 0.05f) << "a sixth of the height up is y 1.92";
    EXPECT_FALSE(dragging.dragging) << "let go";

    // A drag that starts on an untagged collider moves nothing.
    glm::vec2 onPlain = from - glm::vec2(0, world.input().screenHeight() * 0.2f);
    drag(onPlain, onPlain + glm::vec2(200, 0), 4);
    EXPECT_EQ(plain.transform().position(), glm::vec3(0, -4, 10));
    EXPECT_EQ(cube.transform().position(), p);
}

}  // namespace
}  // namespace game
