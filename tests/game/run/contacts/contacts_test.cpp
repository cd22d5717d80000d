// The player number's track contacts: the thirteen trigger tests (each selected by its tag or
// layer), the finale paths that end a level, the cutter and negative-number failures with their
// reload, and the revive grant.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "contacts_fixture.h"
#include "game/run/level_end/level_end_banking.h"
#include "game/run/track/gate_multiplier.h"
#include "game/run/track/hexagon.h"
#include "game/run/track/non_player_num.h"
#include "game/run/track/obstacle_controller.h"
#include "game/stage/destroy_mesh.h"

namespace game::test {
namespace {

// Hands colliders to the player number's contact handlers in a freshly built scene and checks what
// changes in the player, mover, shooter, camera, hub and stored preferences. Small builders make
// the numbered block, the valued wall and the hexagon. One table pairs a contact with its own
// checks, and a second lists ways to end a level and holds them all to the same outcome. The
// remaining tests let time run to follow delayed effects: the panel, the push back, the revive and
// the scene reload. A contact takes effect inside the touch or collide call, so checks made before
// the next frame see its immediate result alone.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Returns the component and not the collider, so callers fetch the BoxCollider from it to make the
// contact. The kind function sets flags after the number and before any frame has run. It is a
// plain function pointer, so a lambda passed here cannot capture, and null leaves a plain block.
NonPlayerNum& block(ContactScene& s, std::int32_t value, void (*kind)(NonPlayerNum&) = nullptr) {
    auto& b = s.thing(tags::NonPlayerNum).object().addComponent<NonPlayerNum>();
    b.number = value;
    if (kind) kind(b);
    return b;
}

engine::Collider& obstacle(ContactScene& s, std::int32_t value) {
    engine::Collider& c = s.thing(tags::CompleteObstacle);
    c.object().addComponent<CompleteObstacleValue>().value = value;
    // The wall needs a child, because the breaking case reads the first child to see that the face
    // was hidden.
    s.world.createObject("Face", &c.object());
    return c;
}

engine::Collider& hexagon(ContactScene& s, bool infinite) {
    engine::Collider& c = s.thing(tags::HexaGone);
    c.object().addComponent<MoneyHexagonListiner>().IsInfinity = infinite;
    return c;
}

// Call this straight after the contact, with no time run in between. It first expects the panel
// still closed, then spends 1.05 s itself to get past the delay.
void expectFirstBlockingStop(ContactScene& s) {
    EXPECT_TRUE(s.player->isHexaTrigger);
    EXPECT_EQ(s.player->ReviveCounter, 1);
    EXPECT_FALSE(s.mover->enabled());
    EXPECT_TRUE(s.player->IsShootFalse);
    EXPECT_FALSE(s.shooter->isShoot);
    EXPECT_FLOAT_EQ(s.camera->zOffset, -25);
    EXPECT_TRUE(s.player->ChildAnim->getBool("Complete"));
    EXPECT_TRUE(s.sent("Complete_level_1"));
    EXPECT_FALSE(s.hub->CompletePannel->activeSelf());  // the revive panel opens 1 s later
    s.run(1.05f);
    EXPECT_TRUE(s.hub->CompletePannel->activeSelf());
    // The counter goes up in ShowCompletePannel, so a visible panel with a count of 0 means that
    // it was opened by another route.
    EXPECT_EQ(s.panelOpenings(), 0);  // the first stop offers the revive, it does not complete
    EXPECT_EQ(s.level(), 0);
}

TEST(PlayerContacts, EachTriggerTestIsSelectedByItsTagOrLayer) {
    struct Case {
        const char* name;
        // Sets up one contact, makes it and checks the result, all on the scene passed in.
        std::function<void(ContactScene&)> touchAndCheck;
    };
    const Case cases[] = {
        {"layer 7 pickup is collected and hidden",
         [](ContactScene& s) {
             // An empty tag leaves the object untagged, so the layer alone can select this test.
             engine::Collider& pickup = s.thing("", layers::RunPickup);
             s.touch(pickup);
             EXPECT_FALSE(pickup.object().activeSelf());
             // 12 is the number the scene starts with, so a pickup changes no value.
             EXPECT_EQ(s.player->number, 12);
         }},
        {"rewarded block offers its number for an advert",
         [](ContactScene& s) {
             auto& b = block(s, 500, [](NonPlayerNum& n) { n.IsRewarded = true; });
             b.RewParent = s.object("RewParent");
             s.touch(*b.getComponent<engine::BoxCollider>());
             // The 500 is set aside in rewnum while the number stays at 12. The reward's name in
             // WatchVideo tells which offer is waiting.
             EXPECT_EQ(s.player->rewnum, 500);
             EXPECT_EQ(s.player->number, 12);
             EXPECT_FALSE(b.RewParent->activeSelf());
             EXPECT_EQ(Constants::WatchVideo(), "10KNumber");
             EXPECT_TRUE(s.sent("Rewarded_Trigger_GetGreaterNumber_Track_Click_001"));
         }},
        {"blocking block stops the run and offers the revive",
         [](ContactScene& s) {
             // The flag and not the size decides here: a plain block larger than 12 would replace
             // the number instead of stopping the run.
             auto& b = block(s, 40, [](NonPlayerNum& n) { n.IsCompNum = true; });
             s.touch(*b.getComponent<engine::BoxCollider>());
             expectFirstBlockingStop(s);
         }},
        {"negative block fails the run",
         [](ContactScene& s) {
             auto& b = block(s, 5, [](NonPlayerNum& n) { n.IsNegativeNum = true; });
             s.touch(*b.getComponent<engine::BoxCollider>());
             EXPECT_TRUE(s.player->IsFail);
             EXPECT_TRUE(s.player->IsShootFalse);
             EXPECT_FALSE(s.shooter->isShoot);
             EXPECT_FALSE(s.mover->enabled());
             // A plain 5 would have been added to give 17, so an unchanged 12 shows that the
             // failure path leaves the number alone.
             EXPECT_EQ(s.player->number, 12);
             EXPECT_TRUE(s.sent("Fail_level_1_GreaterNoCollide"));
         }},
        {"plain block bigger than the number replaces it",
         [](ContactScene& s) {
             auto& b = block(s, 30);
             s.touch(*b.getComponent<engine::BoxCollider>());
             // The larger value is taken over and not added, which would have given 42.
             EXPECT_EQ(s.player->number, 30);
             EXPECT_FALSE(b.object().activeSelf());
         }},
        {"plain block smaller than the number adds to it",
         [](ContactScene& s) {
             s.touch(*block(s, 5).getComponent<engine::BoxCollider>());
             // 5 is below 12, so the two are added: 12 + 5 = 17.
             EXPECT_EQ(s.player->number, 17);
             EXPECT_EQ(describeRow(s.rig), "__|17");
         }},
        {"plain block sum stops at the largest value",
         [](ContactScene& s) {
             // AddNum sets the number to the value given. From one below the largest value, adding
             // 5 would overflow by 4, so the sum has to be held at the limit.
             s.player->AddNum(kMax - 1);
             s.touch(*block(s, 5).getComponent<engine::BoxCollider>());
             EXPECT_EQ(s.player->number, kMax);
         }},
        {"multiplier gate of 1.5 turns 7 into 10",
         [](ContactScene& s) {
             s.player->AddNum(7);
             engine::Collider& gate = s.thing(tags::MultiplyGate);
             gate.object().addComponent<GateMultiplier>().Value = 1.5f;
             s.touch(gate);
             // 7 * 1.5 is 10.5, and the fraction is dropped, not rounded up.
             EXPECT_EQ(s.player->number, 10);
             EXPECT_FALSE(gate.object().activeSelf());
         }},
        {"\"Complete\" entry: finale speed, range and a 30 break",
         [](ContactScene& s) {
             s.touch(s.thing(tags::Complete));
             EXPECT_TRUE(s.player->Iscomplete);
             EXPECT_FLOAT_EQ(s.shooter->_attackRange, 5000);
             EXPECT_FLOAT_EQ(s.mover->moveSpeed, 18);
             EXPECT_FLOAT_EQ(DestroyMesh::Effect().radius, 30);
             EXPECT_FLOAT_EQ(DestroyMesh::Effect().force, 30);
             EXPECT_EQ(DestroyMesh::Effect().fragments, 10);
             EXPECT_FALSE(s.hub->FireRate_Rew_Btn->activeSelf());
             EXPECT_FALSE(s.hub->IncreaseNum_Rew_Btn->activeSelf());
             EXPECT_FALSE(s.player->IsShootFalse);
         }},
        {"\"Finish\" narrows the collider and sets a 20 break",
         [](ContactScene& s) {
             // Three different sizes make it visible which axis is written: x is replaced while y
             // keeps its 2.
             s.player->AllNumberCollider->size = {3, 2, 1};
             s.touch(s.thing(tags::Finish));
             EXPECT_TRUE(s.player->isFinish);
             EXPECT_FLOAT_EQ(s.player->AllNumberCollider->center.x, 0.1515895f);
             EXPECT_FLOAT_EQ(s.player->AllNumberCollider->size.x, 1.152249f);
             EXPECT_FLOAT_EQ(s.player->AllNumberCollider->size.y, 2);
             EXPECT_FLOAT_EQ(DestroyMesh::Effect().radius, 20);
             EXPECT_TRUE(s.sent("StartTiles_1"));
             // Finish is a stage of its own and must not set the flag that the finale entries set.
             EXPECT_FALSE(s.player->Iscomplete);
         }},
        {"\"CompleteWalls\" entry: finale speed and range",
         [](ContactScene& s) {
             s.touch(s.thing(tags::CompleteWalls));
             EXPECT_TRUE(s.player->Iscomplete);
             EXPECT_FLOAT_EQ(s.shooter->_attackRange, 5000);
             EXPECT_FLOAT_EQ(s.mover->moveSpeed, 18);
             EXPECT_FALSE(s.hub->FireRate_Rew_Btn->activeSelf());
         }},
        {"valued wall of 100 stops a 99",
         [](ContactScene& s) {
             // One below the wall's value, to pair with the next case, where an equal number
             // breaks through. The wall stops a number strictly smaller than its own.
             s.player->AddNum(99);
             s.touch(obstacle(s, 100));
             EXPECT_FLOAT_EQ(s.camera->zOffset, -30);
             EXPECT_EQ(s.level(), 1);
             EXPECT_FALSE(s.mover->enabled());
             EXPECT_TRUE(s.player->ChildAnim->getBool("Complete"));
             EXPECT_TRUE(s.sent("Complete_level_1"));
         }},
        {"valued wall of 100 breaks under a 100",
         [](ContactScene& s) {
             s.player->AddNum(100);
             // Starts from the finale speed, so the 23 read afterwards is a clear change made by
             // the break.
             s.mover->moveSpeed = 18;
             engine::Collider& wall = obstacle(s, 100);
             s.touch(wall);
             EXPECT_FLOAT_EQ(s.mover->moveSpeed, 23);
             EXPECT_TRUE(s.mover->enabled());
             // The first child is the face that the obstacle builder added. The wall object itself
             // is not what is checked as hidden.
             EXPECT_FALSE(wall.object().children().front()->activeSelf());
             EXPECT_TRUE(wall.object().getComponent<DestroyMesh>()->Istrigger);
             EXPECT_EQ(s.level(), 0);
         }},
        {"\"BricksWall\" completes the level",
         [](ContactScene& s) {
             s.touch(s.thing(tags::BricksWall));
             EXPECT_TRUE(s.player->IsCompleteFinal);
             EXPECT_TRUE(s.player->IsShootFalse);
             EXPECT_FALSE(s.mover->enabled());
             EXPECT_EQ(s.level(), 1);
         }},
        {"\"CompleteBreakWall\": speed 20, a 50 break, shooting suspended, range kept",
         [](ContactScene& s) {
             // A value unlike the 5000 of the other finale entries, so that an overwritten range
             // would be noticed.
             s.shooter->_attackRange = 55;
             s.touch(s.thing(tags::CompleteBreakWall));
             EXPECT_FLOAT_EQ(s.shooter->_attackRange, 55);
             EXPECT_TRUE(s.player->Iscomplete);
             EXPECT_TRUE(s.player->IsShootFalse);
             EXPECT_FLOAT_EQ(s.mover->moveSpeed, 20);
             EXPECT_FLOAT_EQ(DestroyMesh::Effect().radius, 50);
             EXPECT_FLOAT_EQ(DestroyMesh::Effect().force, 50);
             EXPECT_FALSE(s.hub->IncreaseNum_Rew_Btn->activeSelf());
         }},
        {"free fire-rate gate sets its rate at once",
         [](ContactScene& s) {
             engine::Collider& gate = s.thing(tags::RangeGateRew);
             auto& rate = gate.object().addComponent<RangeRew>();
             rate.IsFree = true;
             rate.FireRate = 0.35f;
             s.touch(gate);
             // A free gate changes the shooter and the player's record of the rate in the same
             // call. The paid gate in the next case changes the record alone.
             EXPECT_FLOAT_EQ(s.shooter->_fireRate, 0.35f);
             EXPECT_FLOAT_EQ(s.player->currentfirerate, 0.35f);
             EXPECT_FALSE(gate.object().activeSelf());
             EXPECT_TRUE(s.sent("FireRate1FreeGate"));
             EXPECT_EQ(Constants::WatchVideo(), "");
         }},
        {"paid fire-rate gate offers 0.2 for an advert",
         [](ContactScene& s) {
             s.shooter->_fireRate = 0.5f;
             engine::Collider& gate = s.thing(tags::RangeGateRew);
             gate.object().addComponent<RangeRew>().FireRate = 0.35f;
             s.touch(gate);
             EXPECT_FLOAT_EQ(s.shooter->_fireRate, 0.5f);
             // The offered rate is 0.2 and not the gate's own 0.35, and the shooter stays at 0.5
             // because nothing has been granted yet.
             EXPECT_FLOAT_EQ(s.player->currentfirerate, 0.2f);
             EXPECT_EQ(Constants::WatchVideo(), "RangeGateRew");
             EXPECT_TRUE(s.sent("Rewarded_Trigger_Gate_Click_001"));
         }},
        {"analytics marker sends StartGates",
         [](ContactScene& s) {
             s.touch(s.thing(tags::TriggerFireBaseEvent));
             // Compares the whole list, so it also shows that building the scene sent no event and
             // that the marker sends one and no more.
             EXPECT_EQ(s.events(), std::vector<std::string>{"StartGates_1"});
         }},
        {"infinite-track hexagon ends that track without a level advance",
         [](ContactScene& s) {
             s.touch(hexagon(s, true));
             EXPECT_TRUE(s.player->IsCompleteFinal);
             EXPECT_TRUE(s.player->isHexaTriggercom);
             EXPECT_FALSE(s.shooter->isShoot);
             EXPECT_FLOAT_EQ(s.camera->zOffset, -25);
             EXPECT_EQ(s.prefs.getInt(prefs::InFiniteTrack), 1);
             EXPECT_TRUE(s.sent("Complete_InFiniteTrack_"));
             // The panel opens a frame after the end of the level, so it cannot be counted
             // straight after the contact.
             s.frames(2);
             EXPECT_EQ(s.panelOpenings(), 1);
             EXPECT_EQ(s.level(), 0);
         }},
        {"money hexagon is a blocking stop",
         [](ContactScene& s) {
             s.touch(hexagon(s, false));
             expectFirstBlockingStop(s);
         }},
        {"money hexagon the bullets broke open lets the run go on",
         [](ContactScene& s) {
             engine::Collider& c = hexagon(s, false);
             auto& hex = *c.object().getComponent<MoneyHexagonListiner>();
             // Set before the frame below, so the hexagon starts with a value that a single bullet
             // uses up.
             hex.hexagonValue = 1;
             s.frames(1);
             hex.onTriggerEnter(s.thing("", layers::Bullet));
             ASSERT_TRUE(hex.broken());
             s.touch(c);
             EXPECT_TRUE(s.mover->enabled());
             EXPECT_FALSE(s.player->IsShootFalse);
             EXPECT_FALSE(s.player->isHexaTrigger);
             EXPECT_EQ(s.player->ReviveCounter, 0);
             EXPECT_FALSE(s.sent("Complete_level_1"));
             // Runs past the 1 s delay of a blocking stop, to show that no panel was left waiting
             // to open.
             s.run(1.05f);
             EXPECT_FALSE(s.hub->CompletePannel->activeSelf());
         }},
        {"centre line steps the player once toward the line's nearer side",
         [](ContactScene& s) {
             engine::Collider& line = s.thing(tags::CenterLine, 0, {1, 0, 0});
             s.touch(line);
             // The player starts at x 0, left of the line at x 1, and so steps to the left, to -1.
             EXPECT_FLOAT_EQ(s.player->transform().position().x, -1);
             s.touch(line);  // crossed again: no second step
             EXPECT_FLOAT_EQ(s.player->transform().position().x, -1);
         }},
        {"every test is made: a pickup that is also a multiplier gate does both",
         [](ContactScene& s) {
             // 10 tripled is 30. Since the layer test also matches this object, the 30 shows that
             // a match on the layer does not end the search for further matches.
             s.player->AddNum(10);
             engine::Collider& both = s.thing(tags::MultiplyGate, layers::RunPickup);
             both.object().addComponent<GateMultiplier>().Value = 3;
             s.touch(both);
             EXPECT_EQ(s.player->number, 30);
             EXPECT_FALSE(both.object().activeSelf());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so that flags, counters and the starting number of 12 do not
        // carry over from the case before.
        ContactScene s;
        c.touchAndCheck(s);
    }
}

TEST(PlayerContacts, LaneLimitsFollowTheZoneAndResetOnLeaving) {
    ContactScene s;
    engine::Collider& zone = s.thing(tags::LimitPlayer);
    auto& limits = zone.object().addComponent<PlayerLimitValue>();
    // The two limits differ in size as well as sign, so a mix-up of the sides would fail. Leaving
    // the zone brings back the full lane of 7.6 either way.
    limits.Left = -3;
    limits.Right = 2;
    s.player->onTriggerStay(zone);
    EXPECT_FLOAT_EQ(s.mover->SwapLeftLimit, -3);
    EXPECT_FLOAT_EQ(s.mover->left, -3);
    EXPECT_FLOAT_EQ(s.mover->SwapRightLimit, 2);
    EXPECT_FLOAT_EQ(s.mover->right, 2);
    s.player->onTriggerExit(zone);
    EXPECT_FLOAT_EQ(s.mover->SwapLeftLimit, -7.6f);
    EXPECT_FLOAT_EQ(s.mover->SwapRightLimit, 7.6f);
}

// --- Level ends ---

struct Finale {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and work on the scene
    // alone.
    void (*reach)(ContactScene&);
    int levelAdvance;  ///< over the whole level end, the panel's own advance included
};

TEST(PlayerContacts, EachFinaleOpensTheCompletePanelOnceAndAdvancesTheLevelOnce) {
    const Finale finales[] = {
        {"valued wall stop", [](ContactScene& s) { s.touch(obstacle(s, kMax)); }, 1},
        {"bricks wall", [](ContactScene& s) { s.touch(s.thing(tags::BricksWall)); }, 1},
        {"final cylinder",
         [](ContactScene& s) {
             // The cylinder arrives through the collision handler, whereas the walls and blocks
             // come in as triggers.
             s.collide(s.thing(tags::CylinderFinal));
             EXPECT_TRUE(s.sent("Trigger_FinalCylinder_lastObject1"));
         },
         1},
        {"bricks wall, then the final cylinder",
         [](ContactScene& s) {
             // Two level ends in a row without a frame between them. The second must add neither a
             // panel opening nor a level.
             s.touch(s.thing(tags::BricksWall));
             s.collide(s.thing(tags::CylinderFinal));
         },
         1},
        {"blocking number after a revive",
         [](ContactScene& s) {
             auto& first = block(s, 40, [](NonPlayerNum& n) { n.IsCompNum = true; });
             s.touch(*first.getComponent<engine::BoxCollider>());
             // Lets the delayed revive panel open before it is closed by hand. Closed sooner, it
             // would still open later and blur the checks that follow.
             s.run(1.05f);
             s.hub->CompletePannel->setActive(false);  // the player takes the revive
             s.player->RevivePlayer();
             // The run resumes 2 s after the revive, so the second block is met by a player that
             // is moving again.
             s.run(2.1f);
             auto& second = block(s, 40, [](NonPlayerNum& n) { n.IsCompNum = true; });
             s.touch(*second.getComponent<engine::BoxCollider>());
             EXPECT_TRUE(s.player->IsCompleteFinal);
             EXPECT_TRUE(s.player->isHexaTriggercom);
             EXPECT_FLOAT_EQ(s.camera->zOffset, -25);
             s.touch(*block(s, 40, [](NonPlayerNum& n) {
                          n.IsCompNum = true;
                      }).getComponent<engine::BoxCollider>());  // latched: nothing more
         },
         1},
        {"money hexagon after a revive",
         [](ContactScene& s) {
             s.touch(hexagon(s, false));
             s.run(1.05f);
             s.hub->CompletePannel->setActive(false);
             s.player->RevivePlayer();
             s.run(2.1f);
             s.touch(hexagon(s, false));
         },
         1},
    };
    for (const Finale& f : finales) {
        SCOPED_TRACE(f.name);
        ContactScene s;
        f.reach(s);
        s.frames(3);
        // The revive panel of a first stop is not counted, so the routes through a revive also
        // come to exactly one opening.
        EXPECT_EQ(s.panelOpenings(), 1);
        EXPECT_TRUE(s.hub->CompletePannel->activeSelf());
        EXPECT_FALSE(s.mover->enabled());
        EXPECT_GE(s.player->ReviveCounter, 1);
        EXPECT_FALSE(s.player->ChildAnim->enabled());
        // Leaving the panel asks for the level advance once more; it has already been counted.
        banking::advanceLevel(s.world);
        // The level end itself has already raised the level from 0 to 1, so a second count from
        // the call above would read 2 here.
        EXPECT_EQ(s.level(), f.levelAdvance);
    }
}

TEST(PlayerContacts, PanelOpensOneFrameAfterTheLevelEnd) {
    ContactScene s;
    s.player->CompleteNew();
    // The level is counted inside the call while the panel waits, so the two must be checked on
    // either side of the frames.
    EXPECT_EQ(s.panelOpenings(), 0);
    EXPECT_EQ(s.level(), 1);
    s.frames(2);
    EXPECT_EQ(s.panelOpenings(), 1);
    EXPECT_EQ(s.player->ReviveCounter, 1);  // a later blocking number would complete at once
}

// --- Failures ---

TEST(PlayerContacts, NegativeNumberBreaksTheGlyphsAndReloadsTheScene) {
    ContactScene s;
    s.player->DestroyMat = engine::render::Material{};
    s.player->DestroyMat->color = {1, 0, 0, 1};
    auto& b = block(s, 5, [](NonPlayerNum& n) { n.IsNegativeNum = true; });
    s.touch(*b.getComponent<engine::BoxCollider>());
    // A copy of the list, so the glyphs can still be checked after the player's own list changes.
    std::vector<engine::Ref<engine::Object>> glyphs = s.player->SpwaningList;
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.front()->getComponent<engine::render::MeshRenderer>()->material.color,
              s.player->DestroyMat->color);
    s.run(0.15f);
    // The glyphs are checked as hidden only when a break effect was installed. The timing checks
    // below hold either way.
    if (s.effect) {
        for (auto& g : glyphs) EXPECT_FALSE(g->activeSelf());
    }
    // Not yet set at 0.15 s but set by 1.15 s, which places the write at the end of the breaking
    // and not at the contact.
    EXPECT_NE(s.prefs.getInt(prefs::AdValue), 2);
    s.run(1.0f);
    EXPECT_EQ(s.prefs.getInt(prefs::AdValue), 2);
    // The time run so far comes to 0.15 + 1.0 + 3.8 = 4.95 s, short of the 5.1 s at which the
    // reload is due. The next 0.3 s reach 5.25 s and pass it.
    s.run(3.8f);
    EXPECT_EQ(s.builds, 1);  // 4 s after the 1.1 s of breaking
    s.run(0.3f);
    EXPECT_EQ(s.builds, 2);
}

TEST(PlayerContacts, CutterPushesBackTwiceAndFailsTheThirdTime) {
    ContactScene s;
    s.player->transform().setPosition({0, 0, 100});
    engine::Collider& cutter = s.thing(tags::Cutter);
    s.collide(cutter);
    EXPECT_EQ(s.player->CutterTrigger, 1);
    EXPECT_TRUE(s.player->IsMoveBack);
    EXPECT_FALSE(s.mover->enabled());
    // With no value on the cutter the step back is 5, from z 100 to 95.
    EXPECT_FLOAT_EQ(s.player->movebackpos.z, 95);
    s.run(2.05f);
    EXPECT_FALSE(s.player->IsMoveBack);
    EXPECT_TRUE(s.mover->enabled());
    EXPECT_NEAR(s.player->transform().position().z, 95, 0.01f);

    engine::Collider& spikes = s.thing(tags::Cutter);
    // A value on the obstacle replaces the usual step: 95 - 8 = 87.
    spikes.object().addComponent<SpikesSet>().value = 8;
    s.collide(spikes);
    EXPECT_EQ(s.player->movevalue, 8);
    EXPECT_NEAR(s.player->movebackpos.z, 87, 0.01f);
    s.run(2.05f);

    s.collide(cutter);
    // The counter stays at 2 on the third contact, so it counts the push backs and not the hits.
    // The third one fails the run instead of moving the player.
    EXPECT_EQ(s.player->CutterTrigger, 2);
    EXPECT_FALSE(s.player->IsMoveBack);
    EXPECT_TRUE(s.player->IsShootFalse);
    EXPECT_FALSE(s.mover->enabled());
    EXPECT_TRUE(s.sent("Fail_level_1_WithCutter"));
    // Long enough for the delayed reload, which shows as a second build of the scene.
    s.run(5.2f);
    EXPECT_EQ(s.builds, 2);
}

// --- Revive ---

TEST(PlayerContacts, ReviveGrantStepsBackFiftyAndResumesTwoSecondsLater) {
    ContactScene s;
    s.player->transform().setPosition({0, 0, 200});
    s.touch(*block(s, 40, [](NonPlayerNum& n) { n.IsCompNum = true; }).getComponent<engine::BoxCollider>());
    // Lifted away from its resting height, so that the -0.6 below can come only from the revive
    // putting it back.
    s.player->AllNumber->transform().setLocalPosition({0, 3, 0});
    // GaveReward takes no argument, so the reward has to be named here before the call. The text
    // is a key and must keep this exact spelling.
    Constants::WatchVideo() = "ReviePlayer";
    s.hub->GaveReward();
    EXPECT_FLOAT_EQ(s.camera->zOffset, -18);
    EXPECT_TRUE(s.player->IsRevive);
    EXPECT_FALSE(s.player->ChildAnim->getBool("Complete"));
    EXPECT_FLOAT_EQ(s.player->AllNumber->transform().localPosition().y, -0.6f);
    EXPECT_FLOAT_EQ(s.player->movebackpos.z, 150);
    EXPECT_FALSE(s.mover->enabled());
    // Checks at 1.9 s and 2.1 s close in on the 2 s wait from both sides.
    s.run(1.9f);
    EXPECT_FALSE(s.mover->enabled());
    s.run(0.2f);
    EXPECT_TRUE(s.mover->enabled());
    EXPECT_NEAR(s.player->transform().position().z, 150, 0.5f);
    // The revive does not set the counter back, which is why the next blocking stop completes the
    // level.
    EXPECT_EQ(s.player->ReviveCounter, 1);
}

// --- What the mover reads of the number ---

TEST(PlayerContacts, PastAFinaleTheFingerNoLongerSteers) {
    ContactScene s;
    auto drag = [&](float dx) {
        s.world.input().pointerDown({300, 500});
        s.frames(1);
        s.world.input().pointerMove({300 + dx, 500});
        s.frames(1);
        s.world.input().pointerUp({300 + dx, 500});
        s.frames(1);
    };
    // With no forward speed the drag is the only thing that moves the mover. A drag of 100 pixels
    // carries it 1 unit.
    s.mover->moveSpeed = 0;
    drag(100);
    EXPECT_NEAR(s.mover->transform().position().x, 1.0f, 1e-4f);  // steering works before
    s.touch(s.thing(tags::CompleteWalls));
    // Cleared again because the finale contact has just set the speed to 18.
    s.mover->moveSpeed = 0;
    // Were steering still active, 300 pixels to the left would take x from 1 to -2, well inside
    // the lane limit of -7.6.
    drag(-300);
    EXPECT_NEAR(s.mover->transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(ObjectMover::HorizontalInput, 0);  // the finger is up again
}

TEST(PlayerContacts, TheMoverStartedAgainAfterAReviveKeepsTheCameraWhereItWas) {
    ContactScene s;
    s.touch(*block(s, 40, [](NonPlayerNum& n) { n.IsCompNum = true; }).getComponent<engine::BoxCollider>());
    EXPECT_FLOAT_EQ(s.camera->zOffset, -25);
    // Called directly and not through GaveReward, which moves the camera to -18 itself. That
    // leaves -25 as the value a restarted mover could disturb.
    s.player->RevivePlayer();
    s.run(2.1f);
    ASSERT_TRUE(s.mover->enabled());
    EXPECT_FLOAT_EQ(s.camera->zOffset, -25);
}

TEST(PlayerContacts, FinaleTurnsTheCameraAndCentresThePlayer) {
    ContactScene s;
    s.player->MainCamera = s.camera->object();
    s.player->CompleteCameraAngle = s.object("Angle");
    glm::quat goal = glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0));
    s.player->CompleteCameraAngle->transform().setRotation(goal);
    // Starts off centre at x 3, so that the 0 read at the end is the result of a move.
    s.player->transform().setPosition({3, 0, 10});
    s.touch(s.thing(tags::CompleteWalls));
    s.run(3);
    // The dot product of two unit quaternions is 1 when they are the same rotation with the same
    // sign, so one comparison covers all the axes.
    EXPECT_NEAR(glm::dot(s.camera->transform().rotation(), goal), 1, 1e-3);
    EXPECT_NEAR(s.player->transform().position().x, 0, 0.05f);
    EXPECT_NEAR(s.player->transform().position().y, -7.9f, 0.05f);
}

}  // namespace
}  // namespace game::test
