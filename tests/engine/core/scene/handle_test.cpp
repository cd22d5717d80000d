/*
 * Checks how references, clones, finds and transforms behave in a small world built anew by each
 * test. References are followed through destruction, a scene change and a clone, where they must
 * go empty, be claimed again or be redirected into the copy. Destruction and a requested scene
 * load take effect only when a frame runs, so those tests step one before looking at the result.
 */
#include <gtest/gtest.h>

#include "engine/core/recorder.h"

using engine::Object;
using engine::Ref;
using engine::World;

namespace {

struct Pointer : engine::Component {
    Ref<Object> target;
    Ref<Pointer> peer;
    std::vector<Ref<Object>> list;
    int value = 0;
};

// A first-one-wins static instance, as game managers keep them.
struct Hub : engine::Component {
    // Static, so it outlives every world; it reads as none again once the hub it names is
    // destroyed.
    static inline Ref<Hub> Instance;
    void onCreate() override {
        // With two hubs in a scene, hub1 finds the reference empty and claims it, and hub2 then
        // leaves it alone.
        if (!Instance) Instance = this;
    }
};

TEST(Handles, ReadAsNoneOnceTheTargetIsDestroyed) {
    World world;
    Object& o = world.createObject("o");
    Ref<Object> ref(o);
    Ref<Pointer> comp(o.addComponent<Pointer>());
    EXPECT_TRUE(ref);
    world.destroy(o);
    EXPECT_TRUE(ref);  // destruction takes effect at the end of the frame
    test::frames(world, 1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // A new object in the freed slot is not the old one.
    Object& again = world.createObject("again");
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.get(), &again);
}

TEST(Handles, FirstWinsInstanceClaimsAfreshInTheNextScene) {
    World world;
    world.registerScene("S", [](World& w) {
        w.createObject("hub1").addComponent<Hub>();
        w.createObject("hub2").addComponent<Hub>();
    });
    world.loadSceneNow("S");
    Hub* first = Hub::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "hub1");
    // Unlike loadSceneNow, this waits for the frame. The old hubs must be gone before the new ones
    // are created: otherwise the new hub1 would see a live instance, not claim it, and the
    // reference would end up empty.
    world.loadScene("S");
    test::frames(world, 1);
    ASSERT_TRUE(Hub::Instance);
    EXPECT_EQ(Hub::Instance->object().name(), "hub1");
    EXPECT_NE(Hub::Instance.get(), nullptr);
    Hub::Instance = nullptr;
}

TEST(Clone, CopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
    World world;
    Object& outside = world.createObject("outside");
    Object& root = world.createObject("root");
    Object& child = world.createObject("child", &root);
    child.transform().setLocalPosition({1, 2, 3});
    auto& p = root.addComponent<Pointer>();
    auto& q = child.addComponent<Pointer>();
    p.target = &child;
    p.peer = &q;
    // One entry inside the cloned tree and one outside, because only the first may be redirected.
    p.list = {Ref<Object>(child), Ref<Object>(outside)};
    p.value = 7;

    Object& copy = world.clone(root, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* cp = copy.getComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    Object* copyChild = copy.child(0);
    ASSERT_NE(copyChild, nullptr);
    EXPECT_EQ(cp->value, 7);
    EXPECT_EQ(cp->target.get(), copyChild);
    EXPECT_EQ(cp->peer.get(), copyChild->getComponent<Pointer>());
    EXPECT_EQ(cp->list[0].get(), copyChild);
    EXPECT_EQ(cp->list[1].get(), &outside);
    // The copied root stands at x 10 unrotated, and the child keeps its local (1, 2, 3), which
    // gives (11, 2, 3).
    EXPECT_EQ(copyChild->transform().position(), glm::vec3(11, 2, 3));
    EXPECT_EQ(p.target.get(), &child);  // the original is untouched
}

TEST(Clone, OfAnInactiveTemplateIsInactiveAndCreatedOnlyWhenShown) {
    // Declared before the world so that it is destroyed after it; the recorders still write here
    // during teardown.
    test::Log log;
    World world;
    Object& tmpl = world.createObject("template");
    tmpl.addComponent<test::Recorder>(&log, "r");
    tmpl.setActive(false);
    // Drops the moments of the template itself, which was active when the recorder was added.
    log.clear();
    Object& copy = world.clone(tmpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(log.empty());
    copy.setActive(true);
    EXPECT_EQ(log, (test::Log{"r:create", "r:enable"}));
}

TEST(Find, ByNameTagTypeAndPath) {
    World world;
    Object& canvas = world.createObject("Canvas");
    Object& panel = world.createObject("Panel", &canvas);
    Object& hidden = world.createObject("Hidden", &canvas);
    hidden.setActive(false);
    panel.setTag("Player");
    panel.addComponent<Pointer>().value = 1;
    hidden.addComponent<Pointer>().value = 2;
    EXPECT_EQ(world.find("Panel"), &panel);
    EXPECT_EQ(world.find("Canvas/Panel"), &panel);
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_EQ(world.findIncludingInactive("Hidden"), &hidden);
    EXPECT_EQ(world.findWithTag("Player"), &panel);
    EXPECT_EQ(world.findObjectsOfType<Pointer>().size(), 1u);
    EXPECT_EQ(world.findObjectsOfType<Pointer>(true).size(), 2u);
    // A find on the object reaches an inactive child, which the world's find by name passes over.
    EXPECT_EQ(canvas.find("Hidden"), &hidden);
}

TEST(Find, TagsComeDepthFirstWithoutHiddenOrDestroyedObjects) {
    World world;
    Object& a = world.createObject("A");
    Object& a1 = world.createObject("A1", &a);
    Object& deep = world.createObject("Deep", &a1);
    Object& gone = world.createObject("Gone", &a);
    Object& a2 = world.createObject("A2", &a);
    Object& b = world.createObject("B");
    Object& hidden = world.createObject("Hidden");
    Object& underHidden = world.createObject("UnderHidden", &hidden);
    for (Object* o : {&deep, &gone, &a2, &b, &underHidden}) o->setTag("Gate");
    hidden.setActive(false);
    world.destroy(gone);
    // Gone is left out although no frame has run since its destroy, and UnderHidden because its
    // parent is inactive.
    EXPECT_EQ(world.findObjectsWithTag("Gate"), (std::vector<Object*>{&deep, &a2, &b}));
    EXPECT_EQ(world.findWithTag("Gate"), &deep);
    // Hiding A1 hides Deep beneath it, so A2 becomes the first match.
    a1.setActive(false);
    EXPECT_EQ(world.findWithTag("Gate"), &a2);
    EXPECT_EQ(world.findWithTag("Wall"), nullptr);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    World world;
    Object& o = world.createObject("o");
    o.transform().setEulerAngles({0, 90, 0});
    glm::vec3 f = o.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // X stays away from 90 degrees, where Y and Z could no longer be told apart when read back.
    o.transform().setEulerAngles({30, 45, 60});
    glm::vec3 e = o.transform().eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
    o.transform().setEulerAngles({0, 0, -90});
    // Angles read back without a sign: -90 + 360 = 270.
    EXPECT_NEAR(o.transform().eulerAngles().z, 270, 1e-3);
}

TEST(Transform, ReparentKeepsTheWorldPose) {
    World world;
    Object& parent = world.createObject("p");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    Object& child = world.createObject("c");
    child.transform().setPosition({7, 0, 0});
    uint64_t before = child.transform().stamp();
    child.setParent(&parent);
    // The parent is at 5 with scale 2, so the local x is (7 - 5) / 2 = 1.
    EXPECT_NEAR(child.transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(child.transform().position().x, 7, 1e-5);
    EXPECT_GT(child.transform().stamp(), before);
    parent.transform().setPosition({0, 0, 0});
    // The local x of 1 is kept and scaled by 2 from the parent's new origin.
    EXPECT_NEAR(child.transform().position().x, 2, 1e-5);
}

TEST(Time, TenAdditionsOfATenthReachOne) {
    float sum = 0;
    for (int i = 0; i < 10; ++i) sum += 0.1f;
    // A tenth has no exact float form, so the comparison allows a few units of rounding in the
    // last place.
    EXPECT_FLOAT_EQ(sum, 1.0f);
}

}  // namespace
