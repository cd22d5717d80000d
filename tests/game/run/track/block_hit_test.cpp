// A number bullet against a numbered block: the one rule both meet, called as the bullet's
// contact calls it.

#include <gtest/gtest.h>

#include "../run_fixture.h"
#include "game/run/track/number_block_rule.h"

namespace game::test {
namespace {

// Each case builds a new BlockWorld and sends bullets into bulletHitsBlock by direct call, so no
// physics step decides the outcome. The constructor turns a Kind into the block's two flags, Plain
// leaving both false, and hit() readies the single bullet and calls the rule. The tests then read
// the block's number, flags, scale and glyph row, and look at the pool to see that the bullet came
// back.
enum class Kind { Plain, Negative, Blocking };

struct BlockWorld : RunWorld {
    // The rigs must stay declared above the references below: members initialise in declaration
    // order, and withRow is handed each rig.
    GlyphRowRig playerRig, blockRig, bulletRig;
    NumberPlayer& player = withRow<NumberPlayer>(object("Player"), playerRig);
    NonPlayerNum& block = withRow<NonPlayerNum>(object("Block"), blockRig);
    ShooterNumberMaker& bullet = withRow<ShooterNumberMaker>(object("Bullet"), bulletRig);
    BulletPoolManager& pool = emptyPool();

    BulletPoolManager& emptyPool() {
        engine::Object& o = object("Pool");
        // The pool is inactive while poolSize is set to 0, so activation creates no bullets of its
        // own and a later size of 1 can only be the returned one.
        o.setActive(false);
        auto& p = o.addComponent<BulletPoolManager>();
        p.poolSize = 0;
        o.setActive(true);
        return p;
    }

    engine::render::RenderSystem* effect = installBreakEffect();

    BlockWorld(Kind kind, std::int32_t value) {
        giveMeshes(blockRig);
        block.IsNegativeNum = kind == Kind::Negative;
        block.IsCompNum = kind == Kind::Blocking;
        block.MinusSign = object("-");
        block.BlueMaterial.color = {0, 0, 1, 1};
        block.ShootParticle = &object("ShootParticle").addComponent<engine::render::ParticleSystem>();
        block.AddNum(value);
    }
    /// One bullet of `value` reaches the block.
    void hit(std::int32_t value) {
        // Without the clear, a case with two bullets such as {50, 1} would list the same bullet
        // twice and miss the expected size of 1.
        pool.bullets.clear();  // the same bullet comes back for each hit
        // The previous hit left the bullet inactive, so it is shown again before the next contact.
        bullet.object().setActive(true);
        bullet.number = value;
        bulletHitsBlock(bullet, block);
    }
};

TEST(BulletAgainstBlock, WearsDownTurnsOrBreaks) {
    struct Case {
        const char* name;
        Kind kind;
        std::int32_t start;
        std::vector<std::int32_t> bullets;
        // Holds the size without the sign, which is in negativeAfter: -3 is 3 with true. A null
        // `shows` skips the label check.
        std::int32_t after;
        bool negativeAfter, broken;
        const char* shows;
    };
    // A blocking block breaks only when the bullet is worth more than what is left: 50 by 50 stays
    // at 0, while 10 by 11 breaks and keeps its 10. A negative block turns plain with the excess,
    // 12 - 8 = 4. The plain sum of 4,000,000,000 stops at the 32-bit maximum.
    const Case cases[] = {
        {"blocking 50 by 20", Kind::Blocking, 50, {20}, 30, false, false, "[][]|30"},
        {"blocking 50 by 50 leaves one 0", Kind::Blocking, 50, {50}, 0, false, false, "[][]|0"},
        {"then 1 more breaks it", Kind::Blocking, 50, {50, 1}, 0, false, true, nullptr},
        {"blocking 10 by 11 breaks", Kind::Blocking, 10, {11}, 10, false, true, nullptr},
        {"negative 8 by 5 stays negative", Kind::Negative, 8, {5}, 3, true, false, "[][]|-3"},
        {"negative 5 by 5 is a negative 0", Kind::Negative, 5, {5}, 0, true, false, "[][]|-0"},
        {"negative 8 by 12 turns plain", Kind::Negative, 8, {12}, 4, false, false, "[][]|4"},
        {"plain 40 by 7", Kind::Plain, 40, {7}, 47, false, false, "[][]|47"},
        {"plain sums saturate",
         Kind::Plain,
         2'000'000'000,
         {2'000'000'000},
         2'147'483'647,
         false,
         false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockWorld w(c.kind, c.start);
        for (std::int32_t b : c.bullets) w.hit(b);
        EXPECT_EQ(w.block.number, c.after);
        EXPECT_EQ(w.block.IsNegativeNum, c.negativeAfter);
        EXPECT_EQ(w.block.transform().localScale(), glm::vec3(c.broken ? 3.0f : 1.0f));
        // Hiding and glyph breaks are checked only when the break effect could be installed; the
        // scale of 3 is checked either way.
        if (w.effect) {
            EXPECT_EQ(!w.block.object().activeSelf(), c.broken);
            EXPECT_EQ(w.effect->activeBreaks() > 0, c.broken);  // a break for each shown glyph
        }
        if (c.shows) {
            EXPECT_EQ(describeRow(w.blockRig), c.shows);
        }
        EXPECT_FALSE(w.bullet.object().activeSelf());  // back in the pool in every case
        EXPECT_EQ(w.pool.bullets.size(), 1u);
    }
}

TEST(BulletAgainstBlock, TurnedBlockWearsTheBlueMaterial) {
    BlockWorld w(Kind::Negative, 8);
    w.hit(12);
    EXPECT_FALSE(w.block.MinusSign->activeSelf());
    // Reads the template of digit 0, which is not in the shown 4, so the new colour has to reach
    // the templates too.
    auto* zero = w.blockRig.templates.AllDigits[0]->getComponent<engine::render::MeshRenderer>();
    EXPECT_EQ(zero->material.color, glm::vec4(0, 0, 1, 1));
}

TEST(BulletAgainstBlock, HeldShootingAndTheFinalState) {
    struct Case {
        const char* name;
        bool held, final;
        Kind kind;
        std::int32_t after;  ///< from 10, hit by 4
        bool particle;
    };
    // Holding spares only the blocking block: plain still goes 10 + 4 = 14 and negative 10 - 4 =
    // 6, but without the particle. The bullet is used up in every row, even when the block ignores
    // it.
    const Case cases[] = {
        {"held: a blocking block is left alone", true, false, Kind::Blocking, 10, false},
        {"held: a plain block still grows, quietly", true, false, Kind::Plain, 14, false},
        {"held: a negative block still shrinks", true, false, Kind::Negative, 6, false},
        {"final state: nothing changes", false, true, Kind::Plain, 10, false},
        {"normal: the hit particle plays", false, false, Kind::Blocking, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockWorld w(c.kind, 10);
        w.player.IsShootFalse = c.held;
        w.player.IsCompleteFinal = c.final;
        w.hit(4);
        EXPECT_EQ(w.block.number, c.after);
        EXPECT_EQ(w.block.ShootParticle->isPlaying(), c.particle);
        EXPECT_FALSE(w.bullet.object().activeSelf());
    }
}

}  // namespace
}  // namespace game::test
