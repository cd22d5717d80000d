// The crowd finale's early trials as a scene places them: the figures that head for a tagged
// object, the contacts that take both sides out, and the counted stick men.

#include "game/props/prototypes/crowd_trials.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/common/tags.h"

namespace game {
namespace {

using engine::Object;
using engine::World;

// Puts movers and tagged figures into a bare world, runs a frame or two and checks velocities,
// object lifetimes and counts. The movers look for their targets by tag during the frame, while
// contacts are handed straight to the callbacks instead of being brought about by physics. The
// stick men are counted from their parent's children and shown in a label.
constexpr float kFrame = 1 / 60.0f;

Object& figure(World& w, const char* name, std::string_view tag, glm::vec3 at) {
    Object& o = w.createObject(name);
    o.setTag(std::string(tag));
    o.transform().setPosition(at);
    return o;
}

// Gravity is off so that a mover without a direction keeps a velocity of exactly zero, which the
// tests compare without a tolerance.
template <class Mover>
Mover& mover(World& w, glm::vec3 at) {
    Object& o = w.createObject("Mover");
    o.transform().setPosition(at);
    auto& body = o.addComponent<engine::Rigidbody>();
    body.useGravity = false;
    o.addComponent<engine::SphereCollider>();
    return o.addComponent<Mover>();
}

TEST(CrowdTrials, AFigureHeadsForTheFirstTaggedObjectTheSceneSearchFinds) {
    World w;
    auto& man = mover<CharacterController3D>(w, {0, 0, 0});
    auto& enemy = mover<EnemyController3D>(w, {0, 0, 20});
    w.frame(kFrame);
    EXPECT_EQ(man.rb->velocity(), glm::vec3(0)) << "no enemy yet: it stays as it is";
    figure(w, "First", tags::EnemyNo, {3, 0, 4});
    figure(w, "Second", tags::EnemyNo, {-8, 0, 0});
    // A target at the mover's own position gives a direction of zero length, which cannot be
    // normalised; the velocity has to come out as zero.
    figure(w, "Man", tags::PlayerNo, {0, 0, 20});  // right where the enemy stands
    w.frame(kFrame);
    glm::vec3 v = man.rb->velocity();
    EXPECT_NEAR(v.x, 3.0f, 1e-4f);  // (3, 0, 4) / 5 at 5 units per second
    EXPECT_NEAR(v.z, 4.0f, 1e-4f);
    EXPECT_EQ(enemy.rb->velocity(), glm::vec3(0)) << "on its target: no direction";
}

TEST(CrowdTrials, ContactsTakeBothSidesOutOnlyForTheRightTag) {
    struct Case {
        const char* what;
        std::string_view tag;
        bool takenOut;
    };
    // The right tag is left empty here because it differs by side: the enemy reacts to PlayerNo
    // and the detector to EnemyNo.
    const Case cases[] = {{"the right tag", "", true}, {"another tag", "Gate", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        auto& enemy = mover<EnemyController3D>(w, {0, 0, 0});
        Object& man = figure(w, "Man", c.takenOut ? tags::PlayerNo : c.tag, {0, 0, 1});
        Object& detector = w.createObject("Detector");
        auto& detect = detector.addComponent<CollisionDetector>();
        Object& other = figure(w, "Enemy", c.takenOut ? tags::EnemyNo : c.tag, {0, 0, 2});
        auto& trigger = other.addComponent<engine::SphereCollider>();
        trigger.isTrigger = true;
        w.frame(kFrame);
        // Taken before the contacts, since the plain references may not be used once their objects
        // are destroyed; the frame after the contacts lets the destruction take effect.
        engine::Ref<Object> enemyRef(enemy.object()), manRef(man);
        engine::Collision hit;
        hit.object = &man;
        enemy.onCollisionEnter(hit);
        detect.onTriggerEnter(trigger);
        w.frame(kFrame);
        EXPECT_EQ(!enemyRef, c.takenOut);
        EXPECT_EQ(!manRef, c.takenOut);
        // This pair is hidden rather than destroyed, so both objects can still be asked.
        EXPECT_EQ(!detector.activeSelf(), c.takenOut);
        EXPECT_EQ(!other.activeSelf(), c.takenOut);
    }
}

TEST(CrowdTrials, TheStickMenAreCountedWithoutTheFirstChild) {
    World w;
    Object& row = w.createObject("Row");
    row.transform().setPosition({2, 0, 5});
    for (int i = 0; i < 4; ++i) w.createObject("Child", &row);
    Object& label = w.createObject("Counter");
    auto& counter = label.addComponent<Label>();
    Object& stick = w.createObject("StickMan");
    stick.setActive(false);
    auto& men = row.addComponent<DummyStickman>();
    men.CounterTxt = &counter;
    men.StickMAn = stick;
    w.frame(kFrame);
    EXPECT_EQ(men.NumberofStickmans, 3);
    EXPECT_EQ(counter.text, "3");
    men.MakeStickman(2);
    EXPECT_EQ(men.NumberofStickmans, 5);
    EXPECT_EQ(counter.text, "5");
    // Four children and two new ones make indices 0 to 5; the last copy stands at the row's own
    // position.
    EXPECT_EQ(row.child(5)->transform().position(), glm::vec3(2, 0, 5));
}

}  // namespace
}  // namespace game
