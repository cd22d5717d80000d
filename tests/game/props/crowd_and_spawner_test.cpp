// The chasing swarms over a baked mesh, and the endless track's segment spawner.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "game/props/crowd_swarms.h"
#include "game/props/track_manager.h"

namespace game {
namespace {

// Builds small worlds in code, steps them at a fixed frame length and checks where swarm members
// and track segments end up. The swarm half runs a baked scene to just before the pairing, then
// past it, and reads the members' targets, positions and scale. The track half calls the spawner's
// methods directly and compares its list, counter and positions afterwards. Both scenes keep plain
// pointers into their own world, so these hold only as long as that world does.
constexpr float kFrame = 1 / 60.0f;

// The count of frames is cut down to a whole number: 3.5 s gives 210 frames. Time carries over
// between calls on the same world, which the 4 s mark below relies on.
void runSeconds(engine::World& world, float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) world.frame(kFrame);
}

/// A floor, a manager and two swarms 20 units apart, each with a hidden member template.
struct SwarmScene {
    engine::World world;
    SwarmAi* swarms[2] = {};
    Manager* manager = nullptr;

    SwarmScene(int players, int enemies) {
        // The callback captures the two sizes by reference, so the load has to happen inside the
        // constructor, while those parameters still exist.
        world.registerScene("swarms", [&](engine::World& w) {
            engine::Object& floor = w.createObject("Floor");
            floor.transform().setPosition({0, -0.5f, 0});
            floor.addComponent<engine::BoxCollider>().size = {60, 1, 60};
            manager = &w.createObject("Manager").addComponent<Manager>();
            const int sizes[2] = {players, enemies};
            for (int s = 0; s < 2; ++s) {
                engine::Object& swarm = w.createObject(s == 0 ? "Players" : "Enemies");
                swarm.transform().setPosition({0, 0, s == 0 ? -10.0f : 10.0f});
                engine::Object& member = w.createObject("Member", &swarm);
                member.addComponent<engine::NavAgent>().baseOffset = 0.65f;
                member.addComponent<MoveAndDestroy>();
                // Created first under its swarm, the template is child 0, the object the surplus
                // check looks for.
                member.setActive(false);
                auto& ai = swarm.addComponent<SwarmAi>();
                ai.player = member;
                ai.sizeToSpawn = sizes[s];
                ai.isPlayer = s == 0;
                swarms[s] = &ai;
            }
        });
        world.loadSceneNow("swarms");
        auto& nav = engine::Navigation::of(world);
        // The bake needs the loaded floor, and waiting for it keeps the first frames from running
        // without a mesh.
        nav.bake();
        nav.waitForBake();
    }
};

TEST(Swarms, PairTheSmallerCountMemberByMemberAndChase) {
    struct Case {
        int players, enemies;
    };
    for (Case c : {Case{10, 10}, Case{10, 7}, Case{4, 9}, Case{0, 5}}) {
        SCOPED_TRACE(testing::Message() << c.players << " players, " << c.enemies << " enemies");
        SwarmScene scene(c.players, c.enemies);
        // Stops half a second short of the pairing, so the spawn can be checked on its own first.
        runSeconds(scene.world, 3.5f);
        Manager& m = *scene.manager;
        ASSERT_EQ(m.players.size(), size_t(c.players));
        ASSERT_EQ(m.enemies.size(), size_t(c.enemies));
        EXPECT_EQ(scene.swarms[0]->players.size(), size_t(c.players));
        for (auto& member : m.players) {
            glm::vec3 p = member->transform().position();
            // Adding 10 to z undoes the swarm's place at z = -10; the 0.6 beyond the radius is
            // slack.
            EXPECT_LE(glm::length(glm::vec2(p.x, p.z + 10)), 8.6f);  // spawned within 8 of its swarm
        }
        runSeconds(scene.world, 1.0f);  // SetTarget, 4 s after the manager's first frame
        // 10 against 7 makes 7 pairs and leaves 3 players over; 0 against 5 makes none and leaves
        // 5 enemies.
        size_t pairs = std::min(m.players.size(), m.enemies.size());
        for (size_t i = 0; i < pairs; ++i) {
            EXPECT_EQ(m.players[i]->getComponent<MoveAndDestroy>()->target.get(), m.enemies[i].get());
            EXPECT_EQ(m.enemies[i]->getComponent<MoveAndDestroy>()->target.get(), m.players[i].get());
        }
        // The surplus keeps chasing where it started: the first child of its own swarm.
        auto surplus = m.players.size() > pairs ? m.players : m.enemies;
        for (size_t i = pairs; i < surplus.size(); ++i)
            EXPECT_EQ(surplus[i]->getComponent<MoveAndDestroy>()->target.get(),
                      surplus[i]->parent()->child(0));
        // Without a pair one of the lists is empty, and reading its first member below would be
        // out of range.
        if (pairs == 0) continue;
        float before =
            glm::distance(m.players[0]->transform().position(), m.enemies[0]->transform().position());
        runSeconds(scene.world, 2.0f);
        float after =
            glm::distance(m.players[0]->transform().position(), m.enemies[0]->transform().position());
        EXPECT_LT(after, before - 2.0f) << "the pair closes in";
        EXPECT_NEAR(m.players[0]->transform().localScale().x, 2.0f, 0.05f) << "grown to the target scale";
    }
}

struct SpawnerScene : ::testing::Test {
    engine::World world;
    TrackManager* tracks = nullptr;
    std::vector<engine::Object*> templates;
    void build(int templateCount) {
        world.registerScene("spawner", [&](engine::World& w) {
            engine::Object& holder = w.createObject("Tracks");
            tracks = &holder.addComponent<TrackManager>();
            for (int i = 0; i < templateCount; ++i) {
                engine::Object& t = w.createObject("Segment" + std::to_string(i));
                templates.push_back(&t);
                tracks->trackPrefabs.push_back(t);
            }
        });
        world.loadSceneNow("spawner");
        world.frame(kFrame);
    }
};

TEST_F(SpawnerScene, SpawnCyclesTheNineTemplatesAfterTheLastSegment) {
    build(9);
    tracks->SpawnTrack();
    ASSERT_EQ(tracks->activeTracks.size(), 1u);
    EXPECT_FLOAT_EQ(tracks->activeTracks[0]->transform().position().z, 0.0f);
    EXPECT_NEAR(tracks->activeTracks[0]->transform().eulerAngles().y, 180.0f, 0.01f);
    std::vector<int> counters;
    for (int i = 0; i < 10; ++i) {
        // Read before the spawn, so the tenth entry shows the counter back at 0 after template 8.
        counters.push_back(tracks->counter);
        tracks->spawn();
    }
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0}));
    // Ten spawns at 10 units apiece after the first segment at z = 0 end at 100, and the next
    // place is one step on.
    EXPECT_FLOAT_EQ(tracks->activeTracks.back()->transform().position().z, 100.0f);
    EXPECT_FLOAT_EQ(tracks->spawnZPosition, 110.0f);
    // Looks at the template itself, not at a copy: it is expected at the segment origin's x.
    EXPECT_FLOAT_EQ(templates[1]->transform().position().x, TrackManager::kSegmentOrigin.x);

    engine::Ref<engine::Object> oldest = tracks->activeTracks.front();
    tracks->RemoveOldTrack();
    // The reference turns false once its object is gone, which is checked after a further frame.
    world.frame(kFrame);
    EXPECT_EQ(tracks->activeTracks.size(), 10u);
    EXPECT_FALSE(oldest) << "the oldest segment is destroyed";
}

TEST_F(SpawnerScene, SpawnOutsideItsListsPlacesNothing) {
    build(3);
    tracks->spawn();  // no segment placed yet to follow
    EXPECT_TRUE(tracks->activeTracks.empty());
    tracks->SpawnTrack();
    // Four segments in the end: the one from SpawnTrack and three copies. The last two calls leave
    // the counter at 3.
    for (int i = 0; i < 5; ++i) tracks->spawn();  // templates 0, 1, 2, then none at 3
    EXPECT_EQ(tracks->activeTracks.size(), 4u);
    EXPECT_EQ(tracks->counter, 3);
    tracks->RemoveOldTrack();
    tracks->RemoveOldTrack();
    tracks->RemoveOldTrack();
    tracks->RemoveOldTrack();
    tracks->RemoveOldTrack();  // empty: nothing to remove
    EXPECT_TRUE(tracks->activeTracks.empty());
}

}  // namespace
}  // namespace game
