// Money hexagons and valued walls: the hexagon's count, crack at half and break (and nothing
// counted after it), the infinite track's hexagon, the wall worn down by bullet values and
// broken into loose bricks, and both standing still once the run is over.

#include <gtest/gtest.h>

#include "game/run/track/hexagon.h"
#include "game/run/track/wall.h"
#include "targets_fixture.h"

namespace game::test::targets {
namespace {

// HexagonRig and WallRig each wire one target while it is inactive, run a frame, and then feed it
// pool bullets through onTriggerEnter. The hexagon loses one per bullet whatever the bullet is
// worth, while the wall loses the bullet's value. State is read from the objects that each break
// stage shows, hides or releases, and the idle count of 4 confirms that bullets return even when a
// hit is ignored. The last test leaves the handlers to the physics, with moving bullets and solid
// bricks.
struct HexagonRig {
    TargetWorld w;
    MoneyHexagonListiner* hex = nullptr;
    engine::Object* whole = nullptr;
    engine::Object* cracked = nullptr;
    engine::Object* dollarParent = nullptr;
    engine::Rigidbody* dollar = nullptr;
    tstScrpt* dollarScript = nullptr;

    explicit HexagonRig(int value, bool infinity = false) {
        dollarParent = &w.world.createObject("Track");
        hex = &w.wired<MoneyHexagonListiner>("Hexagon", [&](MoneyHexagonListiner& h) {
            whole = &w.world.createObject("Whole", &h.object());
            whole->addComponent<engine::render::MeshRenderer>();
            // The cracked model and the dollar are both children of `whole`. Cracking can
            // therefore only switch off the mesh of `whole`, as deactivating it would hide the
            // cracked model too.
            cracked = &w.world.createObject("Cracked", whole);
            cracked->setActive(false);
            engine::Object& d = w.world.createObject("Dollar", whole);
            dollar = &d.addComponent<engine::Rigidbody>();
            // Gravity and the script start switched off, so that finding them on later proves that
            // the break released the dollar.
            dollar->useGravity = false;
            dollarScript = &d.addComponent<tstScrpt>();
            dollarScript->setEnabled(false);
            h.hexagon = whole;
            h.breakedHexagon = cracked;
            h.parent = dollarParent;
            h.dollaryRb = dollar;
            h.numberText = &h.object().addComponent<engine::ui::WorldLabel>();
            h.hexagonValue = value;
            h.IsInfinity = infinity;
        });
        w.frames(1);
    }
    void hit() { hex->onTriggerEnter(w.fire()); }
    // Needs both halves of the swap: the cracked model shown and the whole mesh off. It stays true
    // after the break, because activeSelf ignores the hidden parent.
    bool isCracked() const {
        return cracked->activeSelf() && !whole->getComponent<engine::render::MeshRenderer>()->enabled();
    }
    bool isBroken() const { return !whole->activeSelf(); }
    std::string label() const { return hex->numberText->text; }
};

TEST(MoneyHexagon, CracksAtHalfAndBreaksAtZero) {
    struct Case {
        int value, crackHit, breakHit;
    };
    // The crack comes once half or less is left: 7 is whole at 4 and cracks on the 4th hit, at 3.
    // A hexagon of 1 goes straight to 0, so it cracks and breaks on the same hit.
    const Case cases[] = {{10, 5, 10}, {7, 4, 7}, {1, 1, 1}, {2, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hexagon of " << c.value);
        HexagonRig rig(c.value);
        EXPECT_EQ(rig.label(), std::to_string(c.value));
        for (int hit = 1; hit <= c.breakHit; ++hit) {
            rig.hit();
            EXPECT_EQ(rig.isCracked(), hit >= c.crackHit) << "hit " << hit;
            EXPECT_EQ(rig.isBroken(), hit >= c.breakHit) << "hit " << hit;
            EXPECT_EQ(rig.label(), std::to_string(c.value - hit));
        }
        EXPECT_EQ(rig.w.idleBullets(), 4);  // every bullet went back
    }
}

TEST(MoneyHexagon, BreakingReleasesTheDollarUnderItsParent) {
    HexagonRig rig(1);
    rig.hit();
    EXPECT_TRUE(rig.dollar->useGravity);
    EXPECT_EQ(rig.dollar->object().parent(), rig.dollarParent);
    EXPECT_TRUE(rig.dollarScript->enabled());
    // activeInHierarchy also looks at the parents, so this fails if the dollar is still under the
    // hidden `whole`.
    EXPECT_TRUE(rig.dollar->object().activeInHierarchy());  // out of the hidden hexagon
}

TEST(MoneyHexagon, ABrokenHexagonOnlyTakesBulletsBack) {
    HexagonRig rig(2);
    rig.hit();
    rig.hit();
    ASSERT_TRUE(rig.isBroken());
    // The counter must stop at 0 instead of going negative, and the label must not be written
    // again with a lower number.
    for (int i = 0; i < 3; ++i) rig.hit();
    EXPECT_EQ(rig.hex->counter, 0);
    EXPECT_EQ(rig.label(), "0");
    EXPECT_EQ(rig.w.idleBullets(), 4);
}

TEST(MoneyHexagon, InfiniteTrackHexagonPulsesButNeverCounts) {
    HexagonRig rig(3, true);
    // Five hits are more than the value of 3, so an ordinary hexagon would be broken by now.
    for (int i = 0; i < 5; ++i) rig.hit();
    EXPECT_EQ(rig.hex->counter, 3);
    EXPECT_EQ(rig.label(), "3");
    EXPECT_FALSE(rig.isCracked());
    rig.w.frames(3);
    EXPECT_GT(rig.whole->transform().localScale().x, 1.0f);
}

TEST(MoneyHexagon, HitsDoNotCountWhileShootingIsPausedOrTheRunIsOver) {
    for (bool final : {false, true}) {
        HexagonRig rig(3);
        // The player appears after the hexagon's first frame, so the hexagon must read the two
        // flags later than its own start. Each round sets just one of them, which shows that
        // either is enough to stop the count.
        NumberPlayer& player = rig.w.player(10);
        (final ? player.IsCompleteFinal : player.IsShootFalse) = true;
        rig.hit();
        EXPECT_EQ(rig.hex->counter, 3);
        EXPECT_EQ(rig.w.idleBullets(), 4);
    }
}

struct WallRig {
    TargetWorld w;
    WallsData* wall = nullptr;
    std::vector<engine::Rigidbody*> bricks;

    explicit WallRig(std::int32_t value) {
        wall = &w.wired<WallsData>("Wall", [&](WallsData& wd) {
            // The wall's box is a trigger, and the bricks are child bodies. They are not assigned
            // to the wall, which has to collect them itself.
            wd.object().addComponent<engine::BoxCollider>().isTrigger = true;
            engine::Object& label = w.world.createObject("Label", &wd.object());
            wd.ValueText = &label.addComponent<engine::ui::WorldLabel>();
            for (int i = 0; i < 3; ++i)
                bricks.push_back(
                    &w.world.createObject("Brick", &wd.object()).addComponent<engine::Rigidbody>());
            wd.Value = value;
        });
        w.frames(1);
    }
    void hit(std::int32_t bullet) { wall->onTriggerEnter(w.fire(bullet)); }
    std::string label() const { return wall->ValueText->text; }
    bool labelShown() const { return wall->ValueText->object().activeSelf(); }
    // One brick still kinematic makes this false, so a break has to free them all.
    bool bricksLoose() const {
        for (auto* b : bricks)
            if (b->isKinematic) return false;
        return true;
    }
};

TEST(ValuedWall, BulletsWearItDownByTheirValueUntilOneBreaksIt) {
    WallRig rig(100);
    EXPECT_EQ(rig.label(), "100");
    // The label is a child as well but has no body, so exactly the three bricks are counted.
    EXPECT_EQ(rig.wall->brickRigidbodies.size(), 3u);
    for (auto* b : rig.bricks) EXPECT_TRUE(b->isKinematic);
    // 100 - 30 leaves 70, and the next bullet of 70 breaks the wall: unlike a blocking number
    // block, it does not stay standing at 0.
    rig.hit(30);
    EXPECT_EQ(rig.wall->Value, 70);
    EXPECT_EQ(rig.label(), "70");
    EXPECT_FALSE(rig.wall->broken());
    rig.hit(70);  // equal to what is left: breaks
    EXPECT_TRUE(rig.wall->broken());
    EXPECT_FALSE(rig.labelShown());
    EXPECT_TRUE(rig.bricksLoose());
    EXPECT_FALSE(rig.wall->collider->enabled());
    EXPECT_EQ(rig.w.idleBullets(), 4);
}

TEST(ValuedWall, ABulletAboveTheValueBreaksItAtOnce) {
    WallRig rig(100);
    rig.hit(101);
    EXPECT_TRUE(rig.wall->broken());
    // The breaking hit is not subtracted, so Value keeps its 100 and never drops to -1.
    EXPECT_EQ(rig.wall->Value, 100);
}

TEST(ValuedWall, LabelUsesTheCompactTextForm) {
    WallRig rig(12'500);
    EXPECT_EQ(rig.label(), "12.5K");
    // 12,500 - 3,000 = 9,500, which is written out in full, so the short form with K starts
    // somewhere above that.
    rig.hit(3'000);
    EXPECT_EQ(rig.label(), "9500");
}

TEST(ValuedWall, NothingChangesOnceTheRunIsInItsFinalState) {
    WallRig rig(100);
    rig.w.player(500).IsCompleteFinal = true;
    rig.hit(30);
    // 500 would be enough to break the wall, so the final state has to block the break as well as
    // the subtraction.
    rig.hit(500);
    EXPECT_EQ(rig.wall->Value, 100);
    EXPECT_FALSE(rig.wall->broken());
    EXPECT_EQ(rig.w.idleBullets(), 4);
}

TEST(TargetsInPhysics, BulletsFlyingIntoAWallWearItDownThenScatterItsBricks) {
    // The scene's contract: the wall's own box is a trigger, its bricks are bodies with solid
    // boxes, and a bullet is a trigger body on layer 8 (its own collider).
    TargetWorld w;
    std::vector<engine::Rigidbody*> bricks;
    auto& wall = w.wired<WallsData>("Wall", [&](WallsData& wd) {
        wd.object().transform().setPosition({0, 0, 10});
        auto& box = wd.object().addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        // The box is 1 deep and centred at z = 10, so it starts at 9.5, and the bricks sit 1.5
        // behind its centre. A bullet coming from z = 0 reaches the trigger before any brick.
        box.size = {6, 4, 1};
        wd.ValueText = &w.world.createObject("Label", &wd.object()).addComponent<engine::ui::WorldLabel>();
        for (float x : {-1.5f, 1.5f}) {
            engine::Object& brick = w.world.createObject("Brick", &wd.object());
            brick.transform().setLocalPosition({x, 0, 1.5f});
            brick.addComponent<engine::BoxCollider>();
            bricks.push_back(&brick.addComponent<engine::Rigidbody>());
        }
        wd.Value = 100;
    });
    w.frames(1);
    auto shoot = [&](std::int32_t value) {
        engine::Object* bullet = w.pool->GetBullet();
        bullet->getComponent<ShooterNumberMaker>()->number = value;
        // Position and velocity are set for every shot, so a reused bullet does not start from
        // where its last flight ended.
        bullet->transform().setPosition({0, 0, 0});
        auto* body = bullet->getComponent<engine::Rigidbody>();
        // GetBullet may hand out a bullet that was already shot; a body is added only if it has
        // none, so it never gets a second one.
        if (!body) body = &bullet->addComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->setVelocity({0, 0, 20});
    };
    shoot(30);
    // At 20 units per second the bullet needs about half a second to reach the wall, so one second
    // covers flight and hit.
    w.run(1.0f);
    EXPECT_EQ(wall.Value, 70);
    EXPECT_EQ(w.idleBullets(), 4);
    EXPECT_TRUE(bricks[0]->isKinematic);
    // Taken while the bricks are still kinematic, as the height from which the fall is measured.
    // After the second shot's flight, about half of its second is left for falling.
    float before = bricks[0]->position().y;
    shoot(70);
    w.run(1.0f);
    EXPECT_TRUE(wall.broken());
    EXPECT_FALSE(bricks[0]->isKinematic);
    EXPECT_LT(bricks[0]->position().y, before - 1.0f);  // loose bricks fall
    EXPECT_EQ(w.idleBullets(), 4);
}

}  // namespace
}  // namespace game::test::targets
