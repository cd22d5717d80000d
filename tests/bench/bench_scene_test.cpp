// The drawing benchmark's run frame must hold a busy moment of a run, or its figure says nothing.
#include "bench/bench_scene.h"

#include "engine/render/gl_fixture.h"

namespace bench {
namespace {

using engine::render::Image;
using BenchSceneTest = engine::render::testing::GlTest;

TEST_F(BenchSceneTest, RunFrameDrawsFarMoreThanTheEmptyFrame) {
    BenchScene scene(*renderer, nullptr);  // stand-in digits: no fonts needed
    scene.queueEmptyFrame({540, 960});
    Image empty = renderer->endFrameToImage(0);
    EXPECT_EQ(renderer->stats().triangles, 0);
    scene.queueRunFrame({540, 960}, 0.5f);
    Image run = renderer->endFrameToImage(0);
    // Track, rails, sea, islands, numbers, bullets and particles, batched into few calls.
    EXPECT_GT(renderer->stats().triangles, 20000);
    EXPECT_LT(renderer->stats().drawCalls, 120);
    int differing = 0;
    for (int y = 0; y < 960; y += 8)
        for (int x = 0; x < 540; x += 8) differing += run.pixel(x, y) != empty.pixel(x, y);
    EXPECT_GT(differing, 540 * 960 / 64 / 2);  // most of the screen is covered
}

}  // namespace
}  // namespace bench
