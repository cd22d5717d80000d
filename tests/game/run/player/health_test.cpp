// Hearts, death and the restart paths: which heart each hit takes and whose particle plays, that
// death is final, the restart panel 2 s after death with game time frozen, and that every restart
// path reloads the scene, including the simpler panel whose wait runs on game time.

#include <gtest/gtest.h>

#include "../track/targets_fixture.h"
#include "game/run/player/player_health.h"
#include "game/stage/object_mover.h"

namespace game::test::targets {
namespace {

// Two different ids, so that sprites() can tell a full heart from an empty one.
constexpr engine::ui::SpriteId kFull = 1, kEmpty = 2;

/// A scene "Run" that builds the player's hearts, a mover and both restart panels, and counts
/// its builds: a reload builds it again.
struct HeartsScene {
    // Declared first and so destroyed last: the raw pointers below point at objects this world
    // owns.
    TargetWorld w;
    int builds = 0;
    int hearts = 3;
    PlayerHealth* health = nullptr;
    ObjectMover* mover = nullptr;
    engine::Object* panel = nullptr;
    Button* button = nullptr;
    RestartPanelControl* simplePanel = nullptr;
    PlayerCrash* crash = nullptr;
    std::vector<engine::render::ParticleSystem*> particles;

    // The heart count is stored before the body runs, because loadSceneNow calls build, which
    // reads it. The registered callback captures this, so the fixture must stay at one address for
    // as long as the world can reload.
    explicit HeartsScene(int heartCount = 3) : hearts(heartCount) {
        w.world.registerScene("Run", [this](engine::World& world) { build(world); });
        w.world.loadSceneNow("Run");
        w.frames(1);
    }
    // Runs on the first load and again on each reload, pointing every member at the new scene's
    // objects. After a reload, s.health or s.panel therefore means the new one.
    void build(engine::World& world) {
        ++builds;
        // Without this a reload would leave the old scene's particle systems in front of the new
        // ones, and playing() would read them.
        particles.clear();
        engine::Object& player = world.createObject("Player");
        player.setTag("Player");
        // Inactive while its fields are filled in and activated as the last step, so that code run
        // on activation finds the hearts, the panel and the button in place.
        player.setActive(false);
        health = &player.addComponent<PlayerHealth>();
        crash = &player.addComponent<PlayerCrash>();
        mover = &player.addComponent<ObjectMover>();
        health->fullHeart = kFull;
        health->emptyHeart = kEmpty;
        for (int i = 0; i < hearts; ++i) {
            health->hearts.emplace_back(&world.createObject("Heart").addComponent<engine::ui::Image>());
            particles.push_back(
                &world.createObject("HeartBurst").addComponent<engine::render::ParticleSystem>());
            health->heartParticles.emplace_back(particles.back());
        }
        panel = &world.createObject("RestartPanel");
        panel->setActive(false);
        button = &world.createObject("RestartButton", panel).addComponent<Button>();
        health->RestartPanel = panel;
        health->restartButton = button;
        engine::Object& simple = world.createObject("SimplePanel");
        simplePanel = &simple.addComponent<RestartPanelControl>();
        // Both restart paths share one panel object, so s.panel shows the effect of either.
        simplePanel->RestartPanel = panel;
        player.setActive(true);
    }
    std::vector<engine::ui::SpriteId> sprites() const {
        std::vector<engine::ui::SpriteId> out;
        for (auto& h : health->hearts) out.push_back(h->sprite);
        return out;
    }
    // In heart order: after one hit on three hearts the result is false, false, true.
    std::vector<bool> playing() const {
        std::vector<bool> out;
        for (auto* p : particles) out.push_back(p->isPlaying());
        return out;
    }
    float timeScale() { return w.world.time().timeScale(); }
};

// No frame runs between the two hits, so the last heart's particle is still playing when the
// middle one starts.
TEST(Hearts, EachHitTakesTheLastFullHeart) {
    HeartsScene s;
    EXPECT_EQ(s.sprites(), (std::vector<engine::ui::SpriteId>{kFull, kFull, kFull}));
    s.health->TakeHit();
    EXPECT_EQ(s.playing(), (std::vector<bool>{false, false, true}));
    s.health->TakeHit();
    EXPECT_EQ(s.playing(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(s.sprites(), (std::vector<engine::ui::SpriteId>{kFull, kEmpty, kEmpty}));
    EXPECT_FALSE(s.health->isDead);
    s.w.run(1.1f);  // a heart's particle emits for particleDuration
    EXPECT_EQ(s.playing(), (std::vector<bool>{false, false, false}));
}

TEST(Hearts, InstantDeathTakesEveryHeartLeft) {
    HeartsScene s;
    s.health->TakeHit();
    // Lets the first hit's burst end, so the false in the third place below shows that a heart
    // already empty does not burst again.
    s.w.run(1.1f);
    s.health->InstantDeath();
    EXPECT_EQ(s.playing(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(s.health->currentHealth, 0);
    EXPECT_TRUE(s.health->isDead);
    EXPECT_EQ(s.mover->moveSpeed, 0);
}

TEST(Hearts, DeathIsFinal) {
    HeartsScene s;
    for (int i = 0; i < 3; ++i) s.health->TakeHit();
    ASSERT_TRUE(s.health->isDead);
    // With the earlier bursts over, any particle started by the two calls below would show up in
    // playing().
    s.w.run(1.1f);
    s.health->TakeHit();
    s.health->InstantDeath();
    EXPECT_EQ(s.health->currentHealth, 0);
    EXPECT_EQ(s.playing(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(s.button->onClick.listenerCount(), 1u);  // wired once
}

// Health starts at 0 here, and the hit must leave it there rather than at -1.
TEST(Hearts, WithNoHeartsTheFirstHitKills) {
    HeartsScene s(0);
    s.health->TakeHit();
    EXPECT_EQ(s.health->currentHealth, 0);
    EXPECT_TRUE(s.health->isDead);
}

TEST(Hearts, TheLastHeartStopsTheRunAndFreezesTimeUnderThePanel) {
    HeartsScene s;
    for (int i = 0; i < 3; ++i) s.health->TakeHit();
    EXPECT_EQ(s.mover->moveSpeed, 0);
    // 1.9 s and then 0.2 s more fall on either side of the 2 s delay, so the panel must open
    // between them.
    s.w.run(1.9f);
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(s.timeScale(), 1);
    s.w.run(0.2f);
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_EQ(s.timeScale(), 0);
    s.w.run(3.0f);  // frozen: nothing reloads on its own
    EXPECT_EQ(s.builds, 1);
}

TEST(Hearts, RestartFromTheFrozenPanelReloadsAtNormalSpeed) {
    HeartsScene s;
    s.health->InstantDeath();
    s.w.run(2.5f);
    ASSERT_EQ(s.timeScale(), 0);
    ASSERT_TRUE(s.button->click());
    // Checked before any frame runs: the click itself restores time and hides the panel, while the
    // reload is given the frames that follow.
    EXPECT_EQ(s.timeScale(), 1);
    EXPECT_FALSE(s.panel->activeSelf());
    s.w.frames(3);
    EXPECT_EQ(s.builds, 2);
    EXPECT_EQ(s.health->currentHealth, 3);  // the new scene's hearts
    EXPECT_FALSE(s.health->isDead);
    EXPECT_EQ(s.timeScale(), 1);
}

// A wait on game time would never end at time scale 0, so the reload also proves that the click
// set time moving again. The runs of 0.4 s and 0.2 s straddle the 0.5 s wait.
TEST(Hearts, TheSimplerPanelRestartsEvenWhenTheHeartsFrozeTime) {
    HeartsScene s;
    s.health->InstantDeath();
    s.w.run(2.5f);
    ASSERT_EQ(s.timeScale(), 0);
    s.simplePanel->OnRestartButtonClicked();
    EXPECT_FALSE(s.panel->activeSelf());
    s.w.run(0.4f);
    EXPECT_EQ(s.builds, 1);  // its wait is 0.5 s of game time
    s.w.run(0.2f);
    EXPECT_EQ(s.builds, 2);
}

TEST(PlayerCrash, ReloadsAtTheFirstObstacleOnly) {
    HeartsScene s;
    engine::Object& rock = s.w.world.createObject("Rock");
    // The collision is built by hand and passed straight to the handler, so no physics step is
    // involved. It points at the rock, so tagging the rock later changes what the same collision
    // reports.
    engine::Collision touch;
    touch.object = &rock;
    s.crash->onCollisionEnter(touch);
    s.w.frames(2);
    EXPECT_EQ(s.builds, 1);
    rock.setTag("Obstacle");
    s.crash->onCollisionEnter(touch);
    s.w.frames(2);
    EXPECT_EQ(s.builds, 2);
}

}  // namespace
}  // namespace game::test::targets
