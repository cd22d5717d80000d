// The offscreen window: the size asked for, a GL ES context, and the picture read back the right
// way up (row 0 is the top).
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl_fixture.h"
#include "engine/render/primitives.h"

namespace engine::render::testing {
namespace {

using WindowTest = GlTest;

TEST_F(WindowTest, DrawsAtTheAskedSizeAndReadsBackTopRowFirst) {
    EXPECT_EQ(window->drawableSize(), glm::ivec2(540, 960));
    EXPECT_FALSE(window->rendererName().empty());
    while (window->pollEvent()) {
    }
    // Sky only: the top of the picture is the sky's top colour, the bottom its horizon colour.
    Environment env;
    renderer->beginFrame(CameraView{}, env, window->drawableSize());
    renderer->endFrame();
    Image img = renderer->readWindow();
    window->swap();
    ASSERT_EQ(img.width, 540);
    glm::ivec4 top = img.pixel(10, 2), bottom = img.pixel(10, 957);
    EXPECT_NEAR(top.b, int(env.skyTop.b * 255), 12);
    EXPECT_NEAR(top.r, int(env.skyTop.r * 255), 12);
    EXPECT_NEAR(bottom.r, int(env.skyHorizon.r * 255), 12);
}

}  // namespace
}  // namespace engine::render::testing
