// A headless run with physics: a player of 8 fires volleys of three bullets at a plain block of
// 20, a negative block of 5 and a blocking block of 12, one lane each, and the blocks change as
// the rules say.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/physics/physics.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "run_fixture.h"

namespace game::test {
namespace {

struct ScenarioWorld : RunWorld {
    engine::Physics& physics = engine::Physics::of(world);
    engine::render::RenderSystem* effect = installBreakEffect();
    GlyphRowRig playerRig, bulletRig;
    /// Each change of a watched block's number, with the frame it was seen after.
    struct Change {
        int frame;
        const NonPlayerNum* block;
        std::int32_t number;
        bool operator==(const Change&) const = default;
    };
    std::vector<std::pair<const NonPlayerNum*, std::int32_t>> watched;  ///< each block, its last number
    std::vector<Change> changes;
    int frameCount = 0;

    ScenarioWorld() {
        physics.setLayerCollision(layers::Bullet, layers::PlayerNumber, false);
        prefs.setInt(prefs::SetnumFirst, 1);
        prefs.setInt(prefs::PlayerNumber, 8);
    }

    /// Frames until `seconds` of game time have passed, noting every change of a block's number.
    void run(float seconds) {
        double until = world.time().timeAsDouble() + seconds;
        while (world.time().timeAsDouble() < until) {
            world.frame(1 / 60.0f);
            ++frameCount;
            for (auto& [block, last] : watched)
                if (block->number != last) changes.push_back({frameCount, block, last = block->number});
        }
    }

    PlayerShootController& player() {
        engine::Object& o = object("Player");
        o.setLayer(layers::PlayerNumber);
        auto& number = withRow<NumberPlayer>(o, playerRig);
        number.AllNumberCollider->isTrigger = true;
        auto& shooter = o.addComponent<PlayerShootController>();
        shooter.CurrentSpawnBullet = 3;
        shooter._fireRate = 0.5f;
        shooter.BulletSpeed = 20;
        engine::Ref<engine::Object>* points[] = {&shooter.BulletShootPoint, &shooter.BulletShootPoint2,
                                                 &shooter.BulletShootPoint3};
        const float lanes[] = {0, -4, 4};
        for (int i = 0; i < 3; ++i) {
            engine::Object& p = world.createObject("ShootPoint", &o);
            p.transform().setLocalPosition({lanes[i], 0, 1});
            *points[i] = p;
        }
        return shooter;
    }
    BulletPoolManager& pool(int size) {
        engine::Object& bullet = object("Bullet");
        bullet.setActive(false);
        bullet.setLayer(layers::Bullet);
        auto& body = bullet.addComponent<engine::Rigidbody>();
        body.useGravity = false;
        auto& maker = withRow<ShooterNumberMaker>(bullet, bulletRig);
        maker.AllNumberCollider->size = glm::vec3(0.5f);
        engine::Object& o = object("Pool");
        o.setActive(false);
        auto& p = o.addComponent<BulletPoolManager>();
        p.bulletPrefab = bullet;
        p.poolSize = size;
        o.setActive(true);
        return p;
    }
    NonPlayerNum& block(float x, std::int32_t value, bool negative, bool blocking) {
        engine::Object& o = object("Block", {x, 0, 8});
        o.setTag(std::string(tags::NonPlayerNum));
        GlyphRowRig rig;
        auto& b = withRow<NonPlayerNum>(o, rig);
        giveMeshes(rig);
        b.AllNumberCollider->isTrigger = true;
        b.AllNumberCollider->size = {2, 2, 1};
        b.number = value;
        b.IsNegativeNum = negative;
        b.IsCompNum = blocking;
        b.MinusSign = world.createObject("-", rig.numbersparent);
        watched.emplace_back(&b, value);
        return b;
    }
};

TEST(RunScenario, VolleysWearDownTurnAndBreakBlocks) {
    ScenarioWorld w;
    PlayerShootController& shooter = w.player();
    BulletPoolManager& pool = w.pool(6);
    NonPlayerNum& plain = w.block(0, 20, false, false);
    NonPlayerNum& negative = w.block(-4, 5, true, false);
    NonPlayerNum& blocking = w.block(4, 12, false, true);

    w.run(0.7f);  // the first volley has landed; the second is on its way
    EXPECT_EQ(plain.number, 28);
    EXPECT_EQ(negative.number, 3);
    EXPECT_FALSE(negative.IsNegativeNum);  // 8 took it past zero
    EXPECT_FALSE(negative.MinusSign->activeSelf());
    EXPECT_EQ(blocking.number, 4);
    EXPECT_TRUE(blocking.object().activeSelf());

    w.run(0.25f);  // the second volley has landed, the third is not fired yet
    shooter.isShoot = false;
    w.run(1.0f);
    EXPECT_EQ(plain.number, 36);
    EXPECT_EQ(negative.number, 11);                              // collected like any plain block from now on
    EXPECT_EQ(blocking.transform().localScale(), glm::vec3(3));  // 8 exceeded 4: broken
    if (w.effect) {
        EXPECT_FALSE(blocking.object().activeSelf());
        EXPECT_EQ(w.effect->activeBreaks(), 1u);  // its one glyph, "4"
    }

    // Every bullet came back, none twice, and the pool never had to grow.
    EXPECT_EQ(pool.bullets.size(), 6u);
    EXPECT_EQ(pool.object().childCount(), 6u);
    for (auto& b : pool.bullets) EXPECT_EQ(b->getComponent<ShooterNumberMaker>()->number, 8);

    // Each volley's bullets land in one step, one per lane, and each block takes each bullet once:
    // the bullet that breaks the blocking block leaves its number as it was.
    ASSERT_EQ(w.changes.size(), 5u);
    int first = w.changes[0].frame, second = w.changes[3].frame;
    EXPECT_LT(first, second);
    std::vector<ScenarioWorld::Change> got = w.changes, expected = {{first, &negative, 3},
                                                                    {first, &plain, 28},
                                                                    {first, &blocking, 4},
                                                                    {second, &negative, 11},
                                                                    {second, &plain, 36}};
    auto byBlock = [](const ScenarioWorld::Change& a, const ScenarioWorld::Change& b) {
        return std::tie(a.frame, a.block) < std::tie(b.frame, b.block);
    };
    std::sort(got.begin(), got.end(), byBlock);
    std::sort(expected.begin(), expected.end(), byBlock);
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace game::test
