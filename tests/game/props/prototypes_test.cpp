// The prototype movers: the first-person controller's jump and slide, the list item's marks, the
// mesh cutter and the burst into cubes.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/render/primitives.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/props/prototypes/body_trials.h"
#include "game/props/prototypes/first_person_mover.h"
#include "game/props/prototypes/mesh_destroy.h"
#include "support/scratch_dir.h"

namespace game {
namespace {

using engine::Object;
using engine::World;

// Drives the prototype components through whole World frames at a fixed sixtieth of a second and
// reads their public state afterwards. The walker tests share a fixture that builds a floor and a
// player and lets them settle, then act through named key events alone. The list item test runs a
// table of cases and opens a second world on the same preferences file to see what was kept. The
// cutter and burst tests start from a single object, run a frame or two, and collect the results
// by searching the world for a component type.
constexpr float kFrame = 1 / 60.0f;

/// A capsule walker with its slide add-on on a wide floor, standing on it.
struct Walker : ::testing::Test {
    World world;
    // These pointers are filled in by the scene callback below, so they stay null until SetUp has
    // loaded the scene. What they point to belongs to the world.
    PlayerMovementAdvanced* pm = nullptr;
    Sliding* slide = nullptr;
    Object* body = nullptr;

    void SetUp() override {
        world.registerScene("walk", [&](World& w) {
            Object& floor = w.createObject("Floor");
            // The box is 1 high and centred at -0.5, so its top face lies at y 0. The capsule of
            // height 2 centred at y 1 therefore starts with its foot on the floor.
            floor.transform().setPosition({0, -0.5f, 0});
            floor.addComponent<engine::BoxCollider>().size = {200, 1, 200};
            floor.setLayer(3);
            Object& player = w.createObject("Player");
            player.transform().setPosition({0, 1, 0});
            player.setLayer(2);
            auto& capsule = player.addComponent<engine::CapsuleCollider>();
            capsule.height = 2;
            auto& rb = player.addComponent<engine::Rigidbody>();
            rb.neverSleep = true;
            pm = &player.addComponent<PlayerMovementAdvanced>();
            // This mask has to name the floor's layer, 3. The player sits on layer 2, so its own
            // collider is outside the mask and cannot count as ground.
            pm->whatIsGround = 1u << 3;
            pm->orientation = player;
            slide = &player.addComponent<Sliding>();
            slide->orientation = player;
            slide->playerObj = player;
            body = &player;
        });
        world.loadSceneNow("walk");
        // Half a second of settling gives the physics and the ground check time to agree before a
        // test reads grounded or a resting height.
        run(0.5f);
    }
    void run(float seconds) {
        // The cast drops a part frame: 0.5 s is 30 frames, while 0.01 s would run none at all.
        for (int i = 0; i < int(seconds * 60); ++i) world.frame(kFrame);
    }
    void key(const char* name, bool down) { world.input().keyEvent(name, down); }
};

TEST_F(Walker, JumpsOnceUntilItLandsAndTheCooldownEnds) {
    ASSERT_TRUE(pm->grounded);
    EXPECT_EQ(pm->state, PlayerMovementAdvanced::MovementState::walking);
    float ground = body->transform().position().y;
    key("Space", true);
    world.frame(kFrame);
    EXPECT_FALSE(pm->readyToJump);
    // Keeps the peak and not the last height, so the check below holds even if the player is
    // already falling when the 30 frames are over.
    float top = ground;
    for (int i = 0; i < 30; ++i) {
        world.frame(kFrame);
        top = std::max(top, body->transform().position().y);
    }
    EXPECT_GT(top, ground + 1.0f) << "rose off the floor";
    EXPECT_EQ(pm->state, PlayerMovementAdvanced::MovementState::air);
    // Let go before the wait, so that the landing checks see a player with no jump being asked
    // for.
    key("Space", false);
    run(2);
    EXPECT_TRUE(pm->readyToJump);
    EXPECT_TRUE(pm->grounded);
    EXPECT_NEAR(body->transform().position().y, ground, 0.1f);
}

TEST_F(Walker, SlidesTheWayItIsSteeredLowUntilTheSlideTimeRunsOut) {
    key("W", true);
    run(0.5f);
    // Measured after the walk, so the distance checked further down belongs to the slide alone.
    // That slide lasts 1 + 18 frames, so gaining over 1 unit means an average above about 3.2
    // units a second.
    float z = body->transform().position().z;
    EXPECT_GT(z, 0.5f) << "walks forward";
    key("Left Ctrl", true);
    world.frame(kFrame);
    EXPECT_TRUE(pm->sliding);
    EXPECT_FLOAT_EQ(body->transform().localScale().y, slide->slideYScale);
    run(0.3f);
    EXPECT_EQ(pm->state, PlayerMovementAdvanced::MovementState::sliding);
    EXPECT_GT(body->transform().position().z, z + 1.0f) << "the slide carries on forward";
    EXPECT_GT(pm->rb->velocity().z, 0.0f);
    // The 19 frames already spent sliding come on top of this full slide time, so the limit is
    // passed whatever maxSlideTime is set to, even with the part frame dropped by run.
    run(slide->maxSlideTime);
    EXPECT_FALSE(pm->sliding) << "the slide time ran out while the key is still held";
    EXPECT_FLOAT_EQ(body->transform().localScale().y, 1.0f);
    key("Left Ctrl", false);
    key("W", false);
}

TEST_F(Walker, AReleasedSlideKeyEndsTheSlide) {
    key("D", true);
    run(0.2f);
    key("Left Ctrl", true);
    world.frame(kFrame);
    // Without a slide under way here, the check after the release would pass for a slide that had
    // never begun.
    ASSERT_TRUE(pm->sliding);
    key("Left Ctrl", false);
    world.frame(kFrame);
    EXPECT_FALSE(pm->sliding);
    EXPECT_GT(body->transform().position().x, 0.0f);
}

TEST(PlaneDetails, ShowsItsMarksFromTheStoredKey) {
    struct Case {
        const char* name;
        bool isDefault;
        int stored;            ///< the item's key before the scene, -1 for none
        const char* selected;  ///< "lastSelected" before the scene, null for none
        // Expected activeSelf of the three child objects after the first frame.
        bool lock, unlock, mark;
    };
    const Case cases[] = {
        {"a default item is unlocked and selected", true, -1, nullptr, false, false, true},
        {"a default item beside another selection", true, -1, "other", false, true, false},
        {"a locked item stays locked", false, -1, nullptr, true, false, false},
        {"an unlocked item chosen before", false, 1, "item's \"id\"; --", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir;
        const std::string id = "item's \"id\"; --";  // any text from the scene is only ever a key
        {
            World world;
            engine::PreferencesService::install(world,
                                                engine::Preferences::open(dir.path() / "prefs.db").value());
            engine::Preferences& store = engine::preferences(world);
            // A stored value of -1 leaves the key out of the store altogether, which is a
            // different start from a stored 0.
            if (c.stored >= 0) store.setInt(id, c.stored);
            if (c.selected) store.setString(prefs::LastSelected, c.selected);
            Object *lock = nullptr, *unlock = nullptr, *mark = nullptr;
            world.registerScene("list", [&](World& w) {
                Object& item = w.createObject("Item");
                lock = &w.createObject("Lock", &item);
                unlock = &w.createObject("Unlock", &item);
                mark = &w.createObject("Selected", &item);
                // The lock starts shown and the other two hidden. The locked case expects exactly
                // this state back, so it checks that nothing was switched.
                unlock->setActive(false);
                mark->setActive(false);
                auto& d = item.addComponent<planeDetails>();
                d._default = c.isDefault;
                d.id = id;
                d._lock = *lock;
                d._unlock = *unlock;
                d._selected = *mark;
            });
            world.loadSceneNow("list");
            world.frame(kFrame);
            EXPECT_EQ(lock->activeSelf(), c.lock);
            EXPECT_EQ(unlock->activeSelf(), c.unlock);
            EXPECT_EQ(mark->activeSelf(), c.mark);
        }
        // The first world ended with the block above, so this one can know the values only from
        // the preferences file.
        World again;
        engine::PreferencesService::install(again,
                                            engine::Preferences::open(dir.path() / "prefs.db").value());
        if (c.isDefault) {
            EXPECT_EQ(engine::preferences(again).getInt(id), 1) << "kept in the store under the exact key";
            // With no earlier selection the default item stores its own id. With "other" already
            // stored, that selection must survive.
            EXPECT_EQ(engine::preferences(again).getString(prefs::LastSelected),
                      c.selected ? c.selected : id);
        }
    }
}

/// Signed volume of a closed mesh by the divergence theorem, outward as this space winds faces.
float volumeOf(const engine::render::MeshData& mesh, const glm::mat4& toWorld) {
    float v = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec3 a = glm::vec3(toWorld * glm::vec4(mesh.positions[mesh.indices[i]], 1));
        glm::vec3 b = glm::vec3(toWorld * glm::vec4(mesh.positions[mesh.indices[i + 1]], 1));
        glm::vec3 c = glm::vec3(toWorld * glm::vec4(mesh.positions[mesh.indices[i + 2]], 1));
        // A triangle and the origin span a tetrahedron whose signed volume is a sixth of this
        // triple product. With a = (1,0,0), b = (0,0,1) and c = (0,1,0), cross(c, b) is (1,0,0)
        // and the term is +1/6. Swapping b and c turns the sign, so a piece wound inside out shows
        // up as negative.
        v += glm::dot(a, glm::cross(c, b)) / 6;  // outward normal is cross(c - a, b - a)
    }
    return v;
}

TEST(MeshDestroy, CutsIntoClosedPiecesThatFillTheOriginal) {
    for (int cascades : {1, 2}) {
        SCOPED_TRACE(cascades);
        World world;
        // A fixed seed for each cascade count, 8 and 9, makes the run repeatable.
        world.random().seed(uint64_t(7 + cascades));
        Object& block = world.createObject("Block");
        block.transform().setPosition({1, 2, 3});
        block.transform().setLocalScale({2, 1, 1});
        auto& drawn = block.addComponent<engine::render::MeshRenderer>();
        drawn.mesh = std::make_shared<engine::render::MeshData>(engine::render::primitives::cube());
        ASSERT_NEAR(volumeOf(*drawn.mesh, glm::mat4(1)), 1.0f, 1e-4f) << "the fixture's winding";
        auto& cutter = block.addComponent<MeshDestroy>();
        cutter.CutCascades = cascades;
        world.input().pointerDown({500, 900});
        world.frame(kFrame);
        world.input().pointerUp({500, 900});
        world.frame(kFrame);
        std::vector<MeshDestroy*> pieces = world.findObjectsOfType<MeshDestroy>();
        EXPECT_GE(pieces.size(), 2u);
        // One cut makes at most two pieces of one, so the limit is 2 for one cascade and 4 for
        // two. Together with the lower bound, a single cascade must give exactly two.
        EXPECT_LE(pieces.size(), size_t(1) << cascades);
        float total = 0;
        for (MeshDestroy* p : pieces) {
            auto* r = p->getComponent<engine::render::MeshRenderer>();
            ASSERT_TRUE(r && r->mesh);
            EXPECT_EQ(p->CutCascades, cascades);
            EXPECT_NE(p->getComponent<engine::Rigidbody>(), nullptr);
            // The identity matrix measures the mesh in its own space, where the cube has volume 1.
            // Through the block's scale of 2 along x the sum would be 2.
            float v = volumeOf(*r->mesh, glm::mat4(1));
            EXPECT_GT(v, 0.0f) << "each piece is closed and faces out";
            total += v;
        }
        // This also shows that the uncut block is no longer among the objects found, since it
        // would add another 1 to the total.
        EXPECT_NEAR(total, 1.0f, 1e-3f) << "the pieces together fill the cube";
    }
}

TEST(Explosion, BurstsIntoACubeOfSmallBodies) {
    World world;
    Object& crate = world.createObject("Crate");
    crate.transform().setPosition({0, 3, 0});
    auto& e = crate.addComponent<Explosion>();
    e.cubesInRow = 3;
    world.frame(kFrame);
    EXPECT_FALSE(crate.activeSelf());
    // Half the width of the row: 3 cubes of side 0.2 are 0.6 wide, which puts the pivot at 0.3.
    EXPECT_FLOAT_EQ(e.cubesPivotDistance, 0.3f);
    std::vector<engine::Rigidbody*> cubes = world.findObjectsOfType<engine::Rigidbody>();
    ASSERT_EQ(cubes.size(), 27u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (auto* rb : cubes) {
        EXPECT_FLOAT_EQ(rb->mass, 0.2f);
        EXPECT_FLOAT_EQ(rb->transform().localScale().x, 0.2f);
        lo = glm::min(lo, rb->transform().position());
        hi = glm::max(hi, rb->transform().position());
    }
    // Positions run from the crate's centre minus the pivot distance in steps of 0.2. The lowest x
    // is 0 - 0.3, and the highest y is 3 - 0.3 + 2 * 0.2 = 3.1.
    EXPECT_NEAR(lo.x, -0.3f, 1e-4f);
    EXPECT_NEAR(hi.y, 3.1f, 1e-4f);
    for (int i = 0; i < 10; ++i) world.frame(kFrame);
    float spread = 0;
    for (auto* rb : cubes)
        spread = std::max(spread, glm::length(glm::vec2(rb->position().x, rb->position().z)));
    EXPECT_GT(spread, 0.5f) << "the burst throws the cubes apart";
}

}  // namespace
}  // namespace game
