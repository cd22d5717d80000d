// The runner's trigger hub: one table of contacts with the shipped pieces (what each does to the
// shown and the logical value, to the piece and to the run), the moves (booster, jump, zones),
// the magnet, the rewarded gates paid by their flags, and the fail that acts once per run.

#include <gtest/gtest.h>

#include <functional>

#include "game/common/reward_flags.h"
#include "game/common/reward_tag.h"
#include "game/common/tags.h"
#include "game/runner/finales.h"
#include "game/services/advert_requests.h"
#include "runner_fixture.h"

namespace game::test {
namespace {

using namespace content;

constexpr glm::vec3 kAway{0, -8, 500};  // out of the runner's reach: only handed contacts count

// One row of the contact table. The lambda in `act` makes the contacts itself and has to leave the
// touched piece in `lastPiece`, because the test reads the piece's visibility from there.
struct ContactCase {
    const char* what;
    std::int32_t start;
    std::function<void(RunnerScene&)> act;
    std::int32_t shown, logical;  ///< 0.1 s after the contact
    bool pieceHidden;
    bool fails;
};

// Set by the row's `act` and put back to null before each row, so a row that touches nothing stops
// at the null check and is not judged by a piece of an earlier scene.
engine::Object* lastPiece = nullptr;

// The sign of `value` chooses the kind of gate: 5 on a number of 2 gives 7, and -3 on 10 also
// gives 7. Taking -3 from 3 leaves nothing, so that gate stays in place and the run fails, with
// the logical value still at 3.
void touchGate(RunnerScene& s, std::int32_t value) {
    lastPiece = &s.piece(buildRunnerGate, RunnerGateSettings{.at = kAway, .value = value});
    s.touch(*lastPiece);
}

void touchNumber(RunnerScene& s, std::int32_t value) {
    lastPiece = &s.piece(buildTrackNumber, TrackNumberSettings{.at = kAway, .value = value});
    s.frames(1);  // sorted at its first frame
    s.touch(*lastPiece);
}

// The factor is a float and the number an integer: 3 times 2.5 is 7.5 and ends as 7, while
// 2,000,000,000 times 2 ends at the largest 32-bit value and does not wrap to a negative number.
void touchFactor(RunnerScene& s, FactorKind kind, float factor) {
    lastPiece = &s.piece(buildFactorGate, FactorGateSettings{.at = kAway, .kind = kind, .factor = factor});
    s.touch(*lastPiece);
}

/// Physics steps of touching a solid piece, then its end.
void press(RunnerScene& s, engine::Object& piece, int steps) {
    // The same contact serves the enter, every stay and the exit. No frame runs between the stays,
    // so wear is counted in calls here, not in elapsed time.
    engine::Collision c = s.contact(piece);
    s.trigger().onCollisionEnter(c);
    for (int i = 0; i < steps; ++i) s.trigger().onCollisionStay(c);
    s.trigger().onCollisionExit(c);
}

// The rows are filled by position, so their order follows the fields of `ContactCase`: after the
// lambda come the shown value, the logical value, whether the piece is hidden and whether the run
// fails.
const ContactCase kContacts[] = {
    {"a plus gate adds to both values", 2, [](RunnerScene& s) { touchGate(s, 5); }, 7, 7, true, false},
    {"a minus gate takes from both", 10, [](RunnerScene& s) { touchGate(s, -3); }, 7, 7, true, false},
    {"a minus gate as large as the number fails and stays", 3, [](RunnerScene& s) { touchGate(s, -3); }, 0, 3,
     false, true},
    {"a pickup grows the logical value now and the shown one after its pop", 5,
     [](RunnerScene& s) { touchNumber(s, 3); }, 8, 8, true, false},
    {"two quick pickups each add their own value", 5,
     [](RunnerScene& s) {
         // Both pickups arrive without a frame between them, so the second meets the runner before
         // the shown value has caught up with the first. 5 + 2 + 3 must still give 10. `lastPiece`
         // ends as the second pickup, so only that one's hiding is checked.
         touchNumber(s, 2);
         touchNumber(s, 3);
     },
     10, 10, true, false},
    {"a doubling gate", 6, [](RunnerScene& s) { touchFactor(s, FactorKind::Double, 2); }, 12, 12, true,
     false},
    {"a factor gate truncates its float product", 3,
     [](RunnerScene& s) { touchFactor(s, FactorKind::Factor, 2.5f); }, 7, 7, true, false},
    {"the factor's product saturates", 2'000'000'000,
     [](RunnerScene& s) { touchFactor(s, FactorKind::Factor, 2); }, 2'147'483'647, 2'147'483'647, true,
     false},
    {"a cutter takes one per ten steps of touching", 3,
     [](RunnerScene& s) {
         // The contact is with the child named "Cutter", not with the blade's root object, so the
         // child is what the row keeps and presses.
         lastPiece = s.piece(buildBlade, BladeSettings{.at = kAway}).find("Cutter");
         press(s, *lastPiece, 10);
     },
     2, 2, false, false},
    {"the cutter's last unit fails the run (the shown value only)", 3,
     [](RunnerScene& s) {
         lastPiece = s.piece(buildBlade, BladeSettings{.at = kAway}).find("Cutter");
         // Thirty steps take three units from the shown value, 3 to 0, but the logical value goes
         // only to 1: the unit that empties the number fails the run instead of being taken from
         // the logical value.
         press(s, *lastPiece, 30);
     },
     0, 1, false, true},
    {"a solid larger number fails the run", 4,
     [](RunnerScene& s) {
         lastPiece = &s.piece(buildTrackNumber, TrackNumberSettings{.at = kAway, .value = 9});
         // The frame sorts the 9 against the runner's 4 and makes it solid, which is why the row
         // reports a collision and not a trigger contact. One step is enough to fail, and neither
         // value changes.
         s.frames(1);
         press(s, *lastPiece, 1);
     },
     4, 4, false, true},
    // The first step of touching wears the block before the slide's goal is taken.
    {"a \"-N\" block wears both values toward the number less its remaining value", 10,
     [](RunnerScene& s) {
         // The first step wears the block from 3 to 2, and only then is the goal taken: 10 - 2 =
         // 8. Taking the goal before the wear would give 7.
         lastPiece = &s.piece(buildMinusBlock, MinusBlockSettings{.at = kAway, .value = 3});
         engine::Collision c = s.contact(*lastPiece);
         s.trigger().onCollisionEnter(c);
         // Unlike `press`, this loop lets frames run between the steps, so the block and the
         // values can move while the contact is still held.
         for (int i = 0; i < 3; ++i) {
             s.trigger().onCollisionStay(c);
             s.frames(6);
         }
         s.trigger().onCollisionExit(c);
         // Gives the slide time to reach its goal after the contact ends; the table's own 0.1 s
         // comes on top of this.
         s.run(0.5f);
     },
     8, 8, true, false},
};

TEST(TriggerHub, EachContactChangesTheValuesAsItsRowSays) {
    for (const ContactCase& c : kContacts) {
        SCOPED_TRACE(c.what);
        // A scene per row keeps the values, the fail flag and the pieces of one row out of the
        // next.
        RunnerScene s(5);
        s.setValues(c.start);
        lastPiece = nullptr;
        c.act(s);
        // The shown value may follow the logical one with a short delay, so both are read only
        // after this wait.
        s.run(0.1f);
        EXPECT_EQ(s.number().number, c.shown);
        EXPECT_EQ(s.value().Value, c.logical);
        // A failed ASSERT leaves the whole test, so the rows after a broken one are not run.
        ASSERT_NE(lastPiece, nullptr);
        // Looks at the whole chain of parents, so a piece also counts as hidden when an object
        // above it was switched off.
        EXPECT_EQ(!lastPiece->activeInHierarchy(), c.pieceHidden);
        EXPECT_EQ(s.trigger().IsFail, c.fails);
    }
}

// The speed, the camera offset and the particles are checked straight after the touch with no
// frame in between, so the contact itself has to set them: 20 to 24 for the speed and -15 to -10
// for the offset. By 2.6 s all of them must be back.
TEST(TriggerHub, TheBoosterSpeedsUpTiltsTheCameraAndSettlesBack) {
    RunnerScene s;
    s.touch(s.piece(buildRunnerZone, ZoneSettings{.at = kAway, .kind = ZoneKind::Booster}));
    EXPECT_FLOAT_EQ(s.mover().moveSpeed, 24);
    EXPECT_FLOAT_EQ(s.camera->zOffset, -10);
    EXPECT_TRUE(s.camera->IsBooster);
    EXPECT_TRUE(s.trigger().BoosterParticles->activeSelf());
    s.run(2.6f);
    EXPECT_FLOAT_EQ(s.mover().moveSpeed, 20);
    EXPECT_FLOAT_EQ(s.camera->zOffset, -15);
    EXPECT_FALSE(s.camera->IsBooster);
    EXPECT_FALSE(s.trigger().BoosterParticles->activeSelf());
}

TEST(TriggerHub, AJumpRisesOnceWithinHalfASecondAndALongPadRaisesEveryLaterJump) {
    RunnerScene s;
    engine::Object& pad = s.piece(buildJumpPad, JumpPadSettings{.at = kAway});
    // Taken before the first touch, so that the rise is measured from wherever the runner stands.
    float ground = s.runner->transform().position().y;
    s.touch(pad);
    EXPECT_TRUE(s.trigger().IsJump);
    s.run(0.2f);
    s.touch(pad);  // ignored: the first jump is under way
    // This makes 0.5 s since the first touch but only 0.3 s since the second, so a jump restarted
    // by the second touch would have less time to finish.
    s.run(0.3f);
    // `IsJump` covers the rise and not the landing: it is already false here while the runner is
    // still more than 1 above its starting height.
    EXPECT_GT(s.runner->transform().position().y, ground + 1);
    EXPECT_FALSE(s.trigger().IsJump);
    auto& jump = *s.runner->getComponent<JumpAnimation>();
    EXPECT_FLOAT_EQ(jump.jumpHeight, 2);
    // The long pad writes its height into the runner's jump component, so 20 remains there for the
    // jumps that follow instead of belonging to this one alone.
    s.touch(s.piece(buildJumpPad, JumpPadSettings{.at = kAway, .longJump = true}));
    EXPECT_FLOAT_EQ(jump.jumpHeight, 20);
}

TEST(TriggerHub, ZonesSetTheLaneAndTheCameraBoundsAndLeavingALaneZoneWidensItAgain) {
    RunnerScene s;
    engine::Object& lane = s.piece(
        buildRunnerZone, ZoneSettings{.at = kAway, .kind = ZoneKind::LaneLimit, .left = -3, .right = 5});
    // A lane zone is reported through stay and exit, so these are called directly. The limits hold
    // while the runner is inside, and leaving sets them to 7.6 on either side.
    s.trigger().onTriggerStay(RunnerScene::colliderOf(lane));
    EXPECT_FLOAT_EQ(s.mover().SwapLeftLimit, -3);
    EXPECT_FLOAT_EQ(s.mover().SwapRightLimit, 5);
    s.trigger().onTriggerExit(RunnerScene::colliderOf(lane));
    EXPECT_FLOAT_EQ(s.mover().SwapLeftLimit, -7.6f);
    EXPECT_FLOAT_EQ(s.mover().SwapRightLimit, 7.6f);
    // One contact has to write the same bounds in two places, the camera and the mover. The
    // mover's `left` and `right` are separate fields from the swap limits checked above.
    s.touch(s.piece(buildRunnerZone,
                    ZoneSettings{.at = kAway, .kind = ZoneKind::CameraBounds, .left = -6, .right = 4}));
    EXPECT_FLOAT_EQ(s.camera->Left, -6);
    EXPECT_FLOAT_EQ(s.camera->Right, 4);
    EXPECT_FLOAT_EQ(s.mover().left, -6);
    EXPECT_FLOAT_EQ(s.mover().right, 4);
}

TEST(TriggerHub, TheMagnetFieldReachesCollectableNumbersAndEverySphereGoesAfterFiveSeconds) {
    RunnerScene s;
    s.setValues(10);
    engine::Object& near = s.piece(buildTrackNumber, TrackNumberSettings{.at = kAway, .value = 4});
    engine::Object& big = s.piece(buildTrackNumber, TrackNumberSettings{.at = kAway, .value = 40});
    // The first frame sorts both numbers against the runner's 10: the 4 becomes a trigger and the
    // 40 stays solid. The magnet goes by this split, so it has to happen before the reward.
    s.frames(1);
    EXPECT_TRUE(near.getComponent<engine::BoxCollider>()->isTrigger) << "not above the runner: collectable";
    EXPECT_FALSE(big.getComponent<engine::BoxCollider>()->isTrigger) << "above the runner: solid";
    // The rewarded magnet pays through its flag: the level's magnet starts at the next frame.
    rewardFlags().IsMagnet = true;
    // Reads the flag, starts what it stands for and clears it in the same call, which is why the
    // flag is checked before a frame has run.
    s.hub->GaveReward();
    EXPECT_FALSE(rewardFlags().IsMagnet) << "a flag pays once";
    s.frames(1);
    ASSERT_NE(near.getComponent<engine::SphereCollider>(), nullptr);
    EXPECT_FLOAT_EQ(near.getComponent<engine::SphereCollider>()->radius, 7);
    EXPECT_EQ(big.getComponent<engine::SphereCollider>(), nullptr);
    // Meanwhile the runner falls below the near number: its sphere must still go.
    s.setValues(3);
    // Sorts the numbers again after the change of value: 4 is now above 3, so the near number is
    // no longer collectable. Removing spheres only from collectable numbers would leave this one
    // behind.
    s.level->UpdateNumberMaterials();
    s.run(5.1f);
    EXPECT_FALSE(s.level->IsMagnetIsMagnetCollect);
    EXPECT_EQ(near.getComponent<engine::SphereCollider>(), nullptr);
}

TEST(TriggerHub, AMagnetContactPullsThePickupInsteadOfCollectingIt) {
    RunnerScene s;
    s.setValues(10);
    engine::Object& ahead = s.piece(buildTrackNumber, TrackNumberSettings{.at = kAway, .value = 2});
    s.frames(1);
    // Switches the level's magnet on directly, without a rewarded flag; the next frame then adds
    // the sphere to the pickup.
    s.level->IsMagnet = true;
    s.frames(1);
    auto* field = ahead.getComponent<engine::SphereCollider>();
    ASSERT_NE(field, nullptr);
    // Handing over the sphere, and not the number's own box, is what makes this a contact with the
    // field. No frame follows, so the checks see the pull at its start, with the pickup still in
    // place and its 2 not yet added to the 10.
    s.trigger().onTriggerEnter(*field);
    auto& pickup = *ahead.getComponent<NumberValue>();
    EXPECT_TRUE(pickup.IsMagnetActive);
    EXPECT_TRUE(pickup.isCollidingFromBack) << "straight ahead of the runner: it flies in slowly";
    EXPECT_EQ(s.value().Value, 10) << "nothing is collected on the field's contact";
    EXPECT_TRUE(ahead.activeSelf());
}

TEST(TriggerHub, RewardedGatesPayTheirOwnFlagOnceAndHideTheGate) {
    // The pointer to a member lets each row name its own flag. From 4 with an amount of 3, adding
    // gives 7 and multiplying gives 12; the five-times gate does not use the amount and gives 20.
    struct Case {
        FactorKind kind;
        bool RewardFlags::*flag;
        std::int32_t shown;  ///< from 4, with an amount of 3
    };
    const Case cases[] = {{FactorKind::RewardedAdd, &RewardFlags::IsrewAddition, 7},
                          {FactorKind::RewardedMultiply, &RewardFlags::ismultianyNo, 12},
                          {FactorKind::RewardedFive, &RewardFlags::is5xre, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        RunnerScene s;
        s.setValues(4);
        engine::Object& gate =
            s.piece(buildFactorGate, FactorGateSettings{.at = kAway, .kind = c.kind, .amount = 3});
        // The gate and the amount are handed to the hub without any contact, so the payment has to
        // find the gate to hide through `admultiplier`.
        s.trigger().admultiplier = gate;
        s.trigger().RewAddition = 3;
        Constants::WatchVideo() = "";
        rewardFlags().IsMagnet = true;  // an earlier button's flag...
        // Raises the row's own flag and clears the others, so an advert asked for by one button
        // cannot pay for another.
        adverts::requestRewardedByFlag(c.flag, "test");
        EXPECT_FALSE(rewardFlags().IsMagnet) << "...is cleared by the next request";
        s.hub->GaveReward();
        s.run(0.1f);
        EXPECT_EQ(s.number().number, c.shown);
        EXPECT_EQ(s.value().Value, c.shown);
        EXPECT_FALSE(gate.activeSelf());
        EXPECT_FALSE(s.level->IsMagnet) << "the magnet is not paid for another button";
        s.hub->GaveReward();  // the flag was cleared: nothing more
        s.run(0.1f);
        EXPECT_EQ(s.number().number, c.shown);
    }
}

// The counterpart of the test above: there a flag pays without a contact, here a contact comes
// without a flag. Both gates stay visible, the 4 is unchanged and the only trace is one event for
// each gate.
TEST(TriggerHub, RewardedGatesWithoutAnAdvertOnlySendTheirHitEvent) {
    RunnerScene s;
    s.setValues(4);
    engine::Object& add =
        s.piece(buildFactorGate, FactorGateSettings{.at = kAway, .kind = FactorKind::RewardedAdd});
    engine::Object& five =
        s.piece(buildFactorGate, FactorGateSettings{.at = kAway, .kind = FactorKind::RewardedFive});
    s.touch(add);
    s.touch(five);
    EXPECT_TRUE(add.activeSelf());
    EXPECT_TRUE(five.activeSelf());
    EXPECT_EQ(s.sent("10RewardHit_Addition1"), 1);
    EXPECT_EQ(s.sent("5X_RewardHit1"), 1);
    EXPECT_EQ(s.value().Value, 4);
}

// The order of the causes matters. The gap comes first, so its event is the one sent, and the
// later causes must add neither an event nor a replay.
TEST(TriggerHub, EveryCauseOfARunsEndFailsItOnceAndReplaysOnce) {
    RunnerScene s;
    engine::Object& edge = s.piece(buildGapFail, GapSettings{.z = 500});
    engine::Object& big = s.piece(buildTrackNumber, TrackNumberSettings{.at = kAway, .value = 90});
    s.frames(1);
    s.touch(edge);         // falls off the track
    s.number().AddNum(0);  // reaches 0 meanwhile
    press(s, big, 1);      // and hits a larger number
    s.touch(edge);         // and meets the volume again
    EXPECT_TRUE(s.trigger().IsFail);
    EXPECT_FALSE(s.mover().enabled());
    EXPECT_EQ(s.sent("Fail_TrackDown_level_1"), 1);
    EXPECT_EQ(s.sent("Fail_GreaterNoCollide_level_1"), 0) << "the run had already failed";
    s.run(0.2f);
    s.run(2.0f);
    // `builds` counts the first build of the scene too, so 2 means exactly one reload. The further
    // three seconds would show a second reload started by one of the other causes.
    EXPECT_EQ(s.builds, 2) << "one replay reloads the scene once";
    s.run(3.0f);
    EXPECT_EQ(s.builds, 2);
    // After the reload this is the new runner's hub; `edge` and `big` come from the scene before
    // it.
    EXPECT_FALSE(s.trigger().IsFail) << "the reloaded runner starts afresh";
}

// With 120 against 50, 100 and 150, the first two walls burst and the third stops the run, which
// still counts as a win.
TEST(TriggerHub, WallsAtOrBelowTheNumberBurstAndTheNextStopsTheRunOnce) {
    RunnerScene s;
    s.setValues(120);
    int level = s.prefs.getInt(prefs::CurrentLevel);
    engine::Object& finale =
        s.piece(buildRunnerWallsFinale, RunnerFinaleSettings{.z = 500, .values = {50, 100, 150}});
    std::vector<engine::Object*> walls;
    // The checks below use positions in this list, so they rely on the search returning the walls
    // in the order of their values, with 50 at index 0.
    for (engine::Object* o : s.world.findObjectsWithTag(tags::CompleteObstacle)) walls.push_back(o);
    ASSERT_EQ(walls.size(), 4u) << "three walls and the closing one";
    // Makes sure the mover is on, so that finding it off after the stopping wall really shows that
    // the wall did it.
    s.mover().setEnabled(true);
    float speed = s.mover().moveSpeed;
    s.touch(*walls[0]);  // before the line: nothing
    EXPECT_TRUE(walls[0]->activeSelf());
    // The line sets `Iscomplete`, and only after that do the walls react; the same wall touched
    // before it stayed whole.
    s.touch(*finale.find("RunnerFinish"));
    EXPECT_TRUE(s.trigger().Iscomplete);
    s.touch(*walls[0]);
    s.touch(*walls[1]);
    EXPECT_FALSE(walls[0]->activeSelf());
    EXPECT_FALSE(walls[1]->activeSelf());
    EXPECT_FLOAT_EQ(s.mover().moveSpeed, speed + 10) << "+5 for each burst wall";
    EXPECT_EQ(s.prefs.getInt(prefs::CurrentLevel), level);
    s.touch(*walls[2]);
    // The repeat must not raise the level again or send a second completion event.
    s.touch(*walls[2]);
    EXPECT_TRUE(walls[2]->activeSelf());
    EXPECT_FALSE(s.mover().enabled());
    EXPECT_EQ(s.prefs.getInt(prefs::CurrentLevel), level + 1) << "the stopping wall counts once";
    EXPECT_EQ(s.sent("Complete_level_1"), 1);
    s.number().AddNum(0);  // nothing fails a won run
    EXPECT_FALSE(s.trigger().IsFail);
    s.run(2.1f);
    EXPECT_TRUE(s.hub->CompletePannel->activeSelf());
}

// The comparison is strict and keeps the target's fraction: 100 beats 99.5 but not 100.
TEST(TriggerHub, TheGreaterNumberBreaksBelowTheLogicalValueOnceAndFailsOtherwise) {
    struct Case {
        float target;
        std::int32_t value;
        bool wins;
    };
    for (Case c : {Case{99.5f, 100, true}, Case{100, 100, false}}) {
        RunnerScene s;
        s.setValues(c.value);
        int level = s.prefs.getInt(prefs::CurrentLevel);
        engine::Object& finale =
            s.piece(buildGreaterNumberFinale, RunnerFinaleSettings{.z = 500, .targets = {c.target}});
        s.frames(1);
        // This contact sets `Iscomplete` before the result is known, so in this finale the flag
        // means that the ending has begun, not that it was won.
        s.touch(*finale.find("GreaterNumber"));
        EXPECT_TRUE(s.trigger().Iscomplete);
        engine::Collision hit = s.contact(*finale.find("GreaterNumberTarget"));
        s.trigger().onCollisionEnter(hit);
        s.trigger().onCollisionEnter(hit);  // a second contact does not act again
        EXPECT_EQ(s.prefs.getInt(prefs::CurrentLevel), level + (c.wins ? 1 : 0)) << c.target;
        EXPECT_EQ(s.sent("Complete_level_1"), c.wins ? 1 : 0);
        EXPECT_EQ(s.trigger().IsFail, !c.wins);
        s.run(2.2f);
        if (c.wins) {
            EXPECT_TRUE(s.hub->CompletePannel->activeSelf());
        }
        // Brings the total to 3.2 s, just past the 3 s a loss takes to replay. A win must still be
        // on its first build by then.
        s.run(1.0f);
        EXPECT_EQ(s.builds, c.wins ? 1 : 2) << "a loss replays 0.5 + 2.5 s later";
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

/// The runner meeting a step of the staircase, as the physics reports it to the step.
void land(RunnerScene& s, engine::Object& step) {
    // The step gets the contact, so the other side recorded in it is the runner. Elsewhere the
    // runner's hub gets the contact and the piece is the other side.
    engine::Collision c;
    c.object = s.runner;
    c.collider = s.runner->getComponent<engine::Collider>();
    step.getComponent<Colliding>()->onCollisionEnter(c);
}

TEST(Stairs, TheRunnerClimbsWhileItsNumberExceedsTheStepAndTheGameSpeedComesBackOnEveryWayOut) {
    struct Case {
        std::int32_t number;
        int stopsOn;  ///< 1-based step
    };
    // With steps of 4, 10 and 20, a number of 10 passes the first step and stops on the second,
    // because an equal number does not climb. 3 stops at once, and 11 passes the 10 and stops on
    // the 20.
    for (Case c : {Case{10, 2}, Case{3, 1}, Case{11, 3}}) {
        RunnerScene s;
        s.setValues(c.number);
        int level = s.prefs.getInt(prefs::CurrentLevel);
        engine::Object& finale =
            s.piece(buildStairFinale, RunnerFinaleSettings{.z = 500, .values = {4, 10, 20}});
        s.touch(*finale.find("FinishLineStair"));
        EXPECT_TRUE(s.trigger().IsStairEnding);
        // The finish line copies the number to the mover as the total for the climb.
        EXPECT_EQ(s.mover().TotalNumbeValue, c.number);
        for (int step = 1; step <= c.stopsOn; ++step) {
            land(s, *finale.find("Staircase/Step" + std::to_string(step)));
            if (step < c.stopsOn) {
                EXPECT_EQ(s.world.time().timeScale(), kStairTimeScale) << "climbing";
            }
        }
        EXPECT_TRUE(s.mover().IsCompleteBounce) << c.number;
        EXPECT_EQ(s.world.time().timeScale(), 1) << "settled";
        EXPECT_TRUE(s.trigger().enabled());
        // Every stop is a win, even on the first step with a number below it.
        EXPECT_EQ(s.prefs.getInt(prefs::CurrentLevel), level + 1);
        EXPECT_EQ(s.sent("Complete_level_1"), 1);
        // For the number 11 this is the step it has just stopped on; for the other two it is a
        // step they never reached.
        land(s, *finale.find("Staircase/Step3"));  // every later touch is ignored
        EXPECT_EQ(s.prefs.getInt(prefs::CurrentLevel), level + 1);
        s.run(2.1f);
        EXPECT_TRUE(s.hub->CompletePannel->activeSelf());
    }
    // A level that leaves during the climb (its scene reloads, say) leaves the game at its speed.
    RunnerScene s;
    // 50 exceeds every step, so after one landing the climb is still going on and the slowed time
    // is in force when the finale is removed.
    s.setValues(50);
    engine::Object& finale = s.piece(buildStairFinale, RunnerFinaleSettings{.z = 500, .values = {4, 10, 20}});
    s.touch(*finale.find("FinishLineStair"));
    land(s, *finale.find("Staircase/Step1"));
    ASSERT_EQ(s.world.time().timeScale(), kStairTimeScale);
    s.world.destroy(finale);
    // Lets the destruction take effect. The time scale belongs to the world and not to the finale,
    // so it would stay slowed if the teardown did not restore it.
    s.frames(1);
    EXPECT_EQ(s.world.time().timeScale(), 1);
}

}  // namespace
}  // namespace game::test
