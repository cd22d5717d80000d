// Hazards: what a hit costs (one heart, or all of them when the hazard carries a negative block),
// that any kind of hazard hurts, the harmless pause after a hit, and the saw's and pendulum's
// paths on the game clock.

#include <gtest/gtest.h>

#include "game/run/player/player_health.h"
#include "game/run/track/hazard_movers.h"
#include "game/run/track/non_player_num.h"
#include "game/run/track/obstacle_controller.h"
#include "targets_fixture.h"

namespace game::test::targets {
namespace {

// HazardRig sets up a tagged player with hearts and a hazard with a box and a particle burst, then
// passes hand-made Collision objects to the hazard's onCollisionEnter. Damage is read from
// PlayerHealth, and the pause from the hazard's own collider, which is switched off and comes back
// as the world's frames advance. The mover tests need no player: they check the saw's wave as a
// plain function and the pendulum against its own start time.
struct HazardRig {
    TargetWorld w;
    engine::Object& playerObject = w.world.createObject("Player");
    PlayerHealth* health = nullptr;
    ObstacleController* hazard = nullptr;
    engine::render::ParticleSystem* burst = nullptr;

    explicit HazardRig(std::string kind, int hearts = 3) {
        playerObject.setTag("Player");
        // The hearts are added while the player is inactive, so the creation step of PlayerHealth
        // finds the full list.
        playerObject.setActive(false);
        health = &playerObject.addComponent<PlayerHealth>();
        for (int i = 0; i < hearts; ++i)
            health->hearts.emplace_back(&w.world.createObject("Heart").addComponent<engine::ui::Image>());
        playerObject.setActive(true);
        hazard = &w.wired<ObstacleController>("Hammer", [&](ObstacleController& h) {
            h.object().addComponent<engine::BoxCollider>();
            h.object().transform().setPosition({2, 0, 30});
            h.objTag = kind;
            burst = &w.world.createObject("Burst").addComponent<engine::render::ParticleSystem>();
            h.hitParticles = burst;
        });
        w.frames(1);
    }
    void collide(engine::Object& with) {
        engine::Collision c;
        c.object = &with;
        hazard->onCollisionEnter(c);
    }
    void collide() { collide(playerObject); }
};

TEST(Hazard, AnyKindCostsOneHeartAndPlaysItsParticlesAtTheHazard) {
    for (const char* kind : {"hammer", "spike", "punch", "", "rock"}) {
        SCOPED_TRACE(kind);
        HazardRig rig(kind);
        rig.collide();
        EXPECT_EQ(rig.health->currentHealth, 2);
        EXPECT_FALSE(rig.health->isDead);
        EXPECT_TRUE(rig.burst->isPlaying());
        // The burst was created as a separate object and never placed, so the hazard must have
        // moved it to its own position.
        EXPECT_EQ(rig.burst->object().transform().position(), glm::vec3(2, 0, 30));
    }
}

TEST(Hazard, ANegativeBlockOnTheHazardKillsWhateverHeartsAreLeft) {
    for (bool negative : {true, false}) {
        HazardRig rig("spike");
        // The block is added after the hazard's creation and first frame, so it has to be found
        // later than that.
        auto& block = rig.hazard->object().addComponent<NonPlayerNum>();
        block.IsNegativeNum = negative;
        rig.collide();
        EXPECT_EQ(rig.health->currentHealth, negative ? 0 : 2);
        EXPECT_EQ(rig.health->isDead, negative);
    }
}

TEST(Hazard, StaysHarmlessForItsDisableTimeAfterAHit) {
    HazardRig rig("hammer");
    rig.hazard->disableTime = 1.0f;
    rig.collide();
    // The handler is called directly and a disabled collider cannot hold the call back, so the
    // hazard itself must refuse the second hit.
    rig.collide();  // same step, or within the second: no second heart
    EXPECT_EQ(rig.health->currentHealth, 2);
    EXPECT_FALSE(rig.hazard->col->enabled());
    rig.w.run(0.9f);
    rig.collide();
    EXPECT_EQ(rig.health->currentHealth, 2);
    // Brings the total to 1.1 s, just past the disable time of 1 s.
    rig.w.run(0.2f);
    EXPECT_TRUE(rig.hazard->col->enabled());
    rig.collide();
    EXPECT_EQ(rig.health->currentHealth, 1);
}

TEST(Hazard, IgnoresWhatIsNotThePlayerOrHasNoHearts) {
    HazardRig rig("hammer");
    engine::Object& crate = rig.w.world.createObject("Crate");
    rig.collide(crate);
    engine::Object& other = rig.w.world.createObject("Stranger");
    other.setTag("Player");  // a player without hearts
    rig.collide(other);
    EXPECT_EQ(rig.health->currentHealth, 3);
    // An ignored contact must not start the pause either, or a crate could shield the player.
    EXPECT_TRUE(rig.hazard->col->enabled());
    EXPECT_FALSE(rig.burst->isPlaying());
}

TEST(HazardMovers, SawSwingsOnATriangleWaveOfTheGameClock) {
    struct Case {
        float t, expected;
    };
    // Defaults: 5 units at 3 units per second, turning around every 5/3 s.
    const Case cases[] = {{0, 0}, {1, 3}, {5.0f / 3, 5}, {2, 4}, {10.0f / 3, 0}, {4, 2}, {-1, 3}};
    // The position repeats every 10 units of travel: t = 2 is 6 units, so 10 - 6 = 4; t = 4 is 12,
    // which wraps to 2. Negative time wraps as well: -3 becomes 7, giving 3.
    for (const Case& c : cases) EXPECT_NEAR(SawTrap::pingPong(c.t * 3, 5), c.expected, 1e-4f) << c.t;
    // A length of 0 must give 0 rather than a division by zero.
    EXPECT_EQ(SawTrap::pingPong(3, 0), 0.0f);
}

TEST(HazardMovers, PendulumKeepsItsSceneRotationUntilItsStartDelay) {
    TargetWorld w;
    auto& pendulum = w.wired<PendulumRotation>("Pendulum", [](PendulumRotation& p) {
        p.startDelay = 2;
        p.object().transform().setLocalEulerAngles({0, 0, 30});
    });
    w.run(1.5f);
    EXPECT_NEAR(pendulum.transform().localEulerAngles().z, 30, 1e-3f);
    w.run(1.0f);
    // The swing is timed from the pendulum's own startTime, not from the start of the world.
    float since = w.world.time().time() - pendulum.startTime;
    float z = pendulum.transform().localEulerAngles().z;
    // Brings an angle such as 330 back to -30 so it can be compared with the signed sine.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, 45 * std::sin(since * 2), 0.5f);
}

}  // namespace
}  // namespace game::test::targets
