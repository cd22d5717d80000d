// The offscreen window: the size asked for, a GL ES context, and the picture read back the right
// way up (row 0 is the top).
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/gpu_queue.h"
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

TEST_F(WindowTest, AWindowOnTheGlThreadDrawsWhatThisThreadQueues) {
    // As the game runs: the GL thread opens the window and holds its context; this thread only
    // queues. Nothing is current here, so a GL call made on this thread would draw nothing.
    ASSERT_TRUE(Window::startVideo());
    window->releaseContext();
    auto gl = GpuQueue::onOwnThread();
    std::unique_ptr<Window> other;
    std::unique_ptr<Renderer> drawer;
    gl->post([&] {
        other = Window::open({"gl thread", 90, 160, false, false});
        if (other) drawer = Renderer::create(gl.get());
    });
    gl->drain();
    ASSERT_TRUE(other && drawer);

    // A mesh uploaded, drawn and released within one frame is still drawn: the release waits for
    // the frame that was queued with it.
    MeshData quad = primitives::cube({4, 4, 0.1f});
    MeshId id = drawer->upload(quad);
    CameraView camera;
    camera.position = {0, 0, -5};
    Environment env;
    env.fog = false;
    drawer->beginFrame(camera, env, other->drawableSize());
    Material red;
    red.color = {1, 0, 0, 1};
    red.lit = false;
    drawer->draw(id, glm::mat4(1.0f), red);
    drawer->release(id);
    drawer->endFrame();
    EXPECT_EQ(drawer->stats().drawCalls, 1);
    Image img = drawer->readWindow();
    drawer->present(*other);
    drawer->present(*other);  // waits for the swap before it (a software rasteriser's: its own), no later one
    ASSERT_EQ(img.width, 90);
    EXPECT_GT(img.pixel(45, 80).r, 200);  // the quad in the middle
    EXPECT_LT(img.pixel(45, 80).b, 60);
    EXPECT_NEAR(img.pixel(5, 1).b, int(env.skyTop.b * 255), 12);  // sky at the top
    EXPECT_EQ(drawer->meshTriangles(id), 0u);                     // released for this thread at once

    drawer.reset();
    gl->call([&] { other.reset(); });  // on the thread that holds its context
    gl.reset();
    Window::stopVideo();
    window->makeCurrent();  // the shared window's, for the tests after this one
}

}  // namespace
}  // namespace engine::render::testing
