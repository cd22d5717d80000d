// The components drawn through the world: what content puts on objects shows up in the picture.
#include "engine/render/render_system.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/render/components.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/primitives.h"

namespace engine::render::testing {
namespace {

class RenderSystemTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        world = std::make_unique<World>();
        system = &RenderSystem::install(*world, *renderer, nullptr);
        cube = buildScene(*world);
        world->frame(0.016f);
    }
    void TearDown() override { world.reset(); }

    /// A camera and a red cube in the middle of its picture; returns the cube.
    static Object* buildScene(World& w) {
        Object& cam = w.createObject("Camera");
        cam.transform().setPosition({0.0f, 6.0f, -18.0f});
        cam.transform().setEulerAngles({21.0f, 0.0f, 0.0f});
        cam.addComponent<Camera>();
        Object* box = &w.createObject("Cube");
        box->transform().setPosition({0.0f, -6.5f, 18.5f});
        auto& r = box->addComponent<MeshRenderer>();
        r.mesh = std::make_shared<MeshData>(primitives::cube({3.0f, 3.0f, 3.0f}));
        r.material.color = hexColor("EE1F45");
        r.outline = true;
        r.outlineColor = "7A0C2A";
        return box;
    }

    std::unique_ptr<World> world;
    RenderSystem* system = nullptr;
    Object* cube = nullptr;
};

bool isRed(glm::ivec4 c) { return c.r > 140 && c.g < 90 && c.b < 110; }

TEST_F(RenderSystemTest, DrawsMeshRenderersFromTheCameraObject) {
    Image img = system->takePicture();
    EXPECT_TRUE(isRed(img.pixel(270, 480)));
    EXPECT_FALSE(isRed(img.pixel(270, 100)));
}

TEST_F(RenderSystemTest, ADetachedDrawingRunsFramesWithoutDrawingUntilAttached) {
    // As the game starts: the scene is built and frames may run before GL is there.
    World late;
    RenderSystem& drawing = RenderSystem::installDetached(late);
    buildScene(late);
    for (int i = 0; i < 3; ++i) late.frame(0.016f);
    EXPECT_FALSE(drawing.attached());
    drawing.attach(*renderer, nullptr);
    EXPECT_TRUE(drawing.attached());
    late.frame(0.016f);
    EXPECT_TRUE(isRed(drawing.takePicture().pixel(270, 480)));
}

// A new mesh made where a gone one stood is uploaded anew, not taken for the old one.
TEST_F(RenderSystemTest, ANewMeshAtAGoneMeshsAddressIsUploadedAnew) {
    alignas(MeshData) static unsigned char place[sizeof(MeshData)];
    auto madeThere = [](MeshData data) {
        return std::shared_ptr<const MeshData>(new (place) MeshData(std::move(data)),
                                               [](const MeshData* m) { m->~MeshData(); });
    };
    auto& r = *cube->getComponent<MeshRenderer>();
    r.outline = false;
    r.mesh = madeThere(primitives::cube({3.0f, 3.0f, 3.0f}));
    system->takePicture();
    const int64_t cubeTriangles = system->lastStats().triangles;
    r.mesh.reset();  // gone, but the drawing still watches its owner
    MeshData ball = primitives::sphere(1.5f);
    const int64_t ballTriangles = int64_t(ball.indices.size() / 3);
    ASSERT_NE(ballTriangles, cubeTriangles);
    r.mesh = madeThere(std::move(ball));
    ASSERT_EQ(static_cast<const void*>(r.mesh.get()), static_cast<const void*>(place));
    system->takePicture();
    EXPECT_EQ(system->lastStats().triangles, ballTriangles);
}

// A renderer keeps where its mesh was found; given another mesh (both still alive, so no address
// is reused), it draws the one it holds now, and so does a renderer that shared its old one.
TEST_F(RenderSystemTest, ARendererGivenAnotherMeshDrawsThatOne) {
    auto& r = *cube->getComponent<MeshRenderer>();
    r.outline = false;
    Object& twin = world->createObject("Twin");
    twin.transform().setPosition({4.0f, -6.5f, 18.5f});
    auto& shared = twin.addComponent<MeshRenderer>(r);
    auto ball = std::make_shared<const MeshData>(primitives::sphere(1.5f));
    std::shared_ptr<const MeshData> box = r.mesh;
    const int64_t boxTriangles = int64_t(box->indices.size() / 3);
    const int64_t ballTriangles = int64_t(ball->indices.size() / 3);
    ASSERT_NE(boxTriangles, ballTriangles);
    struct Step {
        std::shared_ptr<const MeshData> mine, twins;
        int64_t triangles;
    };
    for (const Step& step :
         {Step{box, box, 2 * boxTriangles}, Step{ball, box, ballTriangles + boxTriangles},
          Step{ball, ball, 2 * ballTriangles}, Step{box, ball, boxTriangles + ballTriangles}}) {
        r.mesh = step.mine;
        shared.mesh = step.twins;
        system->takePicture();
        EXPECT_EQ(system->lastStats().triangles, step.triangles);
    }
}

// A mesh's id outlives the mesh without naming the one uploaded after it in its place.
TEST_F(RenderSystemTest, AReleasedMeshsIdNamesNothingOnceItsPlaceIsTaken) {
    MeshData box = primitives::cube({1, 1, 1}), ball = primitives::sphere(1.0f);
    // Enough rounds that places freed before this test are all taken again.
    std::vector<MeshId> gone;
    for (int round = 0; round < 64; ++round) {
        gone.push_back(renderer->upload(box));
        renderer->release(gone.back());
    }
    MeshId first = gone.front(), second = renderer->upload(ball);
    EXPECT_EQ(std::count(gone.begin(), gone.end(), second), 0);
    for (MeshId id : gone) EXPECT_EQ(renderer->meshTriangles(id), 0u);
    EXPECT_EQ(renderer->meshTriangles(second), uint32_t(ball.indices.size() / 3));
    CameraView camera;
    renderer->beginFrame(camera, Environment{}, {64, 64});
    renderer->draw(first, glm::translate(glm::mat4(1.0f), camera.position + glm::vec3(0, 0, 5)), Material{});
    renderer->endFrameToImage(1);
    EXPECT_EQ(renderer->stats().instances, 0);
    renderer->release(second);
}

TEST_F(RenderSystemTest, HiddenObjectsAndDisabledRenderersAreNotDrawn) {
    cube->getComponent<MeshRenderer>()->setEnabled(false);
    EXPECT_FALSE(isRed(system->takePicture().pixel(270, 480)));
    cube->getComponent<MeshRenderer>()->setEnabled(true);
    cube->setActive(false);
    EXPECT_FALSE(isRed(system->takePicture().pixel(270, 480)));
    cube->setActive(true);
    EXPECT_TRUE(isRed(system->takePicture().pixel(270, 480)));
}

TEST_F(RenderSystemTest, PhysicsBodiesAreDrawnAtTheirRenderPose) {
    // The body's last step left it far to the left; between steps it is drawn at the middle.
    cube->transform().setPosition({-30.0f, -6.5f, 18.5f});
    cube->transform().setRenderPose(std::pair{glm::vec3(0.0f, -6.5f, 18.5f), glm::quat(1, 0, 0, 0)});
    EXPECT_TRUE(isRed(system->takePicture().pixel(270, 480)));
}

TEST_F(RenderSystemTest, ParticleSystemStopsEmittingWhileLiveParticlesGoOn) {
    Object& fx = world->createObject("Sparkles");
    auto& ps = fx.addComponent<ParticleSystem>();
    ps.settings = particle_presets::sparkles();
    ps.settings.rate = 200.0f;
    ps.settings.lifetime = {1.0f, 1.0f};
    ps.playOnAwake = true;
    for (int i = 0; i < 10; ++i) world->frame(0.02f);
    ASSERT_TRUE(ps.isPlaying());
    size_t live = ps.emitter()->liveCount();
    EXPECT_GT(live, 20u);
    ps.stop();
    world->frame(0.02f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.emitter()->liveCount(), live);  // none born, none dead yet
    for (int i = 0; i < 60; ++i) world->frame(0.02f);
    EXPECT_EQ(ps.emitter()->liveCount(), 0u);
    EXPECT_FALSE(ps.isAlive());
    ps.burst(7);
    EXPECT_EQ(ps.emitter()->liveCount(), 7u);
    ps.clear();
    EXPECT_EQ(ps.emitter()->liveCount(), 0u);
}

}  // namespace
}  // namespace engine::render::testing

namespace engine::render::testing {
namespace {

TEST_F(RenderSystemTest, BrokenMeshesFlyOnGameTimeAndGo) {
    BreakSettings s;
    s.fragments = 10;
    s.lifetime = 0.5f;
    Material red;
    red.color = hexColor("EE1F45");
    system->breakMesh(primitives::cube({3, 3, 3}), cube->transform().renderMatrix(), {0, -6.5f, 17.0f}, s,
                      red);
    cube->setActive(false);
    system->takePicture();
    EXPECT_EQ(system->activeBreaks(), 1u);
    for (int i = 0; i < 40; ++i) world->frame(0.02f);  // the draw hook moves them: 0.8 s
    EXPECT_EQ(system->activeBreaks(), 0u);
}

}  // namespace
}  // namespace engine::render::testing
