// The world's finds by type keep an index per queried type; whatever happened to the world, they
// must answer what a plain scan of every component would, in the same order and with the same
// pointers (an interface comes back through a cross-cast, at its own address).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/world.h"

using engine::Component;
using engine::Object;
using engine::World;

namespace {

struct Base : Component {};
struct Derived : Base {};  ///< runs early, so a late merge has to sort it forward
struct Marker {
    virtual ~Marker() = default;
    int mark = 7;
};
struct Marked : Base, Marker {};  ///< Marker sits past Base: its pointer differs from the component's
struct Plain : Component {};      ///< only asked for once the world has churned

struct Fixture;

/// Runs first in every walk, just after the world merged what was added: everything that exists
/// now is merged, anything attached later waits at the end of the lists.
struct Probe : Component {
    Fixture* fixture = nullptr;
    void onPhysicsStep() override { merged(); }
    void onFrame() override { merged(); }
    void onLateFrame() override { merged(); }
    void merged();
};

/// Does what a test hands it in its frame or late frame, once.
struct Spawner : Component {
    std::function<void()> atFrame, atLate;
    void onFrame() override {
        if (auto run = std::exchange(atFrame, {})) run();
    }
    void onLateFrame() override {
        if (auto run = std::exchange(atLate, {})) run();
    }
};

/// Asks the finds while its object is being torn down, around freed neighbours.
struct Asker : Component {
    Fixture* fixture = nullptr;
    void onDestroy() override;
};

void collect(const Object& o, std::vector<Component*>& out) {
    for (auto& c : o.components()) out.push_back(c.get());
    for (Object* child : o.children()) collect(*child, out);
}

struct Fixture {
    World world;
    uint64_t mergedUpTo = 0;  ///< creation sequences up to this one were merged by the last walk
    Object *a, *b, *c;        ///< a root, its child, and an inactive root

    Fixture() {
        world.setExecutionOrder<Probe>(-1000);
        world.setExecutionOrder<Derived>(-10);
        Object& probeObject = world.createObject("probe");
        world.dontDestroyOnLoad(probeObject);
        probeObject.addComponent<Probe>().fixture = this;
        a = &world.createObject("A");
        b = &world.createObject("B", a);
        c = &world.createObject("C");
        c->setActive(false);
        a->addComponent<Base>();
        a->addComponent<Marked>();
        a->addComponent<Spawner>();
        b->addComponent<Derived>();
        b->addComponent<Plain>();
        b->addComponent<Marked>();
        b->addComponent<Asker>().fixture = this;
        c->addComponent<Derived>();
        c->addComponent<Marked>();
        world.registerScene("Next", [this](World& w) {
            Object& o = w.createObject("N");
            o.addComponent<Marked>();
            o.addComponent<Derived>();
            w.createObject("N2", &o).addComponent<Base>();
        });
    }

    std::vector<Component*> everything() const {
        std::vector<Component*> all;
        for (Object* root : world.roots()) collect(*root, all);
        return all;
    }

    /// The order the world promises: merged components by (execution order, creation), then those
    /// added since, in creation order.
    template <class T>
    std::vector<T*> plainScan(bool includeInactive) const {
        std::vector<Component*> all = everything();
        auto key = [this](const Component* x) {
            bool pending = x->creationSequence() > mergedUpTo;
            return std::tuple(pending, pending ? 0 : x->executionOrder(), x->creationSequence());
        };
        std::sort(all.begin(), all.end(), [&](Component* l, Component* r) { return key(l) < key(r); });
        std::vector<T*> out;
        for (Component* x : all)
            if (!x->destroying() && (includeInactive || x->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(x)) out.push_back(t);
        return out;
    }

    template <class T>
    void expectMatches(const char* type, bool includeInactive) const {
        SCOPED_TRACE(std::string(type) + (includeInactive ? " including inactive" : ""));
        std::vector<T*> expected = plainScan<T>(includeInactive);
        EXPECT_EQ(labels(world.findObjectsOfType<T>(includeInactive)), labels(expected));
        EXPECT_EQ(world.findObjectsOfType<T>(includeInactive), expected);
        EXPECT_EQ(world.findObjectOfType<T>(includeInactive), expected.empty() ? nullptr : expected.front());
    }

    void expectMatchesScan(bool withLateTypes = false) const {
        for (bool includeInactive : {false, true}) {
            expectMatches<Base>("Base", includeInactive);
            expectMatches<Derived>("Derived", includeInactive);
            expectMatches<Marker>("Marker", includeInactive);
            expectMatches<Component>("Component", includeInactive);
            if (withLateTypes) expectMatches<Plain>("Plain", includeInactive);
        }
    }

    template <class T>
    static std::vector<std::string> labels(const std::vector<T*>& list) {
        std::vector<std::string> out;
        for (T* t : list) {
            auto* x = dynamic_cast<Component*>(t);
            out.push_back(x->name() + "#" + std::to_string(x->creationSequence()));
        }
        return out;
    }

    void frame() { world.frame(1.0f / 60.0f); }
    Spawner& spawner() { return *a->getComponent<Spawner>(); }
};

void Probe::merged() {
    for (Component* x : fixture->everything())
        fixture->mergedUpTo = std::max(fixture->mergedUpTo, x->creationSequence());
}

void Asker::onDestroy() {
    if (!world().tearingDown()) fixture->expectMatchesScan(true);
}

using Step = std::function<void(Fixture&)>;
struct Case {
    const char* name;
    std::vector<Step> steps;  ///< the finds are compared with a plain scan after each
};

const Step frame = [](Fixture& f) { f.frame(); };

const Case cases[] = {
    {"added outside a frame wait at the end until a walk merges them",
     {[](Fixture&) {}, frame,
      [](Fixture& f) {
          f.a->addComponent<Derived>();  // sorts first once merged
          f.b->addComponent<Base>();
          f.c->addComponent<Marked>();
      },
      frame, frame}},
    {"destroyed components and objects leave at the end of the frame",
     {frame, [](Fixture& f) { f.world.destroy(*f.b->getComponent<Derived>()); }, frame,
      [](Fixture& f) { f.world.destroy(*f.b); }, frame,
      [](Fixture& f) {
          f.world.destroy(f.a->addComponent<Marked>());  // still waiting to be merged
          f.a->addComponent<Derived>();
      },
      frame}},
    {"deactivated objects and disabled components are found only with includeInactive",
     {frame, [](Fixture& f) { f.a->setActive(false); },
      [](Fixture& f) { f.b->getComponent<Marked>()->setEnabled(false); }, frame,
      [](Fixture& f) { f.a->setActive(true); }, [](Fixture& f) { f.c->setActive(true); }}},
    {"reparented under an inactive parent and back",
     {frame, [](Fixture& f) { f.b->setParent(f.c); }, frame, [](Fixture& f) { f.b->setParent(nullptr); },
      frame}},
    {"added and destroyed during the frame's walks",
     {frame,
      [](Fixture& f) {
          f.spawner().atFrame = [&f] {
              f.b->addComponent<Derived>();  // merged, out of order, by the late walk
              f.c->addComponent<Marked>();
              f.world.destroy(*f.a->getComponent<Base>());
              f.expectMatchesScan();
          };
          f.spawner().atLate = [&f] {
              f.a->addComponent<Derived>();                // still waiting after the frame
              f.world.destroy(f.c->addComponent<Base>());  // gone before it was ever merged
              f.world.destroy(*f.b->getComponent<Plain>());
              f.expectMatchesScan();
          };
          f.world.addHook(engine::Phase::Layout, [&f] { f.c->addComponent<Base>(); });
      },
      frame, frame}},
    {"clones and a scene load, which leaves gaps until the next frame",
     {frame, [](Fixture& f) { f.world.clone(*f.a); }, [](Fixture& f) { f.world.clone(*f.a, f.c); }, frame,
      [](Fixture& f) { f.world.loadSceneNow("Next"); }, frame, frame}},
};

TEST(FindByType, MatchesAPlainScanOfEveryComponent) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("after step " + std::to_string(i));
            c.steps[i](f);
            f.expectMatchesScan(i + 1 == c.steps.size());
        }
    }
}

TEST(FindByType, InterfacesComeBackThroughTheCrossCast) {
    World world;
    Object& o = world.createObject("O");
    Marked& marked = o.addComponent<Marked>();
    Marker* found = world.findObjectOfType<Marker>();
    ASSERT_EQ(found, static_cast<Marker*>(&marked));
    EXPECT_NE(static_cast<void*>(found), static_cast<void*>(&marked));
    EXPECT_EQ(found->mark, 7);
}

}  // namespace
