#include "engine/render/gl_fixture.h"

#include <cstdlib>

namespace engine::render::testing {

void GlTest::SetUpTestSuite() {
    if (window) return;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window = Window::open({.title = "render tests", .width = 540, .height = 960, .vsync = false});
    if (window) renderer = Renderer::create();
}

void GlTest::TearDownTestSuite() {}

namespace {
// The renderer's GL objects must go before the context that holds them.
struct CloseGl : ::testing::Environment {
    void TearDown() override { GlTestAccess::close(); }
};
const auto* closeGl = ::testing::AddGlobalTestEnvironment(new CloseGl);
}  // namespace

}  // namespace engine::render::testing
