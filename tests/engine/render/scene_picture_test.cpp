// Draws a fixed scene offscreen and checks the picture where its colours are known.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/color.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/primitives.h"

namespace engine::render::testing {
namespace {

class ScenePicture : public GlTest {
protected:
    // The chase camera of a run: 14 above the track, 18 behind, 21 degrees down.
    static CameraView chaseCamera() {
        CameraView cam;
        cam.position = {0.0f, 6.0f, -18.0f};
        cam.rotation = glm::angleAxis(glm::radians(21.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        return cam;
    }

    Image drawScene(int samples) {
        MeshId ground = renderer->upload(primitives::cube({17.0f, 1.0f, 400.0f}));
        MeshId cube = renderer->upload(primitives::cube({3.0f, 3.0f, 3.0f}));
        renderer->beginFrame(chaseCamera(), Environment{}, {540, 960});
        Material white;
        white.color = hexColor("F5F8FF");
        renderer->draw(ground, glm::translate(glm::mat4(1.0f), {0.0f, -8.5f, 180.0f}), white);
        Material red;
        red.color = hexColor("EE1F45");
        DrawOptions outlined;
        outlined.outline = true;
        outlined.shadow = true;
        // Where the camera's middle ray meets the track: 14 / tan(21 degrees) ahead of it.
        renderer->draw(cube, glm::translate(glm::mat4(1.0f), {0.0f, -6.5f, 18.5f}), red, outlined);
        Image img = renderer->endFrameToImage(samples);
        renderer->release(ground);
        renderer->release(cube);
        return img;
    }
};

TEST_F(ScenePicture, KnownColoursLandWhereExpected) {
    for (int samples : {0, 4}) {
        SCOPED_TRACE(samples);
        Image img = drawScene(samples);
        ASSERT_EQ(img.width, 540);
        ASSERT_EQ(img.height, 960);
        if (samples == 4) writePng(img, "render_scene.png");

        glm::ivec4 sky = img.pixel(270, 4);  // 2D9BFF at the top
        EXPECT_NEAR(sky.r, 0x2D, 24);
        EXPECT_NEAR(sky.g, 0x9B, 24);
        EXPECT_NEAR(sky.b, 0xFF, 24);

        glm::ivec4 ground = img.pixel(270, 930);  // lit white track near the camera
        EXPECT_GT(ground.r, 170);
        EXPECT_GT(ground.g, 170);
        EXPECT_GT(ground.b, 170);

        glm::ivec4 cube = img.pixel(270, 480);  // the red cube in the middle
        EXPECT_GT(cube.r, 140);
        EXPECT_LT(cube.g, 90);
        EXPECT_LT(cube.b, 110);
    }
}

// Drawn frames come back to queue later ones: nothing of an earlier frame may show in them.
TEST_F(ScenePicture, AFrameQueuedAfterADrawnOneHoldsOnlyItsOwnDraws) {
    drawScene(0);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        renderer->beginFrame(chaseCamera(), Environment{}, {540, 960});
        Image img = renderer->endFrameToImage(0);
        EXPECT_EQ(renderer->stats().triangles, 0);
        glm::ivec4 middle = img.pixel(270, 480);  // where the red cube stood: sky now
        EXPECT_GT(middle.g, 120);
        EXPECT_GT(middle.b, 120);
    }
    Image again = drawScene(0);  // and a frame drawn into a reused one is whole
    EXPECT_LT(again.pixel(270, 480).g, 90);
    EXPECT_EQ(renderer->stats().instances, 2);
}

// Draws of one mesh share a batch per look, whatever their order, in every frame afresh.
TEST_F(ScenePicture, DrawsOfAMeshBatchByMaterial) {
    MeshId cube = renderer->upload(primitives::cube());
    MeshId slab = renderer->upload(primitives::cube({4.0f, 0.5f, 4.0f}));
    Material red, blue;
    red.color = hexColor("EE1F45");
    blue.color = hexColor("2D9BFF");
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        renderer->beginFrame(chaseCamera(), Environment{}, {540, 960});
        for (int i = 0; i < 6; ++i) {
            glm::mat4 at =
                glm::translate(glm::mat4(1.0f), {float(i % 3) * 2.0f - 2.0f, -7.0f, 12.0f + float(i)});
            renderer->draw(cube, at, i % 2 ? blue : red);
            if (frame > 0) renderer->draw(slab, at, red);  // a mesh that joins later
        }
        renderer->endFrameToImage(0);
        EXPECT_EQ(renderer->stats().drawCalls, frame > 0 ? 3 : 2);
        EXPECT_EQ(renderer->stats().instances, frame > 0 ? 12 : 6);
    }
    renderer->release(cube);
    renderer->release(slab);
}

TEST_F(ScenePicture, CountsTrianglesAndCullsFarDraws) {
    MeshId cube = renderer->upload(primitives::cube());
    renderer->beginFrame(chaseCamera(), Environment{}, {540, 960});
    Material m;
    std::vector<glm::mat4> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(glm::translate(glm::mat4(1.0f), {0.0f, -7.0f, 10.0f + 5.0f * float(i)}));
    rows.push_back(glm::translate(glm::mat4(1.0f), {0.0f, -7.0f, 1000.0f}));  // past the fog
    rows.push_back(glm::translate(glm::mat4(1.0f), {0.0f, -7.0f, -60.0f}));   // behind the camera
    renderer->drawInstanced(cube, rows, m);
    renderer->endFrameToImage(0);
    EXPECT_EQ(renderer->stats().culled, 2);
    EXPECT_EQ(renderer->stats().instances, 10);
    EXPECT_EQ(renderer->stats().drawCalls, 1);  // ten cubes, one instanced call
    EXPECT_EQ(renderer->stats().triangles, 10 * 12);
    renderer->release(cube);
}

// The renderer's own draws: the sky's eased blend, a blob shadow on the ground, and world-space
// triangles (ribbons) in their vertex colours.
TEST_F(ScenePicture, SkyShadowsAndRibbonsLandWhereExpected) {
    Environment env;
    env.skyTop = hexColor("000000");
    env.skyHorizon = hexColor("FFFFFF");
    env.fog = false;
    renderer->beginFrame(chaseCamera(), env, {540, 960});
    Image sky = renderer->endFrameToImage(0);
    // Rows from the bottom of the screen: the horizon colour up to a third, then eased to the top.
    struct Row {
        float fromBottom;
        int grey;
    };
    for (Row row : {Row{0.1f, 255}, Row{0.3f, 255}, Row{0.65f, 128}, Row{0.995f, 0}}) {
        SCOPED_TRACE(row.fromBottom);
        glm::ivec4 p = sky.pixel(270, int((1.0f - row.fromBottom) * 960.0f));
        EXPECT_NEAR(p.r, row.grey, 6);
        EXPECT_NEAR(p.b, row.grey, 6);
    }

    // Looking down past a cube at its shadow: the ray to the shadow's middle passes under it.
    CameraView down;
    down.position = {0.0f, 10.0f, -20.0f};
    down.lookAt({0.0f, -8.0f, 0.0f});
    MeshId ground = renderer->upload(primitives::cube({40.0f, 1.0f, 40.0f}));
    MeshId cube = renderer->upload(primitives::cube({3.0f, 3.0f, 3.0f}));
    Material white;
    white.color = hexColor("F5F8FF");
    white.lit = false;
    DrawOptions shadowed;
    shadowed.shadow = true;
    renderer->beginFrame(down, Environment{}, {540, 960});
    renderer->draw(ground, glm::translate(glm::mat4(1.0f), {0.0f, -8.5f, 0.0f}), white);
    renderer->draw(cube, glm::mat4(1.0f), white, shadowed);
    Image shadow = renderer->endFrameToImage(0);
    glm::ivec4 under = shadow.pixel(270, 480), beside = shadow.pixel(60, 480);
    EXPECT_GT(beside.r, 220);
    EXPECT_LT(under.r, beside.r - 60);  // the shadow colour at its 45%
    EXPECT_GT(under.b, under.r);        // and its blue cast

    renderer->beginFrame(chaseCamera(), Environment{}, {540, 960});
    const glm::vec4 green = hexColor("22CC44");
    // Upright across the camera's middle ray, which meets the ground 18.5 ahead at -8.
    std::vector<LineVertex> ribbon = {
        {{-6.0f, -12.0f, 18.0f}, green}, {{6.0f, -12.0f, 18.0f}, green}, {{0.0f, 0.0f, 18.0f}, green}};
    renderer->drawTriangles(ribbon);
    Image ribbons = renderer->endFrameToImage(0);
    glm::ivec4 middle = ribbons.pixel(270, 480);
    EXPECT_NEAR(middle.r, 0x22, 8);
    EXPECT_NEAR(middle.g, 0xCC, 8);
    EXPECT_NEAR(middle.b, 0x44, 8);
    renderer->release(ground);
    renderer->release(cube);
}

}  // namespace
}  // namespace engine::render::testing
