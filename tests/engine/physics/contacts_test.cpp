// Contacts as components hear them: one table of small scenes, each run on a world, checking what
// both sides heard.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

// One row of the table: a scene to build, how long to run it, an optional change half way, and
// what A must have heard by the end.
struct ContactCase {
    const char* name;
    std::function<void(PhysicsWorld&)> build;   ///< makes "A" and "B", both with recorders
    int frames;                                 ///< frames before `action`
    std::function<void(PhysicsWorld&)> action;  ///< optional, then `frames` more frames
    Lines heardByA;                             ///< B hears the same about A
    bool bHearsSame = true;
};

// Looks among hidden objects too, since some rows hide one. The result is dereferenced unchecked,
// so the name must exist.
Object& find(PhysicsWorld& w, const char* name) { return *w.world.findIncludingInactive(name); }

// A dynamic sphere that falls through a static trigger slab.
void fallThroughTrigger(PhysicsWorld& w) {
    // The slab spans y = -0.5 to 0.5, so the sphere enters with its centre at 0.75 and leaves at
    // -0.75.
    Object& a = w.object("A", {0, 3, 0});
    w.sphere(a, 0.25f);
    w.body(a, false);
    w.record(a);
    Object& b = w.object("B", {0, 0, 0});
    w.box(b, {4, 1, 4}, true);
    w.record(b);
}

// A kinematic trigger box resting inside a static solid box: they touch from the first step.
void restingOverlap(PhysicsWorld& w) {
    // A spans y = 0 to 1 and B reaches up to 0.5, so they overlap by half a unit. A is kinematic
    // and stays there without falling.
    Object& a = w.object("A", {0, 0.5f, 0});
    w.box(a, {1, 1, 1}, true);
    w.body(a, true);
    w.record(a);
    Object& b = w.object("B", {0, 0, 0});
    w.box(b, {2, 1, 2});
    w.record(b);
}

// A kinematic box moved at 15 units/s along x (movePosition or transform writes) from x = -3.
void movedKinematic(PhysicsWorld& w, bool trigger, bool writeTransform) {
    // The boxes overlap while A's centre is within 0.35 of B's. At 15 units/s a step of 0.02 s
    // covers 0.3, so A cannot jump the 0.7 wide stretch and is inside for at least two steps,
    // enough for an enter and a stay.
    Object& a = w.object("A", {-3, 0, 0});
    w.box(a, {0.5f, 0.5f, 0.5f});
    w.body(a, true);
    auto& m = a.addComponent<Mover>();
    m.velocity = {15, 0, 0};
    m.writeTransform = writeTransform;
    w.record(a);
    Object& b = w.object("B", {0, 0, 0});
    w.box(b, {0.2f, 2, 2}, trigger);
    w.record(b);
}

// The starred line stands for a whole run of stays, so the same list serves rows of different
// length. Both lists must be defined before kCases, which copies them when it is initialised.
const Lines kPass = {"trigger-enter B", "trigger-stay B*", "trigger-exit B"};
const Lines kTouching = {"trigger-enter B", "trigger-stay B*"};

// Columns follow ContactCase. A null action means the scene runs once, for the given frames;
// otherwise it runs that long again after the action.
const ContactCase kCases[] = {
    {"dynamic falls through a static trigger", fallThroughTrigger, 90, nullptr, kPass},
    {"dynamic lands on static ground",
     [](PhysicsWorld& w) {
         // The ground's top is at y = 0, so the sphere comes to rest with its centre at 0.5 and no
         // exit follows.
         Object& a = w.object("A", {0, 2, 0});
         w.sphere(a, 0.5f);
         w.body(a, false);
         w.record(a);
         Object& b = w.object("B", {0, -0.5f, 0});
         w.box(b, {10, 1, 10});
         w.record(b);
     },
     90,
     nullptr,
     {"collision-enter B", "collision-stay B*"}},
    {"dynamic moved forward by transform writes still falls and lands on static ground",
     [](PhysicsWorld& w) {
         Object& a = w.object("A", {0, 2, 0});
         w.box(a, {1, 1, 1});
         w.body(a, false).constraints = FreezeRotation;
         auto& m = a.addComponent<Mover>();
         // Moves along z only, through the transform on each update, so the writes must not cancel
         // the fall that the physics adds along y. The ground is 200 long to stay under it.
         m.velocity = {0, 0, 6};
         m.writeTransform = true;
         w.record(a);
         Object& b = w.object("B", {0, -0.5f, 0});
         w.box(b, {10, 1, 200});
         w.record(b);
     },
     90,
     nullptr,
     {"collision-enter B", "collision-stay B*"}},
    {"a sphere trigger added at run time is met like any other",
     [](PhysicsWorld& w) {
         Object& a = w.object("A", {0, 0, 0});
         w.box(a, {1, 1, 1});
         w.body(a, true, false);
         w.record(a);
         // B has a recorder but no collider at first, so nothing may be heard until the action
         // adds a sphere. Its radius of 4 then reaches A, 3 units away.
         w.record(w.object("B", {3, 0, 0}));
     },
     5, [](PhysicsWorld& w) { w.sphere(find(w, "B"), 4, true); }, kTouching},
    {"destroying a collider component mid-contact ends it",
     [](PhysicsWorld& w) {
         restingOverlap(w);
         w.sphere(find(w, "B"), 4, true);
         // With the box off, the sphere is B's only way to touch A, so destroying that one
         // component must end the contact while B itself lives on.
         find(w, "B").getComponent<BoxCollider>()->setEnabled(false);
     },
     10,
     [](PhysicsWorld& w) { w.world.destroy(*find(w, "B").getComponent<SphereCollider>()); },
     {"trigger-enter B", "trigger-stay B*", "trigger-exit B"}},
    {"two dynamic bodies meet and part",
     [](PhysicsWorld& w) {
         Object& a = w.object("A", {-2, 0, 0});
         w.sphere(a, 0.5f);
         w.body(a, false, false).linearDamping = 0;
         w.record(a);
         Object& b = w.object("B", {2, 0, 0});
         w.sphere(b, 0.5f);
         w.body(b, false, false);
         w.record(b);
         // The centres start 4 apart and close at 8 units/s, so the spheres touch at a distance of
         // 1 after 3 / 8 = 0.375 s. The rest of the 60 frames is for them to part.
         a.getComponent<Rigidbody>()->setVelocity({4, 0, 0});
         b.getComponent<Rigidbody>()->setVelocity({-4, 0, 0});
     },
     60,
     nullptr,
     {"collision-enter B", "collision-stay B*", "collision-exit B"}},
    {"kinematic moved by position through a static trigger",
     [](PhysicsWorld& w) { movedKinematic(w, true, false); }, 40, nullptr, kPass},
    {"kinematic moved by transform writes through a static trigger",
     [](PhysicsWorld& w) { movedKinematic(w, true, true); }, 40, nullptr, kPass},
    {"kinematic moved by position pushes a static wall: a stay every step",
     [](PhysicsWorld& w) { movedKinematic(w, false, false); },
     40,
     nullptr,
     {"collision-enter B", "collision-stay B*"}},
    {"kinematic trigger resting in a static solid", restingOverlap, 10, nullptr, kTouching},
    {"a child's collider moves with its parent's body",
     [](PhysicsWorld& w) {
         Object& parent = w.object("P", {0, 3, 0});
         w.sphere(parent, 0.25f);
         w.body(parent, false);
         // A has a collider but no body of its own: it has to fall with P's body, and the contact
         // still has to be reported to A.
         Object& a = w.world.createObject("A", &parent);
         a.transform().setLocalPosition({0, 0.5f, 0});
         w.box(a, {0.3f, 0.3f, 0.3f}, true);
         w.record(a);
         Object& b = w.object("B", {0, 0, 0});
         w.box(b, {4, 1, 4}, true);
         w.record(b);
     },
     90, nullptr, kPass, false},  // B also hears the parent's own sphere
    {"trigger touches trigger",
     [](PhysicsWorld& w) {
         restingOverlap(w);
         find(w, "B").getComponent<BoxCollider>()->isTrigger = true;
     },
     10, nullptr, kTouching},
    {"layers that do not meet hear nothing",
     [](PhysicsWorld& w) {
         fallThroughTrigger(w);
         // The same fall as in the first row, so silence can only come from the layer rule. It is
         // set before the first frame, while nothing touches yet.
         find(w, "A").setLayer(8);
         find(w, "B").setLayer(11);
         w.physics.setLayerCollision(8, 11, false);
     },
     90,
     nullptr,
     {}},
    {"hiding mid-contact ends it with an exit to both sides",
     restingOverlap,
     10,
     [](PhysicsWorld& w) { find(w, "B").setActive(false); },
     {"trigger-enter B", "trigger-stay B*", "trigger-exit B"}},
    {"disabling the collider mid-contact ends it",
     restingOverlap,
     10,
     [](PhysicsWorld& w) { find(w, "A").getComponent<BoxCollider>()->setEnabled(false); },
     {"trigger-enter B", "trigger-stay B*", "trigger-exit B"}},
    {"destroying mid-contact ends it while both sides exist",
     restingOverlap,
     10,
     [](PhysicsWorld& w) { w.world.destroy(find(w, "B")); },
     {"trigger-enter B", "trigger-stay B*", "trigger-exit B"}},
    {"resizing raises no new enter (negative size is its magnitude)", restingOverlap, 10,
     [](PhysicsWorld& w) {
         // Taken as 3 x 1.5 x 3, the box reaches up to y = 0.75 and still overlaps A. A resize
         // that dropped the contact would show as an exit and a second enter.
         find(w, "B").getComponent<BoxCollider>()->size = {-3, -1.5f, -3};
     },
     kTouching},
    {"disabled components still hear contacts",
     [](PhysicsWorld& w) {
         restingOverlap(w);
         // Only the listening components are disabled; the colliders stay on, so the contact
         // itself goes on.
         find(w, "A").getComponent<Recorder>()->setEnabled(false);
         find(w, "B").getComponent<Recorder>()->setEnabled(false);
     },
     10, nullptr, kTouching},
    {"the first handler hides the other side: both still hear the enter",
     [](PhysicsWorld& w) {
         restingOverlap(w);
         // Runs in the middle of the enter being delivered. The other side must still get its own
         // enter, and then both get an exit with no stay between.
         find(w, "A").getComponent<Recorder>()->onEnter = [](Collider& other) {
             other.object().setActive(false);
         };
     },
     10,
     nullptr,
     {"trigger-enter B", "trigger-exit B"}},
};

class Contacts : public ::testing::TestWithParam<ContactCase> {};

// Builds the scene, runs it, applies the action if there is one and runs it again, then compares
// the logs of both sides with the one list in the row.
TEST_P(Contacts, BothSidesHearWhatHappened) {
    const ContactCase& c = GetParam();
    PhysicsWorld w;
    c.build(w);
    w.frames(c.frames);
    if (c.action) {
        c.action(w);
        w.frames(c.frames);
    }
    EXPECT_EQ(w.heard("A"), c.heardByA);
    if (c.bHearsSame) {
        Lines mirrored;
        // B's list is A's with the name swapped: "trigger-stay B*" becomes "trigger-stay A*". The
        // loop copies each line because replace() edits it. A line without " B" would make
        // replace() throw.
        for (std::string line : c.heardByA) mirrored.push_back(line.replace(line.find(" B"), 2, " A"));
        EXPECT_EQ(w.heard("B"), mirrored);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Contacts, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // Test names may not contain spaces or punctuation, so only letters and digits are kept. Two
    // rows that differ in nothing else would clash. The cast is needed because isalnum is
    // undefined for negative char values.
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

// What a scene load does to the physics: a new Bullet world; kept objects move in, contacts are
// forgotten (no exit), and touching again counts as a new enter.
TEST(Contacts, ANewSceneWorldForgetsContacts) {
    PhysicsWorld w;
    restingOverlap(w);
    w.frames(5);
    // Raises the event by hand, so the physics reacts as to a scene change while A, B and their
    // logs stay.
    w.world.onSceneUnloading.raise();
    w.frames(5);
    EXPECT_EQ(w.heard("A"),
              (Lines{"trigger-enter B", "trigger-stay B*", "trigger-enter B", "trigger-stay B*"}));
    // A is a trigger whose top is above B's, so the ray has to ignore triggers to reach B. The hit
    // shows that B was moved into the new world.
    auto hit = w.physics.raycast({0, 5, 0}, {0, -1, 0}, 10, ~0u, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "B");
}

TEST(Contacts, CollisionCarriesTheOtherSideAndItsContact) {
    PhysicsWorld w;
    Object& a = w.object("A", {0, 2, 0});
    w.sphere(a, 0.5f);
    Rigidbody& rb = w.body(a, false);
    struct Catch : Component {
        Collision first;
        bool got = false;
        void onCollisionEnter(const Collision& c) override {
            // Keeps a copy of the first enter only, as the checks run long after the callback and
            // a later enter would overwrite it.
            if (!got) first = c, got = true;
        }
    };
    auto& caught = a.addComponent<Catch>();
    Object& g = w.object("Ground", {0, -0.5f, 0});
    auto& ground = w.box(g, {10, 1, 10});
    w.frames(60);
    ASSERT_TRUE(caught.got);
    EXPECT_EQ(caught.first.collider, &ground);
    EXPECT_EQ(caught.first.object, &g);
    // The ground has a collider but no body, so there is none to report.
    EXPECT_EQ(caught.first.rigidbody, nullptr);
    ASSERT_GT(caught.first.pointCount, 0);
    EXPECT_GT(caught.first.normal.y, 0.9f);  // out of the ground, toward the sphere
    EXPECT_NEAR(caught.first.points[0].point.y, 0, 0.05f);
    // This is the speed of the impact, not what is left once the contact has stopped the sphere,
    // which would be near zero.
    EXPECT_LT(caught.first.relativeVelocity.y, -3);  // it was falling onto still ground
    EXPECT_NEAR(rb.position().y, 0.5f, 0.05f);
}

// More touching pairs than the collision pools hold: the ones past the pools live on the heap and
// are reported, and let go of, like any other.
TEST(Contacts, PairsBeyondThePoolsAreReportedLikeTheRest) {
    constexpr int kPairs = 600;  // over both pools: 256 manifolds, 512 pair algorithms
    PhysicsWorld w;
    std::vector<Object*> solids;
    for (int i = 0; i < kPairs; ++i) {
        // A grid of 30 columns spaced 3 units apart: i = 37 goes to column 7, row 1, at (21, 0,
        // 3). The boxes are 1 wide, so each A touches only its own B.
        const glm::vec3 at{float(i % 30) * 3, 0, float(i / 30) * 3};
        Object& a = w.object(fmt::format("A{}", i), at + glm::vec3(0, 0.5f, 0));
        w.box(a, {1, 1, 1}, true);
        w.body(a, true);
        w.record(a);
        Object& b = w.object(fmt::format("B{}", i), at);
        w.box(b, {1, 1, 1});
        solids.push_back(&b);
    }
    w.frames(3);
    // Samples every 37th pair, 0 to 592, so the checks reach beyond the 512th pair without reading
    // every log.
    for (int i = 0; i < kPairs; i += 37) {
        SCOPED_TRACE(i);
        const std::string other = fmt::format("B{}", i);
        EXPECT_EQ(w.heard(fmt::format("A{}", i)),
                  (Lines{"trigger-enter " + other, "trigger-stay " + other + "*"}));
    }
    // Ends all the contacts at once. Only the A side has recorders, so the exits are looked for
    // there.
    for (Object* b : solids) w.world.destroy(*b);
    w.frames(2);
    for (int i = 0; i < kPairs; i += 37) {
        const std::string other = fmt::format("B{}", i);
        EXPECT_EQ(w.heard(fmt::format("A{}", i)).back(), "trigger-exit " + other) << i;
    }
}

}  // namespace
}  // namespace engine::test
