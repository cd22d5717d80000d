// Every finale kind ends the run when the player's number runs into it through the physics, as
// the player's contact rules have it: the walls and the cylinder complete the level, a valued
// wall stops a number below its value and gives way to one at or above it, the hexagon and the
// blocking number stop the run with the revive offer (broken by the bullets, they let the number
// through to the level's end behind them), the endless hexagon ends the endless track.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/levels/level_builder.h"
#include "content/track/track.h"
#include "engine/physics/rigidbody.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/run/contacts/contacts_fixture.h"
#include "game/run/track/hexagon.h"
#include "game/run/track/non_player_num.h"
#include "game/stage/destroy_mesh.h"

namespace content {
namespace {

using engine::Object;
using game::test::ContactScene;

constexpr float kLength = 60;  // world units to the finish line

/// The contact scene with a level of `finale` and no pieces, the player's number (kinematic, on
/// the player's layer) standing on the track just before the finish line.
struct FinaleRun {
    ContactScene scene;
    Object* level = nullptr;
    float stoppedAt = 0;  ///< the player's z when the run stopped

    FinaleRun(std::int32_t number, LevelFinale finale) : scene(number) {
        LevelData data;
        data.name = "Finale";
        data.length = kLength;
        data.look.islands = 0;
        data.finale = std::move(finale);
        data.infinite = data.finale.kind == FinaleKind::InfiniteHexagon;
        // The number's box as the game's player has it: standing on the track, 2.8 tall.
        Object& player = scene.player->object();
        player.transform().setPosition({0, kTrackY + 0.05f, kLength - 4});
        scene.player->AllNumberCollider->center = {0, 1.4f, 0};
        scene.player->AllNumberCollider->size = {2.5f, 2.8f, 1.0f};
        auto& body = player.addComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        level = &buildLevelObject(scene.world, data);
        level->setActive(true);
        scene.frames(2);
    }

    /// Runs the player forward at finale speed (18 units per second) until the mover stops.
    void run() {
        Object& player = scene.player->object();
        for (int i = 0; i < 600 && scene.mover->enabled(); ++i) {
            player.transform().setPosition(player.transform().position() + glm::vec3(0, 0, 0.3f));
            scene.frames(1);
        }
        stoppedAt = player.transform().position().z;
        scene.frames(3);
    }
    Object* find(const char* path) const { return level->find(path); }
};

/// A level end: the complete panel opened once, the mover stopped, the level advanced.
void expectCompleted(FinaleRun& r) {
    EXPECT_FALSE(r.scene.mover->enabled());
    EXPECT_EQ(r.scene.panelOpenings(), 1);
    EXPECT_TRUE(r.scene.hub->CompletePannel->activeSelf());
    EXPECT_EQ(r.scene.level(), 1);
}

/// A blocking stop: the run stands still and the revive offer opens a second later.
void expectBlockingStop(FinaleRun& r) {
    EXPECT_FALSE(r.scene.mover->enabled());
    EXPECT_TRUE(r.scene.player->isHexaTrigger);
    EXPECT_TRUE(r.scene.sent("Complete_level_1"));
    r.scene.run(1.05f);
    EXPECT_TRUE(r.scene.hub->CompletePannel->activeSelf());
}

struct FinaleCase {
    const char* name;
    std::int32_t number;  ///< the player's
    LevelFinale finale;
    std::function<void(FinaleRun&)> check;
};

TEST(Finales, EachKindEndsTheRunWhenThePlayerMeetsIt) {
    const FinaleCase cases[] = {
        {"bricks wall", 12, {FinaleKind::BricksWall, {}, 0}, expectCompleted},
        {"valued walls: the number stops at the first wall above it",
         120,
         {FinaleKind::ValuedWalls, {50, 100, 200}},
         [](FinaleRun& r) {
             expectCompleted(r);
             auto walls = r.level->getComponentsInChildren<game::CompleteObstacleValue>(true);
             ASSERT_EQ(walls.size(), 3u);
             // Through 50 and 100, stopped at 200 (its trigger's front face, 15 units further).
             EXPECT_FALSE(walls[0]->object().activeSelf() || walls[1]->object().activeSelf());
             EXPECT_TRUE(walls[2]->object().activeSelf());
             EXPECT_NEAR(r.stoppedAt, walls[2]->transform().position().z - 1.25f, 1.0f);
             EXPECT_FALSE(r.scene.player->IsCompleteFinal);  // a valued stop, not the brick wall
         }},
        {"valued walls: a number above them all meets the brick wall",
         500,
         {FinaleKind::ValuedWalls, {50, 100}},
         [](FinaleRun& r) {
             expectCompleted(r);
             for (auto* wall : r.level->getComponentsInChildren<game::CompleteObstacleValue>(true))
                 EXPECT_FALSE(wall->object().activeSelf());
             EXPECT_TRUE(r.scene.player->IsCompleteFinal);
         }},
        {"cylinder",
         12,
         {FinaleKind::Cylinder, {}, 0},
         [](FinaleRun& r) {
             expectCompleted(r);
             EXPECT_TRUE(r.scene.sent("Trigger_FinalCylinder_lastObject1"));
         }},
        {"break wall, then the brick wall",
         12,
         {FinaleKind::BreakWall, {}, 0},
         [](FinaleRun& r) {
             expectCompleted(r);
             Object* glass = r.level->find("Contents/BreakWallFinale/GlassWall");
             ASSERT_NE(glass, nullptr);
             EXPECT_FALSE(glass->activeSelf());  // shattered as the number passed
             EXPECT_TRUE(r.scene.player->Iscomplete);
         }},
        {"hexagon", 12, {FinaleKind::Hexagon, {}, 30}, expectBlockingStop},
        {"blocking number", 12, {FinaleKind::BlockingNumber, {}, 400}, expectBlockingStop},
        {"endless hexagon",
         12,
         {FinaleKind::InfiniteHexagon, {}, 0},
         [](FinaleRun& r) {
             EXPECT_FALSE(r.scene.mover->enabled());
             EXPECT_EQ(r.scene.panelOpenings(), 1);
             EXPECT_EQ(r.scene.level(), 0);  // the endless track does not advance the level
             EXPECT_EQ(r.scene.prefs.getInt(game::prefs::InFiniteTrack), 1);
         }},
    };
    for (const FinaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        FinaleRun r(c.number, c.finale);
        r.run();
        EXPECT_GT(r.stoppedAt, kLength);
        c.check(r);
    }
}

TEST(Finales, ATargetTheBulletsBrokeLetsTheNumberThroughToTheLevelsEnd) {
    struct Case {
        const char* name;
        LevelFinale finale;
        void (*breakTarget)(FinaleRun&);
    };
    const Case cases[] = {
        {"hexagon broken open",
         {FinaleKind::Hexagon, {}, 3},
         [](FinaleRun& r) {
             auto hexagons = r.level->getComponentsInChildren<game::MoneyHexagonListiner>();
             ASSERT_EQ(hexagons.size(), 1u);
             engine::Collider& bullet = r.scene.thing("", game::layers::Bullet);
             for (int hit = 0; hit < 3; ++hit) hexagons[0]->onTriggerEnter(bullet);
             ASSERT_TRUE(hexagons[0]->broken());
         }},
        {"blocking number broken by a bigger bullet",
         {FinaleKind::BlockingNumber, {}, 400},
         [](FinaleRun& r) {
             auto blocks = r.level->getComponentsInChildren<game::NonPlayerNum>();
             ASSERT_EQ(blocks.size(), 1u);
             blocks[0]->BreakNumbers();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinaleRun r(12, c.finale);
        c.breakTarget(r);
        r.run();
        EXPECT_GT(r.stoppedAt, kLength + 30);         // past where the target stood
        EXPECT_FALSE(r.scene.player->isHexaTrigger);  // no blocking stop, no revive offer
        expectCompleted(r);
        EXPECT_TRUE(r.scene.player->IsCompleteFinal);
    }
}

TEST(Finales, ValuedWallsShowTheirValuesInTheCompactForm) {
    FinaleRun r(12, {FinaleKind::ValuedWalls, {900, 25000, 2'000'000}});
    std::vector<std::string> shown;
    for (auto* wall : r.level->getComponentsInChildren<game::CompleteObstacleValue>(true)) {
        auto* label = wall->object().child(0)->getComponent<engine::ui::WorldLabel>();
        ASSERT_NE(label, nullptr);
        shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"900", "25.0K", "200.0M"}));
}

}  // namespace
}  // namespace content
