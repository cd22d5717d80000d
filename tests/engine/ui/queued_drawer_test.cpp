// The interface on a GL thread, as the game starts: the window opens and the renderer and the
// interface's program build on that thread while this one lays out and queues the first frame,
// without waiting for any of it. What is queued behind the builds draws as if it had waited:
// shapes, a sprite added before the build ran, and glyphs drawn into the atlas after it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/color.h"
#include "engine/render/gl/gpu_queue.h"
#include "engine/render/gl/window.h"
#include "engine/render/renderer.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using render::hexColor;

// Screen units (1080 wide, y up) to the 540 x 960 picture's pixels (y down).
glm::ivec4 at(const render::Image& image, float x, float y) {
    return image.pixel(int(x / 2), int((1920 - y) / 2));
}

bool near(glm::ivec4 pixel, glm::vec4 color, int tolerance) {
    glm::ivec3 want = glm::ivec3(glm::vec3(color) * 255.0f + 0.5f);
    return glm::all(glm::lessThanEqual(glm::abs(glm::ivec3(pixel) - want), glm::ivec3(tolerance)));
}

TEST(QueuedDrawer, TheFirstFrameQueuedBehindTheBuildsDrawsWhole) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_TRUE(render::Window::startVideo());
    auto gl = render::GpuQueue::onOwnThread();
    std::unique_ptr<render::Window> window;
    uint64_t opened = gl->post([&] { window = render::Window::open({"queued", 540, 960, false, false}); });
    std::unique_ptr<render::Renderer> renderer = render::Renderer::createQueued(gl.get());
    gl->submit();  // the window opens while the world below is made

    render::Renderer& r = *renderer;
    auto world = std::make_unique<testing::UiWorld>(UiSettings{.draw = true, .renderer = &r}, [&r](World& w) {
        w.addHook(Phase::Draw, [&r] {
            r.beginFrame({}, {}, {540, 960});
            r.endFrame();
        });
    });
    testing::UiWorld& s = *world;
    Object& card = s.element("Card", nullptr, {0.5f, 0.5f}, {800, 600});
    auto& face = card.addComponent<Image>();
    face.color = hexColor("FFFFFF");
    Object& title = s.element("Title", &card, {0.5f, 1}, {760, 160}, {0, -120});
    auto& text = title.addComponent<Text>();
    text.text = "WQXZ 8";  // glyphs not drawn ahead: the atlas gets them while the frame is painted
    text.fontSize = 120;
    text.color = hexColor("1B2559");
    s.stripedFlag();

    s.frame();  // queued behind the window and both builds, none of which this thread waited for
    render::Image shot = r.readWindow();
    gl->waitFor(opened);
    ASSERT_TRUE(window) << "no GL ES 3.0 context here";
    EXPECT_TRUE(r.ready());
    r.present(*window);
    ASSERT_EQ(shot.width, 540);

    EXPECT_TRUE(near(at(shot, 540, 800), hexColor("FFFFFF"), 8));  // the card, under no text
    int inked = 0;                                                 // the title's glyphs, dark on the card
    for (int x = 200; x < 880; x += 4) {
        glm::ivec4 p = at(shot, float(x), 1060);
        inked += p.r < 120 && p.b > 40;
    }
    EXPECT_GT(inked, 10);
    EXPECT_TRUE(near(at(shot, 70, 140), hexColor("FF3B5C"), 40)) << at(shot, 70, 140).g;  // the sprite
    EXPECT_TRUE(near(at(shot, 70, 70), hexColor("FFC928"), 40)) << at(shot, 70, 70).g;
    EXPECT_TRUE(near(at(shot, 540, 1915), render::Environment{}.skyTop, 12));  // the 3D frame around

    world.reset();  // the interface's drawer lets go of its GL objects on the queue
    renderer.reset();
    gl->call([&] { window.reset(); });  // on the thread that holds its context
    gl.reset();
    render::Window::stopVideo();
}

}  // namespace
}  // namespace engine::ui
