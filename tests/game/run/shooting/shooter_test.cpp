// The auto-shooter and its pool: skill gates, fire timing on the game clock, volley placement,
// and reuse of pooled bullets.

#include <gtest/gtest.h>

#include "../run_fixture.h"
#include "engine/core/scene/transform.h"

namespace game::test {
namespace {

/// Counts how often any bullet is handed out (each hand-out shows the bullet).
struct HandOutCounter : engine::Component {
    // Shared by all bullets, and it outlives a single world, so ShooterWorld sets it back to zero
    // on construction. Without that, table rows would add to each other's counts.
    static inline int handedOut = 0;
    void onEnable() override { ++handedOut; }
};

// A player with five shoot points and a pool of bare bullets that carry only the counter, with no
// glyph row or physics body. The shooter starts with a volley size of 0, so a test has to set
// CurrentSpawnBullet before automatic fire hands anything out.
struct ShooterWorld : RunWorld {
    engine::Object& prefab = object("BulletTemplate");
    engine::Object& poolObject = object("Pool");
    BulletPoolManager* pool = nullptr;
    engine::Object& playerObject = object("Player");
    PlayerShootController& shooter = playerObject.addComponent<PlayerShootController>();

    explicit ShooterWorld(int poolSize = 20) {
        // The template is inactive, so bullets made to fill the pool don't count as handed out;
        // the counter moves when one is shown.
        prefab.setActive(false);
        prefab.addComponent<HandOutCounter>();
        HandOutCounter::handedOut = 0;
        poolObject.setActive(false);  // wired before its creation step runs
        pool = &poolObject.addComponent<BulletPoolManager>();
        pool->bulletPrefab = prefab;
        pool->poolSize = poolSize;
        poolObject.setActive(true);
        const float xs[] = {0, -1, 1, -2, 2};
        engine::Ref<engine::Object>* points[] = {&shooter.BulletShootPoint, &shooter.BulletShootPoint2,
                                                 &shooter.BulletShootPoint3, &shooter.BulletShootPoint4,
                                                 &shooter.BulletShootPoint5};
        // The points are children of the player, one unit ahead of it, so they follow its
        // position. The order 0, -1, 1, -2, 2 is the order in which a volley's bullets are later
        // compared.
        for (int i = 0; i < 5; ++i) {
            engine::Object& p = world.createObject("ShootPoint" + std::to_string(i + 1), &playerObject);
            p.transform().setLocalPosition({xs[i], 0, 1});
            *points[i] = p;
        }
    }
};

TEST(PlayerShootSkills, GatesChangeRateAndRangeWithinBounds) {
    using Skill = GateControllerShooting::SkillTypes;
    struct Case {
        const char* name;
        Skill skill;
        float amount, rateBefore, rangeBefore, rateAfter, rangeAfter;
    };
    const Case cases[] = {
        {"+5 shortens the pause by 0.1", Skill::FireRate, 5, 0.75f, 10, 0.65f, 10},
        {"+10 at 0.1 stops at the floor", Skill::FireRate, 10, 0.1f, 10, 0.075f, 10},
        {"-15 lengthens it by 0.3", Skill::FireRate, -15, 0.75f, 10, 1.05f, 10},
        {"range +10 adds 2", Skill::Range, 10, 0.75f, 12, 0.75f, 14},
        {"range -30 at 12 stops at 10", Skill::Range, -30, 0.75f, 12, 0.75f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShooterWorld w;
        w.shooter._fireRate = c.rateBefore;
        w.shooter._attackRange = c.rangeBefore;
        // Raised without running a frame: the shooter already listens once its component has been
        // added, and the change applies at once.
        EventManager::OnGetSkill().raise(c.skill, c.amount);
        EXPECT_FLOAT_EQ(w.shooter._fireRate, c.rateAfter);
        EXPECT_FLOAT_EQ(w.shooter._attackRange, c.rangeAfter);
    }
}

// The second gate brings the pause to 0.65, not 0.55, so the one raised while the shooter was
// disabled is dropped and not applied late. It also shows that re-enabling registers the listener
// just once.
TEST(PlayerShootSkills, ADisabledShooterHearsNoGate) {
    ShooterWorld w;
    w.shooter.setEnabled(false);
    EventManager::OnGetSkill().raise(GateControllerShooting::SkillTypes::FireRate, 5);
    EXPECT_FLOAT_EQ(w.shooter._fireRate, 0.75f);
    w.shooter.setEnabled(true);
    EventManager::OnGetSkill().raise(GateControllerShooting::SkillTypes::FireRate, 5);
    EXPECT_FLOAT_EQ(w.shooter._fireRate, 0.65f);
}

// The first volley leaves at once and later ones follow each pause, so 0.9 seconds at 0.25 gives
// volleys near 0, 0.25, 0.5 and 0.75: four, times the bullets in each. A volley size without a
// pattern, such as 0 or 2, fires nothing.
TEST(PlayerShootTiming, VolleysFollowTheFireRateOnTheGameClock) {
    struct Case {
        const char* name;
        int perVolley;   ///< CurrentSpawnBullet
        float fireRate;  ///< seconds
        float timeScale;
        float seconds;  ///< of real time, at 60 frames a second
        int handedOut;
    };
    const Case cases[] = {
        {"a new shooter fires nothing", 0, 0.75f, 1, 1.0f, 0},
        {"volleys of two are not a pattern", 2, 0.25f, 1, 1.0f, 0},
        {"one a volley, four volleys in 0.9 s", 1, 0.25f, 1, 0.9f, 4},
        {"three a volley", 3, 0.25f, 1, 0.9f, 12},
        {"five a volley", 5, 0.25f, 1, 0.9f, 20},
        {"time stopped: only the first volley", 1, 0.25f, 0, 0.9f, 1},
        {"a pause of zero fires every frame", 1, 0.0f, 1, 0.5f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShooterWorld w(30);
        w.shooter.CurrentSpawnBullet = c.perVolley;
        w.shooter._fireRate = c.fireRate;
        // Frames keep running at scale 0 while game time stands still, so the next volley never
        // becomes due.
        w.world.time().setTimeScale(c.timeScale);
        // Adding a half rounds to the nearest frame count; a plain cast could lose a frame when
        // 0.9 times 60 lands just under 54.
        w.frames(int(c.seconds * 60 + 0.5f));
        EXPECT_EQ(HandOutCounter::handedOut, c.handedOut);
    }
}

TEST(PlayerShootTiming, FirstVolleyComesAtOnceWhenShootingResumes) {
    ShooterWorld w;
    w.shooter.CurrentSpawnBullet = 1;
    w.frames(1);
    EXPECT_EQ(HandOutCounter::handedOut, 1);
    w.shooter.isShoot = false;
    // One second of idling is longer than the default pause of 0.75. The count of 2 after resuming
    // means a single volley comes at once, with no burst to make up for the time spent not
    // shooting.
    w.frames(60);
    EXPECT_EQ(HandOutCounter::handedOut, 1);
    w.shooter.isShoot = true;
    w.frames(1);
    EXPECT_EQ(HandOutCounter::handedOut, 2);
}

// The shooter's own volley size stays 0, so both counted bullets come from the gun. Stopping at 59
// frames keeps clear of the third shot, due at about one second.
TEST(PlayerShootTiming, GunFiresAtItsRateNotEveryFrame) {
    ShooterWorld w;
    auto& gun = w.object("Gun").addComponent<Gun>();
    gun.bulletSpawnPoint = w.shooter.BulletShootPoint;
    w.frames(59);  // 0.98 s: shots at the start and after 0.5 s
    EXPECT_EQ(HandOutCounter::handedOut, 2);
}

TEST(PlayerShootVolley, FiveBulletsLeaveFromTheirPointsAtTheirYaws) {
    ShooterWorld w;
    w.playerObject.transform().setPosition({3, 0, 7});
    w.frames(1);  // the first frame turns automatic fire on; it fires nothing at volley size 0
    // Automatic fire is switched off before the volley size is set, so the later frame adds no
    // bullets to the five fired by hand.
    w.shooter.isShoot = false;
    w.shooter.CurrentSpawnBullet = 5;
    w.shooter.shootfire();
    // Bullets in flight remain children of the pool, so the active children in child order are the
    // volley in firing order.
    std::vector<engine::Object*> fired;
    for (engine::Object* b : w.poolObject.children())
        if (b->activeSelf()) fired.push_back(b);
    ASSERT_EQ(fired.size(), 5u);
    // World positions are the player's x of 3 plus each point's offset, with z at 7 + 1 = 8. They
    // are compared before another frame runs, while the bullets are still at their points.
    const float xs[] = {3, 2, 4, 1, 5};
    const float yaws[] = {180, 160, 200, 190, 170};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fired[std::size_t(i)]->transform().position(), glm::vec3(xs[i], 0, 8)) << i;
    w.frames(1);  // the zero-length turns apply at the tweens' next update
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(fired[std::size_t(i)]->transform().eulerAngles().y, yaws[i], 1e-3f) << i;
}

// The pool starts with 20 bullets, so the 21st request has to create one. After all are returned,
// another 21 requests are met without a new child, which shows that the extra bullet stays in the
// pool.
TEST(BulletPool, GrowsToTheMostInFlightAndReusesBullets) {
    ShooterWorld w;
    std::vector<engine::Object*> inFlight;
    for (int i = 0; i < 21; ++i) inFlight.push_back(w.pool->GetBullet());
    EXPECT_EQ(w.poolObject.childCount(), 21u);
    EXPECT_TRUE(w.pool->bullets.empty());
    for (engine::Object* b : inFlight) w.pool->ReturnBullet(*b);
    EXPECT_EQ(w.pool->bullets.size(), 21u);
    for (int i = 0; i < 21; ++i) w.pool->GetBullet();
    EXPECT_EQ(w.poolObject.childCount(), 21u);  // every one of them reused
}

// Two requests empty this pool of two. If the second return were stored, the list would hold the
// same bullet twice and hand it to two shots at once; ignoring it leaves one entry, so the request
// after it must create a third bullet.
TEST(BulletPool, ASecondReturnOfOneBulletIsIgnored) {
    ShooterWorld w(2);
    engine::Object* a = w.pool->GetBullet();
    engine::Object* b = w.pool->GetBullet();
    w.pool->ReturnBullet(*a);
    w.pool->ReturnBullet(*a);  // the other side of the same contact
    EXPECT_EQ(w.pool->bullets.size(), 1u);
    engine::Object* next = w.pool->GetBullet();
    engine::Object* after = w.pool->GetBullet();
    EXPECT_EQ(next, a);
    EXPECT_NE(after, a);  // a new bullet, not the same one handed out twice
    EXPECT_NE(after, b);
    EXPECT_TRUE(a->activeSelf());
}

}  // namespace
}  // namespace game::test
