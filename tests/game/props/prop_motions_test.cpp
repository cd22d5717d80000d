// The props' motions over time, one table; then the colour cycle, the generators, the pool and the
// mesh splitter.

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <set>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/render/primitives.h"
#include "game/props/clamps.h"
#include "game/props/generators.h"
#include "game/props/material_effects.h"
#include "game/props/prop_utilities.h"
#include "game/props/spinners.h"
#include "game/props/travellers.h"

namespace game {
namespace {

using engine::Object;
using engine::World;

// Steps props through time in worlds of their own and checks the state they reach. A table pairs a
// builder with a check for the moving props: the loop loads the built object as a scene, runs the
// given number of frames and hands the object to the check. The colour cycle, generators, pool,
// mesh splitter and ground check have separate tests, since they are judged by their copies, calls
// or a shared flag. The small helpers set up objects that several cases need, with positions given
// in world space even under a parent.
Object& at(World& w, const char* name, glm::vec3 p, Object* parent = nullptr) {
    Object& o = w.createObject(name, parent);
    o.transform().setPosition(p);
    return o;
}

// The cases pass the four switches as 1 or 0, in the order x, y, cutter, driller. Switches that
// are on together add their turns, so x and y cancel each other while x and driller double the
// angle.
Object& spinner(World& w, float speed, bool x, bool y, bool cutter, bool driller) {
    Object& o = at(w, "Spinner", {0, 0, 0});
    auto& r = o.addComponent<Rotate>();
    r.rotationSpeed = speed;
    r.x = x;
    r.y = y;
    r.IsCutter = cutter;
    r.IsIsDriller = driller;
    return o;
}

Object& stripes(World& w) {
    Object& o = at(w, "Stripes", {0, 0, 0});
    // The right side of an assignment is evaluated first, so the renderer is already on the object
    // when the scrolling component is added.
    o.addComponent<MaterialScrolling>().material = o.addComponent<engine::render::MeshRenderer>();
    return o;
}

Object& beacon(World& w, glm::vec3 emission) {
    Object& o = at(w, "Beacon", {0, 0, 0});
    o.addComponent<engine::render::MeshRenderer>().material.emission = emission;
    o.addComponent<ShiningEffect>();
    return o;
}

/// A banner that MoveObjectInFrontOfCamera carries along world +x, with a shooting mover at 8 units/s.
Object& banner(World& w, bool moverEnabled) {
    auto& mover = at(w, "Player", {0, 0, 0}).addComponent<ObjectMover>();
    mover.moveSpeed = 8;
    mover.Isshoot = true;
    mover.setEnabled(moverEnabled);
    Object& o = at(w, "Banner", {0, 0, 10});
    // A quarter turn about y points the object's own z axis along world +x, the direction the
    // checks expect it to move in.
    o.transform().setEulerAngles({0, 90, 0});
    o.addComponent<MoveObjectInFrontOfCamera>().objectMover = mover;
    return o;
}

// Packs the two animated values into one vector: x is the texture offset along x, while y, z and w
// are the red, green and blue of the emission.
glm::vec4 materialOf(Object& o) {
    const engine::render::Material& m = o.getComponent<engine::render::MeshRenderer>()->material;
    return {m.textureOffset.x, m.emission};
}

struct Motion {
    const char* name;
    // Frame rate matters to the outcome: the scrolling moves per frame, so the same second gives 6
    // at 60 fps and 3 at 30.
    int fps;
    float seconds;
    /// Builds the prop in the world and returns the object to watch.
    std::function<Object&(World&)> build;
    std::function<void(Object&)> check;
};

TEST(PropMotions, OverTime) {
    const Motion motions[] = {
        {"Rotate x and y cancel about up", 60, 1,
         [](World& w) -> Object& { return spinner(w, 90, 1, 1, 0, 0); },
         [](Object& o) { EXPECT_NEAR(glm::angle(o.transform().rotation()), 0.0f, 1e-4f); }},
        {"Rotate cutter turns about its z", 60, 1,
         [](World& w) -> Object& { return spinner(w, 45, 0, 0, 1, 0); },
         [](Object& o) {
             // 45 degrees per second for one second. A frame turns 0.75 degrees, so the tolerance
             // of 1 allows for one frame more or less.
             EXPECT_NEAR(o.transform().eulerAngles().z, 45.0f, 1.0f);
             EXPECT_NEAR(o.transform().eulerAngles().y, 0.0f, 1e-3f);
         }},
        {"Rotate x and driller add up about up", 60, 1,
         [](World& w) -> Object& { return spinner(w, 30, 1, 0, 0, 1); },
         [](Object& o) { EXPECT_NEAR(o.transform().eulerAngles().y, 60.0f, 1.0f); }},
        {"MaterialScrolling at 60 fps", 60, 1, stripes,
         [](Object& o) { EXPECT_NEAR(materialOf(o).x, 6.0f, 0.15f); }},
        {"MaterialScrolling at 30 fps scrolls half as far", 30, 1, stripes,
         [](Object& o) { EXPECT_NEAR(materialOf(o).x, 3.0f, 0.15f); }},
        {"ShiningEffect at the top of its glow", 60, 1,
         [](World& w) -> Object& {
             // Unequal channels show that the glow scales the colour as a whole: red reaches 1.0
             // while green reaches 0.5.
             return beacon(w, {1, 0.5f, 0});
         },
         [](Object& o) {
             EXPECT_NEAR(materialOf(o).y, 1.0f, 0.05f);
             EXPECT_NEAR(materialOf(o).z, 0.5f, 0.03f);
         }},
        {"ShiningEffect dark again after a whole glow", 60, 2,
         [](World& w) -> Object& {
             // A glow takes two seconds up and down, so this run ends near black where the one
             // above ended at the peak.
             return beacon(w, {1, 1, 1});
         },
         [](Object& o) { EXPECT_LT(materialOf(o).y, 0.05f); }},
        {"WaypointFollower with one point stays on it", 60, 2,
         [](World& w) -> Object& {
             Object& o = at(w, "Balloon", {5, 5, 5});
             // The start is about 5.4 units away, a little over a second at 5 units per second, so
             // 2 s leave time to arrive and to show that it stays.
             o.addComponent<WaypointFollower>().waypoints = {at(w, "A", {1, 2, 3})};
             return o;
         },
         [](Object& o) {
             EXPECT_NEAR(glm::distance(o.transform().position(), {1, 2, 3}), 0.0f, 1e-4f);
         }},
        {"WaypointFollower with two shuttles back", 60, 3,
         [](World& w) -> Object& {
             Object& o = at(w, "Balloon", {0, 0, 0});
             auto& f = o.addComponent<WaypointFollower>();
             f.waypoints = {at(w, "A", {0, 0, 0}), at(w, "B", {10, 0, 0})};
             return o;  // 10 out in 2 s, then 5 back in the third
         },
         [](Object& o) { EXPECT_NEAR(o.transform().position().x, 5.0f, 0.3f); }},
        {"CurvedRampMovement loops its points", 60, 3,
         [](World& w) -> Object& {
             Object& o = at(w, "Cart", {0, 0, 0});
             auto& c = o.addComponent<CurvedRampMovement>();
             c.rampCenterPoints = {at(w, "A", {5, 0, 0}), at(w, "B", {5, 0, 5}), at(w, "C", {0, 0, 0})};
             return o;  // 5 + 5 + 7.07 units round the loop is 3.4 s: at 3 s it is on the last leg
         },
         [](Object& o) {
             glm::vec3 p = o.transform().position();
             // The last leg runs from (5, 0, 5) to (0, 0, 0), where x equals z. 15 units in 3 s
             // leave 5 of them for this leg, which puts the cart near 1.5 on both axes.
             EXPECT_NEAR(p.x, p.z, 0.05f);
             EXPECT_LT(p.x, 5.0f);
             EXPECT_EQ(o.getComponent<CurvedRampMovement>()->currentRampIndex, 2);
         }},
        {"FollowPath ends on its last point", 60, 2.5f,
         [](World& w) -> Object& {
             Object& o = at(w, "Kite", {0, 0, 0});
             auto& f = o.addComponent<FollowPath>();
             f.duration = 1;
             // The run of 2.5 s goes on after the path has ended, so a kite that started over
             // would be caught away from B.
             f.pathPoints = {at(w, "A", {4, 0, 0}), at(w, "B", {4, 4, 0})};
             return o;
         },
         [](Object& o) {
             EXPECT_NEAR(glm::distance(o.transform().position(), {4, 4, 0}), 0.0f, 1e-3f);
             EXPECT_TRUE(o.getComponent<FollowPath>()->completed);
         }},
        {"FollowPath with one point stays put", 60, 2,
         [](World& w) -> Object& {
             Object& o = at(w, "Kite", {1, 1, 1});
             // A single point makes no path: the object is not drawn to it, and the path does not
             // count as completed either.
             o.addComponent<FollowPath>().pathPoints = {at(w, "A", {4, 0, 0})};
             return o;
         },
         [](Object& o) {
             EXPECT_NEAR(glm::distance(o.transform().position(), {1, 1, 1}), 0.0f, 1e-5f);
             EXPECT_FALSE(o.getComponent<FollowPath>()->completed);
         }},
        {"FollowPlayer eases to the player at a fixed x", 60, 10,
         [](World& w) -> Object& {
             Object& o = at(w, "Gull", {9, 9, 9});
             auto& f = o.addComponent<FollowPlayer>();
             f.player = at(w, "Player", {3, -8, 40});
             // Added to the player's position on y and z alone: -8 + 4 = -4 and 40 + 2 = 42. On x
             // the offset is the place itself, so the player's 3 does not count.
             f.offset = {-6, 4, 2};
             return o;
         },
         [](Object& o) {
             glm::vec3 p = o.transform().position();
             EXPECT_NEAR(p.x, -6.0f, 0.2f);
             EXPECT_NEAR(p.y, -4.0f, 0.2f);
             EXPECT_NEAR(p.z, 42.0f, 0.5f);
         }},
        {"FreezeYPosition holds its height", 60, 1,
         [](World& w) -> Object& {
             Object& o = at(w, "Buoy", {0, 2, 0});
             o.addComponent<WaypointFollower>().waypoints = {at(w, "A", {0, 2, 0}), at(w, "B", {3, 9, 0})};
             o.addComponent<FreezeYPosition>();  // after the follower: the height it leaves is put back
             return o;
         },
         [](Object& o) {
             // Left to the follower alone, 5 units along the 7.6 unit leg to B would lift it from
             // 2 to about 6.6 in the second.
             EXPECT_FLOAT_EQ(o.transform().position().y, 2.0f);
             EXPECT_GT(o.transform().position().x, 1.0f);
         }},
        {"setlocalpos keeps its local y at 0", 60, 0.5f,
         [](World& w) -> Object& {
             Object& parent = at(w, "Rail", {0, 5, 0});
             Object& o = at(w, "Bead", {2, 9, 1}, &parent);
             // The same place in the rail's terms: world y 9 less the rail's 5 is 4, a height the
             // component has to bring to 0.
             o.transform().setLocalPosition({2, 4, 1});
             o.addComponent<setlocalpos>();
             return o;
         },
         [](Object& o) {
             EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0.0f);
             EXPECT_FLOAT_EQ(o.transform().localPosition().x, 2.0f);
         }},
        {"ScaleDependentCollider pulls its children into the box", 60, 0.1f,
         [](World& w) -> Object& {
             Object& o = at(w, "Pen", {0, 0, 0});
             auto& box = o.addComponent<engine::BoxCollider>();
             // Half sizes of 2, 1 and 2 bound the children: (5, 0.5, -9) is cut to (2, 0.5, -2),
             // each axis for itself, and a child already inside stays put.
             box.size = {4, 2, 4};
             o.addComponent<ScaleDependentCollider>().parentCollider = box;
             at(w, "Out", {5, 0.5f, -9}, &o);
             at(w, "In", {1, 0, 1}, &o);
             return o;
         },
         [](Object& o) {
             EXPECT_EQ(o.child(0)->transform().position(), glm::vec3(2, 0.5f, -2));
             EXPECT_EQ(o.child(1)->transform().position(), glm::vec3(1, 0, 1));
         }},
        {"TargetLineRenderer joins itself to its target as the texture creeps", 60, 2,
         [](World& w) -> Object& {
             Object& o = at(w, "Rope", {0, 1, 0});
             o.addComponent<engine::render::LineRenderer>();
             auto& line = o.addComponent<TargetLineRenderer>();
             line.target = at(w, "Anchor", {3, 0, 4});
             // 0.25 per second over 2 s gives the offset of 0.5 in the check.
             line.offsetXSpeed = 0.25f;
             return o;
         },
         [](Object& o) {
             auto* line = o.getComponent<engine::render::LineRenderer>();
             ASSERT_EQ(line->points.size(), 2u);
             EXPECT_EQ(line->points[1], glm::vec3(3, 0, 4));
             EXPECT_NEAR(line->textureOffset.x, 0.5f, 0.02f);
         }},
        {"KeepObjectOnGround sets its body on the ground below", 60, 0.5f,
         [](World& w) -> Object& {
             Object& ground = at(w, "Ground", {0, -0.5f, 0});
             ground.addComponent<engine::BoxCollider>().size = {10, 1, 10};
             // The layer and the mask in the component have to agree: 1u << 4 has the bit for
             // layer 4 set and no other.
             ground.setLayer(4);
             Object& o = at(w, "Crate", {0, 0.6f, 0});
             o.addComponent<engine::SphereCollider>().radius = 0.2f;
             auto& rb = o.addComponent<engine::Rigidbody>();
             // Kinematic, so neither gravity nor contacts move the crate; the height in the check
             // comes from the component: ground top 0 plus the offset of 0.25.
             rb.isKinematic = true;
             auto& keep = o.addComponent<KeepObjectOnGround>();
             keep.groundLayer = 1u << 4;
             keep.offsetFromGround = 0.25f;
             return o;
         },
         [](Object& o) { EXPECT_NEAR(o.transform().position().y, 0.25f, 0.01f); }},
        {"MoveObjectInFrontOfCamera keeps pace with a shooting mover", 50, 1,
         [](World& w) -> Object& { return banner(w, true); },
         [](Object& o) {
             // 8 units per second for one second; the tolerance is just over the 0.16 units of a
             // single frame at 50 fps.
             EXPECT_NEAR(o.transform().position().x, 8.0f, 0.2f);
             EXPECT_NEAR(o.transform().position().z, 10.0f, 1e-3f);
         }},
        {"MoveObjectInFrontOfCamera holds while the mover is off", 50, 1,
         [](World& w) -> Object& { return banner(w, false); },
         [](Object& o) { EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-5f); }},
    };
    for (const Motion& m : motions) {
        SCOPED_TRACE(m.name);
        World world;
        Object* watched = nullptr;
        world.registerScene("prop", [&](World& w) { watched = &m.build(w); });
        world.loadSceneNow("prop");
        // Adding 0.5 rounds to the nearest frame, so 0.1 s at 60 fps is 6 frames even if the
        // product falls just short of 6.
        for (int i = 0; i < int(m.seconds * float(m.fps) + 0.5f); ++i) world.frame(1.0f / float(m.fps));
        // The object belongs to the world of this pass, so the check has to come before the pass
        // ends.
        m.check(*watched);
    }
}

/// Four lamps and a ColorEffectChange over them, with the colours given.
struct Lamps {
    World world;
    ColorEffectChange* effect = nullptr;
    std::vector<engine::render::MeshRenderer*> lamps;
    Lamps(std::vector<glm::vec4> colors, int lampCount = 4) {
        world.registerScene("lamps", [&](World& w) {
            Object& o = w.createObject("Lamps");
            effect = &o.addComponent<ColorEffectChange>();
            effect->colors = colors;
            for (int i = 0; i < lampCount; ++i) {
                auto& r = w.createObject("Lamp", &o).addComponent<engine::render::MeshRenderer>();
                // Starts colourless, so a lamp that the effect has not touched can be told from a
                // coloured one.
                r.material.color = glm::vec4(0);
                lamps.push_back(&r);
                effect->Mat.push_back(r);
            }
        });
        world.loadSceneNow("lamps");
    }
};

TEST(ColorEffectChange, NeighboursNeverShareAColourAndTheCycleAlwaysEnds) {
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    {
        Lamps two({red, blue});
        for (int call = 0; call < 5; ++call) {
            two.world.frame(0.3f);
            std::vector<glm::vec4> seen;
            for (auto* l : two.lamps) seen.push_back(l->material.color);
            // Two colours leave a single way out: a row that ends in red has to be followed by one
            // that starts with blue, so the pattern repeats.
            EXPECT_EQ(seen, (std::vector<glm::vec4>{blue, red, blue, red})) << "call " << call;
        }
    }
    {
        Lamps three({red, blue, green});
        // Matches none of the colours, so the first round has nothing to clash with.
        glm::vec4 lastOfPrevious{-1};
        three.world.frame(0.3f);
        for (int call = 0; call < 20; ++call) {
            three.effect->ChangeMaterials();
            for (size_t i = 1; i < 4; ++i)
                EXPECT_NE(three.lamps[i]->material.color, three.lamps[i - 1]->material.color);
            EXPECT_NE(three.lamps[0]->material.color, lastOfPrevious);
            lastOfPrevious = three.lamps[3]->material.color;
        }
    }
    {
        // With a single colour neighbours cannot differ; the search has to end all the same and
        // colour the lamps.
        Lamps one({green});
        one.world.frame(0.3f);
        for (auto* l : one.lamps) EXPECT_EQ(l->material.color, green);
    }
    {
        Lamps none({});
        none.world.frame(0.3f);
        for (auto* l : none.lamps) EXPECT_EQ(l->material.color, glm::vec4(0));
    }
    {
        Lamps few({red, blue}, 2);
        few.world.frame(0.3f);
        EXPECT_EQ(few.lamps[0]->material.color, blue);
        EXPECT_EQ(few.lamps[1]->material.color, red);
    }
}

TEST(Generators, PlaceTheirCopiesOnce) {
    World world;
    NumberCircleGenerator* circle = nullptr;
    SpiralGenerator* spiral = nullptr;
    Object* sparrowTemplate = nullptr;
    world.registerScene("generators", [&](World& w) {
        Object& dot = w.createObject("Dot");
        dot.setActive(false);
        Object& c = at(w, "Circle", {0, 0, 0});
        circle = &c.addComponent<NumberCircleGenerator>();
        circle->objectToCopy = dot;
        circle->numberOfArms = 4;  // radii 2, 0, -2, 0
        circle->copiesPerArm = 6;
        Object& bird = w.createObject("Bird");
        bird.setActive(false);
        sparrowTemplate = &bird;
        auto& flock = at(w, "Flock", {0, 0, 0}).addComponent<SparrowShapeSpawn>();
        flock.objectPrefab = bird;
        flock.spawnCount = 4;
        spiral = &at(w, "Spiral", {0, 0, 0}).addComponent<SpiralGenerator>();
        spiral->objectToClone = dot;
        spiral->numCopies = 20;
    });
    world.loadSceneNow("generators");
    world.frame(1 / 60.0f);
    // A second frame would raise the counts below if a generator placed its copies again.
    world.frame(1 / 60.0f);
    ASSERT_EQ(circle->object().childCount(), 24u);
    EXPECT_NEAR(glm::length(circle->object().child(0)->transform().position()), 2.0f, 1e-4f);
    // Copies are stored arm by arm, six to an arm, so child 6 is the first on the second arm,
    // whose radius is 0.
    EXPECT_NEAR(glm::length(circle->object().child(6)->transform().position()), 0.0f, 1e-4f);
    EXPECT_TRUE(circle->object().child(0)->activeSelf());
    EXPECT_EQ(spiral->object().childCount(), 20u);
    EXPECT_NEAR(glm::length(spiral->object().child(19)->transform().position()), 1.9f, 1e-4f);
    std::vector<glm::vec3> birds;
    // The copies are roots that share the template's name, so the template is told apart by its
    // address.
    for (Object* root : world.roots())
        if (root->name() == "Bird" && root != sparrowTemplate) birds.push_back(root->transform().position());
    ASSERT_EQ(birds.size(), 4u);
    // With four birds the second stands a quarter turn from the first, on a circle of radius 5
    // that begins at the top.
    EXPECT_NEAR(glm::distance(birds[0], {0, 5, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(birds[1], {5, 0, 0}), 0.0f, 1e-4f);
}

TEST(ObjectPoolManager, HandsOutHiddenCopiesAndGrowsWhenAllAreOut) {
    World world;
    ObjectPoolManager* pool = nullptr;
    world.registerScene("pool", [&](World& w) {
        Object& coin = w.createObject("Coin");
        pool = &w.createObject("Pool").addComponent<ObjectPoolManager>();
        pool->prefabToPool = coin;
        pool->poolSize = 2;
    });
    world.loadSceneNow("pool");
    world.frame(1 / 60.0f);
    EXPECT_EQ(ObjectPoolManager::Instance.get(), pool);
    ASSERT_EQ(pool->objectPool.size(), 2u);
    Object* first = pool->GetPooledObject();
    EXPECT_EQ(pool->GetPooledObject(), first) << "not activated: handed out again";
    first->setActive(true);
    Object* second = pool->GetPooledObject();
    EXPECT_NE(second, first);
    second->setActive(true);
    // With both copies out the pool makes a third and keeps it in its list; this one is already
    // active when handed over.
    Object* extra = pool->GetPooledObject();
    EXPECT_EQ(pool->objectPool.size(), 3u);
    EXPECT_TRUE(extra->activeInHierarchy());
    // A returned copy is free again, so it is handed out in place of a fourth one.
    pool->ReturnPooledObject(*first);
    EXPECT_EQ(pool->GetPooledObject(), first);
}

TEST(MeshBreaker, MakesOneObjectPerTriangle) {
    World world;
    Object& box = world.createObject("Box");
    auto& drawn = box.addComponent<engine::render::MeshRenderer>();
    drawn.mesh = std::make_shared<engine::render::MeshData>(engine::render::primitives::cube());
    drawn.material.color = {1, 0, 0, 1};
    ASSERT_EQ(drawn.mesh->triangleCount(), 12u);
    box.addComponent<MeshBreaker>().Breaker();
    std::set<std::string> names;
    for (Object* root : world.roots())
        if (auto* r = root->getComponent<engine::render::MeshRenderer>(); r && root != &box) {
            names.insert(root->name());
            EXPECT_EQ(r->mesh->triangleCount(), 1u);
            EXPECT_EQ(r->material.color, drawn.material.color);
        }
    std::set<std::string> expected;
    // A piece is named after the position of its first index: 12 triangles have 36 indices, so the
    // names run 0, 3, 6 up to 33.
    for (int k = 0; k < 36; k += 3) expected.insert("MeshPiece" + std::to_string(k));
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(drawn.enabled());

    Object& bare = world.createObject("Bare");
    // Counted after Bare exists, so a difference could come only from pieces; without a mesh to
    // split there are none.
    size_t before = world.roots().size();
    bare.addComponent<MeshBreaker>().Breaker();
    EXPECT_EQ(world.roots().size(), before);
}

struct GroundCase {
    const char* what;
    float leftX, rightX;  ///< the probes, 0.05 above y = 0; the ground spans x from -5 to 5
    int groundLayer;      ///< the ground's layer (the check looks on layer 4)
    // Length of the rays: from 0.05 above the ground, 0.1 reaches it and 0.02 does not.
    float distance;
    bool grounded;
};

TEST(GroundCheck, GroundedOnlyWhileBothRaysFindTheGroundLayerWithinReach) {
    const GroundCase cases[] = {
        {"both probes over the ground", -1, 1, 4, 0.1f, true},
        {"the first probe over the edge", -6, 1, 4, 0.1f, false},
        {"the second probe over the edge", -1, 6, 4, 0.1f, false},
        {"the ground on another layer", -1, 1, 2, 0.1f, false},
        {"the ground out of reach", -1, 1, 4, 0.02f, false},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static and outlives a world, so it starts out wrong: a check that writes
        // nothing cannot pass by accident.
        GroundCheck::isGrounded = !c.grounded;
        World world;
        world.registerScene("ground", [&](World& w) {
            Object& ground = at(w, "Ground", {0, -0.5f, 0});
            ground.addComponent<engine::BoxCollider>().size = {10, 1, 10};
            ground.setLayer(c.groundLayer);
            auto& check = at(w, "Walker", {0, 1, 0}).addComponent<GroundCheck>();
            check.groundLayer = 1u << 4;
            check.groundCheckDistance = c.distance;
            check.rayobj1 = at(w, "Heel", {c.leftX, 0.05f, 0});
            check.rayobj2 = at(w, "Toe", {c.rightX, 0.05f, 0});
        });
        world.loadSceneNow("ground");
        for (int i = 0; i < 3; ++i) world.frame(1 / 60.0f);
        EXPECT_EQ(GroundCheck::isGrounded, c.grounded);
    }
    {
        SCOPED_TRACE("a check without its probes leaves the last answer");
        World world;
        world.registerScene("ground", [](World& w) {
            at(w, "Walker", {0, 1, 0}).addComponent<GroundCheck>();
        });
        world.loadSceneNow("ground");
        // Both values are tried, as one alone could match what the check happened to write.
        for (bool last : {true, false}) {
            GroundCheck::isGrounded = last;
            world.frame(1 / 60.0f);
            EXPECT_EQ(GroundCheck::isGrounded, last);
        }
    }
}

}  // namespace
}  // namespace game
