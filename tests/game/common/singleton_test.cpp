/*
 * Checks two ways of reaching a single component through a static Instance(): one makes the object
 * when none exists and keeps it across scene loads, the other only finds what is already there.
 * The tests tell instances apart by address, by the `configured` value and by counting root
 * objects by name. Loads through loadScene, and destruction, are followed by a frame before the
 * result is read.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/common/singletons.h"

namespace {

class ServiceManager : public game::GenericSingletonClass<ServiceManager> {
public:
    int configured = 0;  ///< a designer's value, to tell the scene's copy from a made one
};

class PropFinder : public game::Singleton<PropFinder> {};

/// Reads the manager from its own creation step, before the manager's creation step has run.
class EarlyReader : public engine::Component {
public:
    ServiceManager* seen = nullptr;

protected:
    // Asks while the scene is still being built, which forces the lookup ahead of the manager's
    // own onCreate.
    void onCreate() override { seen = ServiceManager::Instance(); }
};

// Looks at root objects only and skips those already marked for destruction, so a copy on its way
// out does not count.
int objectsNamed(const engine::World& world, std::string_view name) {
    int n = 0;
    for (engine::Object* root : world.roots())
        if (root->name() == name && !root->destroying()) ++n;
    return n;
}

TEST(GenericSingleton, FirstReadMakesAnObjectNamedAfterTheTypeThatOutlivesSceneLoads) {
    engine::World world;
    world.registerScene("A", [](engine::World&) {});
    world.registerScene("B", [](engine::World&) {});
    world.loadSceneNow("A");
    ServiceManager* made = ServiceManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "ServiceManager");
    world.loadScene("B");
    world.frame(1.0f / 60);
    EXPECT_EQ(ServiceManager::Instance(), made);
    EXPECT_EQ(objectsNamed(world, "ServiceManager"), 1);
}

TEST(GenericSingleton, ACopyInASceneLoadedAgainGivesWayToTheFirst) {
    engine::World world;
    world.registerScene("Main", [](engine::World& w) {
        w.createObject("Manager").addComponent<ServiceManager>().configured = 7;
    });
    world.loadSceneNow("Main");
    ServiceManager* first = ServiceManager::Instance();
    ASSERT_NE(first, nullptr);
    first->configured = 8;  // tells the first apart from the second load's copy
    world.loadScene("Main");
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(ServiceManager::Instance(), first);
    // The second load sets 7 on its own copy, so reading 8 shows that the first instance survived
    // with its state untouched.
    EXPECT_EQ(first->configured, 8);
    EXPECT_EQ(objectsNamed(world, "Manager"), 1);
}

TEST(GenericSingleton, ARegisteredInstanceKeepsItsObjectWhenItsCreationStepComesLater) {
    engine::World world;
    EarlyReader* reader = nullptr;
    world.registerScene("Main", [&](engine::World& w) {
        // The reader must be created before the manager, or the early read this test is about
        // would not happen.
        reader = &w.createObject("Reader").addComponent<EarlyReader>();
        w.createObject("Manager").addComponent<ServiceManager>().configured = 7;
    });
    world.loadSceneNow("Main");
    world.frame(1.0f / 60);
    ServiceManager* now = ServiceManager::Instance();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(reader->seen, now);
    EXPECT_EQ(now->configured, 7);  // the scene's configured object, not a fresh one
    EXPECT_EQ(objectsNamed(world, "Manager"), 1);
    // An object named after the type would mean the early read had made its own instance instead
    // of finding the scene's.
    EXPECT_EQ(objectsNamed(world, "ServiceManager"), 0);
}

TEST(Singleton, FindsOnlyWhatExistsAndLooksAgainOnceItIsGone) {
    engine::World world;
    EXPECT_EQ(PropFinder::Instance(), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);  // never creates one
    engine::Object& o = world.createObject("Props");
    PropFinder& props = o.addComponent<PropFinder>();
    EXPECT_EQ(PropFinder::Instance(), &props);
    world.destroy(o);
    world.frame(1.0f / 60);
    // The lookup must give null here, not the address of the destroyed component.
    EXPECT_EQ(PropFinder::Instance(), nullptr);
}

}  // namespace
