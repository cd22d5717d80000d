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

// The game's start-up in small: a GL thread opening the window and building the renderer and the
// interface behind it, and a world whose frames this thread queues without waiting for them.
struct QueuedStart {
    std::unique_ptr<render::GpuQueue> gl;
    std::unique_ptr<render::Window> window;
    uint64_t opened = 0;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<testing::UiWorld> world;

    QueuedStart() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        render::Window::startVideo();
        gl = render::GpuQueue::onOwnThread();
        opened = gl->post([this] { window = render::Window::open({"queued", 540, 960, false, false}); });
        renderer = render::Renderer::createQueued(gl.get());
        gl->submit();  // the window opens while the world is made
        render::Renderer& r = *renderer;
        world = std::make_unique<testing::UiWorld>(UiSettings{.draw = true, .renderer = &r}, [&r](World& w) {
            w.addHook(Phase::Draw, [&r] {
                r.beginFrame({}, {}, {540, 960});
                r.endFrame();
            });
        });
    }
    ~QueuedStart() {
        world.reset();  // the interface's drawer lets go of its GL objects on the queue
        renderer.reset();
        gl->call([this] { window.reset(); });  // on the thread that holds its context
        gl.reset();
        render::Window::stopVideo();
    }
    Text& title(const char* name, glm::vec2 offset, const char* words) {
        Object& o = world->element(name, nullptr, {0.5f, 0.5f}, {1000, 160}, offset);
        auto& text = o.addComponent<Text>();
        text.text = words;
        text.fontSize = 120;
        text.color = hexColor("1B2559");
        return text;
    }
    /// Dark pixels along the row at screen height `y` (the glyphs of a title there).
    static int inked(const render::Image& shot, float y) {
        int n = 0;
        for (int x = 60; x < 1020; x += 2) {
            glm::ivec4 p = at(shot, float(x), y);
            n += p.r < 120 && p.b > 40;
        }
        return n;
    }
};

TEST(QueuedDrawer, TheFirstFrameQueuedBehindTheBuildsDrawsWhole) {
    QueuedStart start;
    testing::UiWorld& s = *start.world;
    render::Renderer& r = *start.renderer;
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
    start.gl->waitFor(start.opened);
    ASSERT_TRUE(start.window) << "no GL ES 3.0 context here";
    EXPECT_TRUE(r.ready());
    r.present(*start.window);
    ASSERT_EQ(shot.width, 540);

    EXPECT_TRUE(near(at(shot, 540, 800), hexColor("FFFFFF"), 8));  // the card, under no text
    EXPECT_GT(QueuedStart::inked(shot, 1060), 10);                 // the title's glyphs, dark on the card
    EXPECT_TRUE(near(at(shot, 70, 140), hexColor("FF3B5C"), 40)) << at(shot, 70, 140).g;  // the sprite
    EXPECT_TRUE(near(at(shot, 70, 70), hexColor("FFC928"), 40)) << at(shot, 70, 70).g;
    EXPECT_TRUE(near(at(shot, 540, 1915), render::Environment{}.skyTop, 12));  // the 3D frame around
}

// Glyphs that reach the atlas after it was drawn with (a later title, a later frame) show beside
// those it held already, in that frame and after it. The first title's glyphs fill more than one
// row of the atlas: the later glyphs' upload does not cover them all.
TEST(QueuedDrawer, GlyphsAddedAfterTheAtlasWasDrawnWithShowWithTheOldOnes) {
    QueuedStart start;
    render::Renderer& r = *start.renderer;
    start.title("First", {0, 300}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ").fontSize = 40;
    start.world->frame();
    start.gl->waitFor(start.opened);
    ASSERT_TRUE(start.window) << "no GL ES 3.0 context here";
    const int firstInked = QueuedStart::inked(r.readWindow(), 960 + 300);
    r.present(*start.window);
    ASSERT_GT(firstInked, 20);
    start.title("Second", {0, -300}, "wq 8");  // none of these glyphs drawn yet
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        start.world->frame();
        render::Image shot = r.readWindow();
        r.present(*start.window);
        EXPECT_GE(QueuedStart::inked(shot, 960 + 300), firstInked - 2);
        EXPECT_GT(QueuedStart::inked(shot, 960 - 300), 10);
    }
}

}  // namespace
}  // namespace engine::ui
