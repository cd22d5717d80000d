// Skill, multiply and bullet-count gates: the skill gate's amount at creation and under fire, its
// label and look, what it hands the shooter; the multiply gate's 32-bit float factor and label;
// the bullet-count gate's volley size, its pass handled by its own rule alone; the fire-rate
// pickup absorbing bullets.

#include <gtest/gtest.h>

#include <vector>

#include "content/track/run_objects.h"
#include "game/common/game_number.h"
#include "game/common/tags.h"
#include "game/run/track/gate_controller_shooting.h"
#include "game/run/track/gate_multiplier.h"
#include "targets_fixture.h"

namespace game::test::targets {
namespace {

using SkillGate = GateControllerShooting;
using Skill = SkillGate::SkillTypes;

// Gates are built through TargetWorld::wired, which fills their fields while the object is
// inactive, so the creation step works on the test's values. Shots are pool bullets whose collider
// goes straight into onTriggerEnter, and an idle count back at its old value shows that the gate
// returned them. Results are read from the gate's amount, label and material, and on the shooter's
// side from the skill event or the volley size.
const engine::render::Material kRed{.color = {1, 0, 0, 1}};
const engine::render::Material kGreen{.color = {0, 1, 0, 1}};

struct SkillGateRig {
    TargetWorld w;
    SkillGate* gate = nullptr;
    engine::render::MeshRenderer* cube = nullptr;
    engine::ui::WorldLabel* label = nullptr;

    // The lambda runs before the gate is activated. Setting the amount or the materials after
    // wired returns would be too late for the creation step, which normalises the amount and picks
    // label and colour.
    explicit SkillGateRig(float amount, bool balancing = false) {
        gate = &w.wired<SkillGate>("Gate", [&](SkillGate& g) {
            cube = &g.object().addComponent<engine::render::MeshRenderer>();
            label = &g.object().addComponent<engine::ui::WorldLabel>();
            g._gateText = label;
            g._skillAmount = amount;
            g.IsBalancing = balancing;
            g.Red = kRed;
            g.Green = kGreen;
        });
    }
    // Only the colour is compared, so the check holds whether the gate shares or copies the
    // material.
    bool green() const { return cube->material.color == kGreen.color; }
    bool red() const { return cube->material.color == kRed.color; }
};

TEST(SkillGate, DesignedAmountsAreNormalisedAtCreation) {
    struct Case {
        float designed;
        bool balancing;
        float expected;  ///< NAN: a whole number from 5 to 9
        const char* label;
        bool green;
    };
    // Without balancing, -45, -30, -20 and +25 all end at -15, while -10, -25 and 0 stay as
    // designed. Balancing keeps any of the listed amounts, fractions included: 12.5 shows as
    // +12.5. Zero counts as positive for both the plus sign and the green look.
    const Case cases[] = {
        {-45, false, -15, "-15", false}, {-30, false, -15, "-15", false},     {-20, false, -15, "-15", false},
        {25, false, -15, "-15", false},  // +25 is a trap: it becomes negative, not 5 to 9
        {-10, false, -10, "-10", false}, {-25, false, -25, "-25", false},     {0, false, 0, "+0", true},
        {-45, true, -45, "-45", false},  {12.5f, true, 12.5f, "+12.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.designed << (c.balancing ? " balancing" : ""));
        SkillGateRig rig(c.designed, c.balancing);
        EXPECT_EQ(rig.gate->_skillAmount, c.expected);
        EXPECT_EQ(rig.label->text, c.label);
        EXPECT_EQ(rig.green(), c.green);
        EXPECT_EQ(rig.red(), !c.green);
    }
}

TEST(SkillGate, PositiveAmountsBecomeAWholeNumberFromFiveToNine) {
    // Ten entries make the amounts 5 to 9 usable directly as indexes.
    std::vector<bool> seen(10, false);
    for (int i = 0; i < 60; ++i) {
        SkillGateRig rig(3);
        float a = rig.gate->_skillAmount;
        // Must be an ASSERT: it leaves the test before an amount out of range could index past the
        // end of `seen`.
        ASSERT_TRUE(a >= 5 && a <= 9 && a == float(int(a))) << a;
        seen[int(a)] = true;
        EXPECT_EQ(rig.label->text, "+" + std::to_string(int(a)));
        EXPECT_TRUE(rig.green());
        rig.w.world.random().seed(1000 + i);
    }
    // The rigs alone need not hit all five values, so 200 direct draws from a fixed seed fill in
    // the rest and keep the coverage check repeatable.
    engine::Random random(7);
    for (int i = 0; i < 200; ++i) seen[int(SkillGate::normalisedAmount(1, random))] = true;
    for (int v = 5; v <= 9; ++v) EXPECT_TRUE(seen[v]) << v;
}

TEST(SkillGate, EachBulletAddsOneAndIsReturned) {
    // Balancing keeps the -1 as it is, so a single bullet is enough to reach 0.
    SkillGateRig rig(-1, true);
    // Read before fire() takes a bullet out, so equality afterwards means that this bullet was
    // returned.
    int idle = rig.w.idleBullets();
    rig.gate->onTriggerEnter(rig.w.fire());
    EXPECT_EQ(rig.w.idleBullets(), idle);  // the bullet is back in the pool
    EXPECT_EQ(rig.gate->_skillAmount, 0);
    EXPECT_EQ(rig.label->text, "+0");
    EXPECT_TRUE(rig.green());  // green at 0 already
    for (int i = 0; i < 3; ++i) rig.gate->onTriggerEnter(rig.w.fire());
    EXPECT_EQ(rig.label->text, "+3");
}

TEST(SkillGate, RedGateOfMinusFifteenNeedsFifteenHitsToTurnGreen) {
    // The designed -45 becomes -15 at creation; 14 hits leave -1, still red, and the 15th reaches
    // 0.
    SkillGateRig rig(-45);
    for (int i = 0; i < 14; ++i) rig.gate->onTriggerEnter(rig.w.fire());
    EXPECT_EQ(rig.label->text, "-1");
    EXPECT_TRUE(rig.red());
    rig.gate->onTriggerEnter(rig.w.fire());
    EXPECT_EQ(rig.label->text, "+0");
    EXPECT_TRUE(rig.green());
}

TEST(SkillGate, HitsAlternateThePopAnimations) {
    SkillGateRig rig(-10);
    // The animator is attached after the gate's creation and assigned by hand. No frame runs
    // between hits, so currentState() is the state that each hit has just started, beginning with
    // Pop.
    auto& anim = rig.gate->object().addComponent<engine::animation::Animator>();
    anim.addState("Idle", engine::animation::Clip(1)).addState("Pop", engine::animation::Clip(1));
    anim.addState("GatePopinX", engine::animation::Clip(1));
    rig.gate->Anim = &anim;
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) {
        rig.gate->onTriggerEnter(rig.w.fire());
        played.push_back(anim.currentState());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Pop", "GatePopinX", "Pop", "GatePopinX"}));
}

TEST(SkillGate, PassingPlayerHandsKindAndCurrentAmountToTheShooter) {
    SkillGateRig rig(7, true);
    rig.gate->_skillType = Skill::Range;
    std::vector<std::pair<Skill, float>> heard;
    // Subscribed before the passes, since the event is the only place where the test sees what the
    // gate hands over.
    EventManager::OnGetSkill().subscribe([&](Skill s, float a) { heard.emplace_back(s, a); });
    // Three hits raise the designed 7 to 10, so the 10 heard below proves that the amount is read
    // at the pass and not at creation.
    for (int i = 0; i < 3; ++i) rig.gate->onTriggerEnter(rig.w.fire());
    NumberPlayer& player = rig.w.player(5);
    auto* body = player.object().getComponent<engine::BoxCollider>();
    rig.gate->onTriggerEnter(*body);
    rig.gate->onTriggerEnter(*body);  // each pass raises it again
    // Stops here if a pass was not heard, as heard[1] would otherwise read past the end.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(Skill::Range, 10.0f));
    EXPECT_EQ(heard[1], std::make_pair(Skill::Range, 10.0f));
    EXPECT_TRUE(rig.gate->object().activeSelf());  // the gate stays
}

TEST(MultiplyGate, FactorGrowsInThirtyTwoBitFloatSteps) {
    struct Case {
        float start;
        int hits;
        const char* label;
        // `value` is the number sent through applyTo and `result` what comes out; a null label
        // means that the wired "x?" must still be there.
        std::int32_t value, result;
    };
    // Each hit adds 0.1 in float, and the product is cut to a whole number while the label is
    // rounded. Five hits on 3.0 give 3.4999995: the label says x3.50, but 10 becomes 34 and 1000
    // becomes 3499. With no hits, 1.5 x 7 = 10.5 gives 10. The last row would be 8,000,000,000 and
    // is capped at number::kMax.
    const Case cases[] = {
        {2.0f, 1, "x2.10", 100, 209},  // 2.1f is 2.0999999
        {1.5f, 3, "x1.80", 7, 12},
        {1.5f, 3, "x1.80", 100, 180},
        {1.0f, 10, "x2.00", 100, 200},
        {3.0f, 5, "x3.50", 10, 34},  // 3.4999995
        {3.0f, 5, "x3.50", 1000, 3499},
        {1.5f, 0, nullptr, 7, 10},
        {1.0f, 1, "x1.10", 0, 0},
        {4.0f, 0, nullptr, 2'000'000'000, number::kMax},  // kept within 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " hit " << c.hits << " times on " << c.value);
        TargetWorld w;
        auto& gate = w.wired<GateMultiplier>("MultiplyGate", [&](GateMultiplier& g) {
            g.Value = c.start;
            g.Textvalue = &g.object().addComponent<engine::ui::WorldLabel>();
            g.Textvalue->text = "x?";
        });
        for (int i = 0; i < c.hits; ++i) gate.onTriggerEnter(w.fire());
        EXPECT_EQ(gate.Textvalue->text, c.label ? c.label : "x?");  // written on the first hit only
        EXPECT_EQ(gate.applyTo(c.value), c.result);
        // The pool starts with 4 bullets, so 4 idle ones mean that none was kept, even after ten
        // hits.
        EXPECT_EQ(w.idleBullets(), 4);
    }
}

TEST(MultiplyGate, PlayerPassingAMultiplyGateLeavesItToThePlayersRule) {
    TargetWorld w;
    auto& gate = w.wired<GateMultiplier>("MultiplyGate", [](GateMultiplier& g) { g.Value = 2; });
    NumberPlayer& player = w.player(12);
    // Only the gate's handler is called, not the player's. The number staying at 12 therefore
    // shows that the gate does not multiply by itself.
    gate.onTriggerEnter(*player.object().getComponent<engine::BoxCollider>());
    EXPECT_TRUE(gate.object().activeSelf());
    EXPECT_EQ(gate.Value, 2.0f);
    EXPECT_EQ(player.number, 12);
}

TEST(BulletCountGate, PassingSetsTheVolleySizeAndHidesTheGate) {
    TargetWorld w;
    auto& shooter = w.world.createObject("Shooter").addComponent<PlayerShootController>();
    shooter.CurrentSpawnBullet = 1;
    shooter.isShoot = false;  // no volleys of its own here
    auto& gate = w.wired<GateMultiplier>("BulletGate", [](GateMultiplier& g) {
        // Value 2 and BulletSpawnValue 3 differ on purpose, so a volley of 3 below can only come
        // from BulletSpawnValue.
        g.IsBullet = true;
        g.BulletSpawnValue = 3;
        g.Value = 2;
    });
    gate.onTriggerEnter(w.fire());  // shot: pulses, changes nothing
    EXPECT_EQ(w.idleBullets(), 4);
    EXPECT_EQ(gate.Value, 2.0f);
    EXPECT_EQ(shooter.CurrentSpawnBullet, 1);
    // Three frames are 0.05 s, early enough to catch the pulse while the gate is enlarged; half a
    // second later it must have ended at exactly the resting scale.
    w.frames(3);
    EXPECT_GT(gate.object().transform().localScale().x, 1.0f);  // growing
    w.run(0.5f);
    EXPECT_FLOAT_EQ(gate.object().transform().localScale().x, 1.0f);  // back at rest

    NumberPlayer& player = w.player(4);
    gate.onTriggerEnter(*player.object().getComponent<engine::BoxCollider>());
    EXPECT_EQ(shooter.CurrentSpawnBullet, 3);
    EXPECT_FALSE(gate.object().activeSelf());
}

// The physics tells both sides of the pass: the gate's rule and the player's. Only the gate's may
// act, or the number goes through a x1 float product (16,777,217 has no float) and the gain's
// sound, spin and puff come twice.
TEST(BulletCountGate, APassChangesTheVolleyAndNeverTheNumber) {
    // `make` is a plain function pointer, so the lambdas below may not capture anything and
    // receive the world as their argument.
    struct Case {
        const char* name;
        engine::Object& (*make)(engine::World&);
    };
    // Both lambdas spell out the reference as return type; left to deduction, it would be dropped
    // and they would no longer convert to `make`. The second gate carries the multiply tag, so the
    // tag alone must not lead the player's rule to multiply.
    const Case cases[] = {
        {"the track's bullet-count gate",
         [](engine::World& w) -> engine::Object& { return content::buildBulletGate(w, {.volley = 5}); }},
        {"one that also wears the multiply gates' tag",
         [](engine::World& w) -> engine::Object& {
             engine::Object& o = content::buildBulletGate(w, {.volley = 5});
             o.setTag(std::string(tags::MultiplyGate));
             return o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetWorld w;
        auto& shooter = w.world.createObject("Shooter").addComponent<PlayerShootController>();
        shooter.isShoot = false;
        engine::Object& gate = c.make(w.world);
        // 16,777,217 is 2^24 + 1. A trip through float, even times 1, would come back as
        // 16,777,216, so a stray multiplication shows up in the number.
        NumberPlayer& player = w.player(16'777'217);
        // Both handlers run, the gate's first. By the time the player's is called the gate is
        // already hidden, and the player must still leave its number alone.
        gate.getComponent<GateMultiplier>()->onTriggerEnter(
            *player.object().getComponent<engine::BoxCollider>());
        player.onTriggerEnter(*gate.getComponent<engine::BoxCollider>());
        EXPECT_EQ(player.number, 16'777'217);
        EXPECT_EQ(shooter.CurrentSpawnBullet, 5);
        EXPECT_FALSE(gate.activeSelf());
    }
}

TEST(FireRatePickup, AbsorbsEveryBulletAndChangesNothing) {
    TargetWorld w;
    auto& pickup = w.wired<RangeRew>("RangeGateRew", [](RangeRew& r) { r.FireRate = 0.3f; });
    for (int i = 0; i < 3; ++i) pickup.onTriggerEnter(w.fire());
    EXPECT_EQ(w.idleBullets(), 4);
    // Exact equality is right here: both sides come from the same 0.3f literal, and any arithmetic
    // on the field should show.
    EXPECT_EQ(pickup.FireRate, 0.3f);
    EXPECT_TRUE(pickup.object().activeSelf());
}

}  // namespace
}  // namespace game::test::targets
