// The crowd finales on the shipped builders: where the spread puts the men, how contacts cancel
// the crowds one for one and which side wins, and how the hole track completes. Contacts are
// handed to the rules directly, as the physics would deliver them; the men are held still so
// that only those contacts count.

#include "game/runner/crowds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/common/tags.h"
#include "runner_fixture.h"

namespace game::test {
namespace {

using engine::Object;

TEST(CrowdSpiral, ManIStandsDistanceTimesRootIFromTheCentreAtAngleRadiusTimesI) {
    struct Case {
        int i;
        glm::vec3 expected;
    };
    const float d = 0.5f, r = 2.0f;
    const Case cases[] = {
        {0, {0, 0, 0}},
        {1, {d * std::cos(r), 0, d * std::sin(r)}},
        {4, {2 * d * std::cos(4 * r), 0, 2 * d * std::sin(4 * r)}},
        {9, {3 * d * std::cos(9 * r), 0, 3 * d * std::sin(9 * r)}},
    };
    for (const Case& c : cases) {
        glm::vec3 p = spiralPoint(d, r, c.i);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.i;
        EXPECT_EQ(p.y, 0) << c.i;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.i;
    }
}

/// A crowd finale built by the shipped builder on the runner's scene, its men and enemies
/// created (hidden) at the level's first frames.
struct CrowdScene : RunnerScene {
    ClashComplete* volume = nullptr;
    PlayerCrowd* crowd = nullptr;
    EnemyCreator* enemies = nullptr;

    explicit CrowdScene(bool holeTrack) {
        Object& finale = piece(holeTrack ? content::buildHoleTrackFinale : content::buildCrowdClashFinale,
                               content::RunnerFinaleSettings{.z = 60});
        volume = finale.getComponentInChildren<ClashComplete>();
        crowd = finale.getComponentInChildren<PlayerCrowd>();
        enemies = finale.getComponentInChildren<EnemyCreator>();
        frames(2);
    }
    /// The finale starts, as the runner's contact starts it; 1.6 s later every figure is standing
    /// and knows its crowds. Nobody moves, so no contact but the test's own happens.
    void start() {
        volume->StartClash();
        frames(1);
        for (auto* p : world.findObjectsOfType<Player>()) p->speed = 0;
        for (auto* e : world.findObjectsOfType<Enemy>()) e->speed = 0;
        run(1.6f);
    }
    /// Keeps the first `n` figures of `list`; the others are hidden and out.
    static void keep(std::vector<engine::Ref<Object>>& list, size_t n) {
        for (size_t i = n; i < list.size(); ++i) list[i]->setActive(false);
        list.resize(n);
    }
    /// `enemy` touches `other` (a solid contact).
    static void hit(Object& enemy, Object& other) {
        engine::Collision c;
        c.object = &other;
        c.collider = other.getComponent<engine::Collider>();
        enemy.getComponent<Enemy>()->onCollisionEnter(c);
    }
    bool panelUp() const { return hub->CompletePannel->activeInHierarchy(); }
    int level() { return prefs.getInt(prefs::CurrentLevel); }
};

TEST(CrowdClash, TheSpreadShowsEveryManOnHisSpiralPoint) {
    CrowdScene s(false);
    ASSERT_GE(s.crowd->spawnClone, 50);
    ASSERT_LE(s.crowd->spawnClone, 64);
    ASSERT_GE(s.enemies->spawnClone, 30);
    ASSERT_LE(s.enemies->spawnClone, 48);
    for (auto& man : s.crowd->AllEnemies) EXPECT_FALSE(man->activeSelf()) << "hidden until the finale";
    s.volume->StartClash();
    s.run(1.05f);
    for (size_t i = 0; i < s.crowd->AllEnemies.size(); ++i) {
        Object& man = *s.crowd->AllEnemies[i];
        EXPECT_TRUE(man.activeSelf());
        glm::vec3 want = spiralPoint(s.crowd->Distance, s.crowd->Radius, int(i));
        glm::vec3 at = man.transform().localPosition();
        EXPECT_NEAR(at.x, want.x, 0.05f) << i;
        EXPECT_NEAR(at.z, want.z, 0.05f) << i;
    }
}

TEST(CrowdClash, ContactsCancelTheCrowdsOneForOneAndTheCrowdLeftStandingWins) {
    struct Case {
        const char* what;
        size_t men, enemies;
        bool playerWins;
        size_t menLeft, enemiesLeft;
    };
    const Case cases[] = {
        {"a larger crowd wins with the difference", 5, 3, true, 2, 0},
        {"a smaller crowd loses", 3, 5, false, 0, 2},
        {"equal crowds empty in the same step: the player wins", 4, 4, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrowdScene s(false);
        s.start();
        CrowdScene::keep(s.crowd->AllEnemies, c.men);
        CrowdScene::keep(s.enemies->AllEnemies, c.enemies);
        std::vector<engine::Ref<Object>> men = s.crowd->AllEnemies, enemies = s.enemies->AllEnemies;
        int levelBefore = s.level(), buildsBefore = s.builds;
        for (size_t i = 0; i < std::min(c.men, c.enemies); ++i) CrowdScene::hit(*enemies[i], *men[i]);
        EXPECT_EQ(s.crowd->AllEnemies.size(), c.menLeft);
        EXPECT_EQ(s.enemies->AllEnemies.size(), c.enemiesLeft);
        for (size_t i = 0; i < std::min(c.men, c.enemies); ++i) {
            EXPECT_FALSE(men[i]->activeSelf());
            EXPECT_FALSE(enemies[i]->activeSelf());
        }
        EXPECT_TRUE(s.enemies->BlueParticles->activeSelf()) << "the fight's effects show";
        s.run(0.5f);
        EXPECT_EQ(s.crowd->IsComplete, c.playerWins);
        EXPECT_EQ(s.trigger().IsFail, !c.playerWins);
        s.run(1.2f + 0.1f * float(c.menLeft));
        if (c.playerWins) {
            EXPECT_TRUE(s.panelUp());
            EXPECT_EQ(s.level(), levelBefore + 1);
            EXPECT_EQ(s.sent("Complete_level_1"), 1);
            EXPECT_FALSE(s.enemies->BlueParticles->activeSelf()) << "the fight's effects go with the win";
            // The winners stop and bob: each rises his bob's height above where he stood.
            std::vector<float> highest(s.crowd->AllEnemies.size(), -1e9f);
            for (int f = 0; f < 120; ++f) {
                s.frames(1);
                for (size_t i = 0; i < highest.size(); ++i) {
                    Object& man = *s.crowd->AllEnemies[i];
                    float rise =
                        man.transform().position().y - man.getComponent<JumpController>()->originalPosition.y;
                    highest[i] = std::max(highest[i], rise);
                }
            }
            for (size_t i = 0; i < highest.size(); ++i) {
                Object& man = *s.crowd->AllEnemies[i];
                EXPECT_FALSE(man.getComponent<Player>()->holdoff);
                EXPECT_NEAR(highest[i], man.getComponent<JumpController>()->jumpHeight, 1e-3f);
            }
            EXPECT_EQ(s.level(), levelBefore + 1) << "counted once";
            EXPECT_EQ(s.builds, buildsBefore) << "a won clash does not replay";
        } else {
            EXPECT_FALSE(s.panelUp());
            EXPECT_EQ(s.level(), levelBefore);
            EXPECT_GT(s.builds, buildsBefore) << "the lost clash replays the level";
        }
    }
}

TEST(CrowdClash, AnEnemyTakesOutOneStandingManAtMost) {
    CrowdScene s(false);
    s.start();
    CrowdScene::keep(s.crowd->AllEnemies, 3);
    CrowdScene::keep(s.enemies->AllEnemies, 3);
    auto men = s.crowd->AllEnemies;
    auto enemies = s.enemies->AllEnemies;
    // Two enemies meet the same man in one step: the second contact takes nobody.
    CrowdScene::hit(*enemies[0], *men[0]);
    CrowdScene::hit(*enemies[1], *men[0]);
    // An enemy that has knocked a man out takes no second one.
    CrowdScene::hit(*enemies[0], *men[1]);
    // Neither the runner nor anything not a man counts.
    CrowdScene::hit(*enemies[2], *s.runner);
    CrowdScene::hit(*enemies[2], *enemies[1]);
    EXPECT_EQ(s.crowd->AllEnemies.size(), 2u);
    EXPECT_EQ(s.enemies->AllEnemies.size(), 2u);
    EXPECT_TRUE(enemies[1]->activeSelf());
    EXPECT_TRUE(enemies[2]->activeSelf());
    EXPECT_TRUE(men[1]->activeSelf());
    EXPECT_TRUE(s.runner->activeSelf());
}

TEST(HoleTrack, OnlyTheDropThatEmptiesTheCrowdCompletesTheLevel) {
    CrowdScene s(true);
    EXPECT_EQ(s.enemies, nullptr);
    s.volume->StartClash();
    auto* walk = s.crowd->getComponent<HoleTrackPlayerControl>();
    EXPECT_TRUE(walk->enabled()) << "the crowd walks once the finale starts";
    walk->moveSpeed = 0;  // over no holes: only the test's drops count
    s.run(1.2f);
    CrowdScene::keep(s.crowd->AllEnemies, 2);
    auto men = s.crowd->AllEnemies;
    engine::Collider& down = *s.world.findWithTag(tags::HoleDown)->getComponent<engine::Collider>();
    auto drop = [&](Object& man) { man.getComponent<HoleSplitPlayer>()->onTriggerEnter(down); };
    int levelBefore = s.level();
    std::int32_t cashBefore = s.prefs.getInt(prefs::TotalCash);

    drop(*men[0]);
    drop(*men[0]);  // the same man meets a second volume on his way down
    EXPECT_EQ(s.crowd->AllEnemies.size(), 1u);
    EXPECT_EQ(s.level(), levelBefore) << "a man already out does not end the level";
    EXPECT_TRUE(walk->enabled());

    drop(*men[1]);
    EXPECT_TRUE(s.crowd->AllEnemies.empty());
    EXPECT_EQ(s.level(), levelBefore + 1);
    EXPECT_EQ(s.prefs.getInt(prefs::TotalCash), cashBefore + s.number().cashWorth())
        << "stored with the level";
    EXPECT_FALSE(walk->enabled()) << "the walk stops";
    EXPECT_TRUE(s.panelUp());

    drop(*men[1]);
    s.run(1.5f);
    EXPECT_EQ(s.level(), levelBefore + 1) << "a drop after the crowd is empty changes nothing";
    EXPECT_FALSE(s.trigger().IsFail) << "an empty hole-track crowd is no loss";
    EXPECT_EQ(s.sent("Complete_level_1"), 0) << "this ending sends no level event of its own";
}

}  // namespace
}  // namespace game::test
