// Breaking an object's mesh through the render system's break effect (needs a GL context).

#include "game/stage/destroy_mesh.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/components.h"
#include "engine/render/gl/window.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"

namespace {

// Breaks a cube through the real render system and checks that the object is hidden and that one
// break is running. A second call on the hidden object must leave that count at 1. Without a
// window or a renderer the test is skipped rather than failed.
TEST(DestroyMesh, BreaksTheMeshHidesTheObjectAndDoesNothingOnceHidden) {
    auto window =
        engine::render::Window::open({.title = "destroy mesh", .width = 270, .height = 480, .vsync = false});
    if (!window) GTEST_SKIP() << "no GL ES 3.0 context here";
    auto renderer = engine::render::Renderer::create();
    if (!renderer) GTEST_SKIP() << "no renderer here";
    {
        // The inner scope destroys the world, and the render system installed in it, before the
        // renderer they use is reset.
        engine::World world;
        auto& effect = engine::render::RenderSystem::install(world, *renderer, nullptr);
        engine::Object& wall = world.createObject("Wall");
        auto& mesh = wall.addComponent<engine::render::MeshRenderer>();
        mesh.mesh = std::make_shared<engine::render::MeshData>(engine::render::primitives::cube({2, 2, 2}));
        auto& breakable = wall.addComponent<game::DestroyMesh>();

        // Effect() is reached through the class, not the component, so the setting must be made
        // before the break that is to use it.
        game::DestroyMesh::Effect().fragments = 6;
        breakable.ExplodeMesh();
        EXPECT_FALSE(wall.activeSelf());
        EXPECT_EQ(effect.activeBreaks(), 1u);
        breakable.ExplodeMesh();  // hidden: nothing more breaks
        EXPECT_EQ(effect.activeBreaks(), 1u);
    }
    renderer.reset();  // its GL objects go before the context
}

}  // namespace
