#include <gtest/gtest.h>

#include "engine/core/recorder.h"

using engine::Object;
using engine::World;
using test::Log;
using test::Recorder;

namespace {

TEST(Lifecycle, SceneIsWiredBeforeAnyOfItIsCreated) {
    Log log;  // outlives the world, which records while it tears down
    World world;
    world.registerScene("Main", [&](World& w) {
        Object& a = w.createObject("A");
        a.addComponent<Recorder>(&log, "a");
        Object& b = w.createObject("B", &a);
        b.addComponent<Recorder>(&log, "b");
        log.push_back("built");
    });
    world.loadSceneNow("Main");
    EXPECT_EQ(log, (Log{"built", "a:create", "a:enable", "b:create", "b:enable"}));
    test::frames(world, 1);
    EXPECT_EQ(log.back(), "b:first");
}

TEST(Lifecycle, OrderOfMomentsAcrossEnableHideAndDestroy) {
    Log log;  // outlives the world, which records while it tears down
    World world;
    Object& o = world.createObject("O");
    auto& r = o.addComponent<Recorder>(&log, "r");
    r.recordFrames = true;
    test::frames(world, 1);  // 1/60 s: no physics step owed yet
    EXPECT_EQ(log, (Log{"r:create", "r:enable", "r:first", "r:frame", "r:late"}));
    log.clear();

    r.recordFrames = false;
    r.setEnabled(false);
    test::frames(world, 1);
    r.setEnabled(true);
    o.setActive(false);
    o.setActive(true);
    world.destroy(o);
    EXPECT_EQ(log, (Log{"r:disable", "r:enable", "r:disable", "r:enable"}));
    test::frames(world, 1);
    EXPECT_EQ(log.back(), "r:destroy");
    EXPECT_EQ(log[log.size() - 2], "r:disable");
}

TEST(Lifecycle, WhatIsDestroyedWhileTheWorldStandsGoesAtThatFramesEnd) {
    Log log;
    World world;
    Object& o = world.createObject("O");
    o.addComponent<Recorder>(&log, "r");
    test::frames(world, 1);
    world.setHalted(true);  // a full-screen advert: a callback of its close destroys the object
    int hook = world.addHook(engine::Phase::Halted, [&] { world.destroy(*world.find("O")); });
    log.clear();
    test::frames(world, 1);
    world.removeHook(hook);
    EXPECT_EQ(log, (Log{"r:disable", "r:destroy"}));
    EXPECT_EQ(world.find("O"), nullptr);
}

TEST(Lifecycle, FirstFrameRunsBeforeFirstStepAndFrame) {
    Log log;  // outlives the world, which records while it tears down
    World world;
    Object& o = world.createObject("O");
    o.addComponent<Recorder>(&log, "r").recordFrames = true;
    world.frame(0.05f);  // owes two physics steps
    EXPECT_EQ(log, (Log{"r:create", "r:enable", "r:first", "r:step", "r:step", "r:frame", "r:late"}));
}

TEST(Lifecycle, CreationWaitsForTheObjectToBeActiveAlsoForDisabledComponents) {
    Log log;  // outlives the world, which records while it tears down
    World world;
    Object& o = world.createObject("O");
    o.setActive(false);
    auto& r = o.addComponent<Recorder>(&log, "r");
    r.setEnabled(false);
    EXPECT_TRUE(log.empty());
    o.setActive(true);
    EXPECT_EQ(log, (Log{"r:create"}));
    test::frames(world, 2);
    EXPECT_EQ(log, (Log{"r:create"}));  // no first frame while disabled
    r.setEnabled(true);
    test::frames(world, 1);
    EXPECT_EQ(log, (Log{"r:create", "r:enable", "r:first"}));
}

TEST(Lifecycle, SceneLoadDisablesAndDestroysTheOldSceneBeforeTheNewIsCreated) {
    Log log;  // outlives the world, which records while it tears down
    World world;
    world.registerScene("One", [&](World& w) { w.createObject("A").addComponent<Recorder>(&log, "one"); });
    world.registerScene("Two", [&](World& w) { w.createObject("B").addComponent<Recorder>(&log, "two"); });
    Object* kept = nullptr;
    world.loadSceneNow("One");
    kept = &world.createObject("Kept");
    kept->addComponent<Recorder>(&log, "kept");
    world.dontDestroyOnLoad(*kept);
    test::frames(world, 1);
    log.clear();

    EXPECT_TRUE(world.loadScene("Two"));
    EXPECT_TRUE(world.loadScene("One"));  // the first load asked for in a frame wins
    EXPECT_TRUE(log.empty());             // takes effect after the frame
    test::frames(world, 1);
    EXPECT_EQ(log, (Log{"one:disable", "one:destroy", "two:create", "two:enable"}));
    EXPECT_EQ(world.activeScene()->name, "Two");
    EXPECT_NE(world.find("Kept"), nullptr);
    EXPECT_EQ(world.find("A"), nullptr);
}

TEST(Lifecycle, ExecutionOrderPutsNamedTypesFirst) {
    struct Early : Recorder {
        using Recorder::Recorder;
    };
    Log log;  // outlives the world, which records while it tears down
    World world;
    world.setExecutionOrder<Early>(-10);
    world.createObject("late").addComponent<Recorder>(&log, "late");
    world.createObject("early").addComponent<Early>(&log, "early");
    log.clear();
    test::frames(world, 1);
    EXPECT_EQ(log, (Log{"early:first", "late:first"}));
}

TEST(Lifecycle, AComponentSortedInFrontOfIdleOnesStillGetsEveryMoment) {
    struct Idle : engine::Component {};  // overrides no moment, so the walks learn to pass it by
    struct Early : Recorder {
        using Recorder::Recorder;
    };
    Log log;  // outlives the world, which records while it tears down
    World world;
    world.setExecutionOrder<Early>(-10);
    for (const char* name : {"idle1", "idle2"}) world.createObject(name).addComponent<Idle>();
    world.frame(0.03f);  // one physics step, 0.01 s still owed
    world.createObject("early").addComponent<Early>(&log, "early").recordFrames = true;
    world.frame(0.035f);  // owes two physics steps
    EXPECT_EQ(log, (Log{"early:create", "early:enable", "early:first", "early:step", "early:step",
                        "early:frame", "early:late"}));
}

TEST(Lifecycle, AComponentThatStartsLongAfterJoiningGetsEveryMomentFromThen) {
    Log log;  // outlives the world, which records while it tears down
    World world;
    Object& hidden = world.createObject("hidden");
    hidden.setActive(false);
    hidden.addComponent<Recorder>(&log, "r").recordFrames = true;
    test::frames(world, 4);  // walked past while it has not started; 0.007 s of a step owed
    hidden.setActive(true);
    world.frame(0.03f);  // owes one physics step
    EXPECT_EQ(log, (Log{"r:create", "r:enable", "r:first", "r:step", "r:frame", "r:late"}));
}

TEST(Lifecycle, AKeptComponentGoesOnWhenTheGapsOfASceneLoadCloseBeforeIt) {
    struct Idle : engine::Component {};
    Log log;  // outlives the world, which records while it tears down
    World world;
    world.registerScene("One", [&](World& w) {
        for (const char* name : {"gone1", "gone2"}) w.createObject(name).addComponent<Idle>();
        Object& kept = w.createObject("kept");
        kept.addComponent<Recorder>(&log, "kept").recordFrames = true;
        w.dontDestroyOnLoad(kept);
    });
    world.registerScene("Two", [&](World& w) { w.createObject("new").addComponent<Idle>(); });
    world.loadSceneNow("One");
    test::frames(world, 1);     // 1/60 s: the idle ones learn they have no frame to run
    world.loadSceneNow("Two");  // leaves gaps in front of the kept component, closed by the next merge
    log.clear();
    test::frames(world, 1);  // owes one physics step
    EXPECT_EQ(log, (Log{"kept:step", "kept:frame", "kept:late"}));
    world.destroy(*world.find("kept"));
    test::frames(world, 2);  // had it lost track of its place, the world would still walk it, freed
    EXPECT_EQ(log.back(), "kept:destroy");
}

// A component that changes the lists while the world walks them.
struct Meddler : engine::Component {
    Log* log = nullptr;
    int frames = 0;
    void onFrame() override {
        ++frames;
        if (frames == 1) {
            auto& child = world().createObject("spawned");
            child.addComponent<Recorder>(log, "spawned").recordFrames = true;
            world().destroy(object());
        }
    }
};

TEST(Lifecycle, ChangesDuringAWalkAreDeferred) {
    Log log;  // outlives the world, which records while it tears down
    World world;
    world.createObject("m").addComponent<Meddler>().log = &log;
    test::frames(world, 1);
    EXPECT_EQ(world.find("m"), nullptr);
    EXPECT_EQ(log, (Log{"spawned:create", "spawned:enable", "spawned:first", "spawned:late"}));
    test::frames(world, 1);
    EXPECT_EQ(log.back(), "spawned:late");
}

}  // namespace
