// The interface before the window opens: the game builds its scenes and runs frames while the
// drawing still waits for GL, and the interface must find no renderer then, not a broken one.

#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

TEST(UiSystem, BeforeTheWindowIsAttachedItHasNoRendererAndFramesRunWithoutDrawing) {
    testing::UiWorld w({.draw = true}, [](World& world) { render::RenderSystem::installDetached(world); });
    w.button("Play", {540, 960});
    EXPECT_EQ(w.ui.renderer(), nullptr);
    for (int i = 0; i < 3; ++i) w.world.frame(1.0f / 60.0f);
    EXPECT_EQ(w.ui.renderer(), nullptr);
}

}  // namespace
}  // namespace engine::ui
