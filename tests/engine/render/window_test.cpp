// The offscreen window: the size asked for, a GL ES context, and the picture read back the right
// way up (row 0 is the top).
#include <future>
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

TEST_F(WindowTest, AWindowOpenedOnAWorkerDrawsOnceItsContextIsHandedOver) {
    // As the game starts: the window and renderer are made on a worker, the event thread draws.
    struct Opened {
        std::unique_ptr<Window> window;
        std::unique_ptr<Renderer> renderer;
    };
    ASSERT_TRUE(Window::startVideo());
    window->releaseContext();  // nothing current here: only the handed-over context can draw
    Opened opened = std::async(std::launch::async, [] {
                        Opened o{Window::open({"worker", 90, 160, false, false}), nullptr};
                        if (o.window) o.renderer = Renderer::create();
                        if (o.window) o.window->releaseContext();
                        return o;
                    }).get();
    if (!opened.window || !opened.renderer) window->makeCurrent();
    ASSERT_TRUE(opened.window && opened.renderer);
    opened.window->makeCurrent();
    Environment env;
    opened.renderer->beginFrame(CameraView{}, env, opened.window->drawableSize());
    opened.renderer->endFrame();
    Image img = opened.renderer->readWindow();
    ASSERT_EQ(img.width, 90);
    EXPECT_NEAR(img.pixel(5, 1).b, int(env.skyTop.b * 255), 12);
    EXPECT_NEAR(img.pixel(5, 158).r, int(env.skyHorizon.r * 255), 12);
    opened.renderer.reset();
    opened.window.reset();
    Window::stopVideo();
    window->makeCurrent();  // the shared window's, for the tests after this one
}

}  // namespace
}  // namespace engine::render::testing
