// The barrage's floor: the same player, pool, volleys, triggers, layers and enter counting as the
// barrage, written straight on Bullet with no engine around it (no objects, no digit clones, no
// sweeps of our own, no continuous detection). What the physics of the barrage costs at least.

#include <array>
#include <deque>

#include "bench.h"
#include "floor_bullet.h"

namespace bench {
namespace {

using floor::kStep;

constexpr float kPlayerSpeed = 15, kBulletSpeed = 60, kBulletRange = 100;  // as the barrage
constexpr float kVolleyPeriod = 0.075f, kMuzzleAhead = 2;
constexpr std::array<float, 5> kLaneX{-4, -2, 0, 2, 4};
constexpr std::array<float, 5> kTriggerX{-6, -2, 6, 2, 8};
constexpr int kPoolSize = 128, kTriggerCount = 150;
constexpr float kFirstTriggerZ = 30, kTriggerGap = 6.5f;

// A pool body stands in one of two queues: those in flying are in Bullet's world, those in idle
// are not, so isInWorld tells them apart. The front of flying is the oldest shot.
struct BarrageFloor {
    floor::BulletWorld w;
    floor::Enters enters;
    btRigidBody* player = nullptr;
    std::deque<btRigidBody*> idle, flying;
    int shots = 0, hits = 0;
    double sinceVolley = 0, owed = 0;

    BarrageFloor() {
        w.world.setGravity(btVector3(0, 0, 0));
        player = &w.body(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), 0, btVector3(0, 0, 0));
        // The flag is set before addRigidBody, because Bullet picks a body's default collision
        // group from its flags as it adds it.
        player->setCollisionFlags(player->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        player->setActivationState(DISABLE_DEACTIVATION);
        w.world.addRigidBody(player);
        for (int i = 0; i < kPoolSize; ++i) {
            btRigidBody& b = w.body(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), 1, btVector3(0, 0, 0));
            b.setDamping(0, 0);
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            idle.push_back(&b);
        }
        for (int i = 0; i < kTriggerCount; ++i) {
            btVector3 at(kTriggerX[size_t(i) % kTriggerX.size()], 0, kFirstTriggerZ + kTriggerGap * float(i));
            // btBoxShape takes half extents, so this box is 2 x 2 x 1 units. The last trigger
            // stands at z = 30 + 149 * 6.5 = 998.5.
            btRigidBody& t = w.body(new btBoxShape(btVector3(1, 1, 0.5f)), 0, at);
            t.setCollisionFlags(t.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            t.setUserIndex(1);  // a trigger
            w.world.addRigidBody(&t);
        }
    }

    // Does nothing for a bullet already out of the world, so one that enters two triggers in the
    // same step goes into idle once.
    void giveBack(btRigidBody* b) {
        if (!b->isInWorld()) return;
        w.world.removeRigidBody(b);
        std::erase(flying, b);
        idle.push_back(b);
    }

    void fireVolley() {
        btVector3 muzzle = player->getWorldTransform().getOrigin() + btVector3(0, 0, kMuzzleAhead);
        for (float x : kLaneX) {
            // A bullet gains 45 units/s on the player, so without hits it flies about 2.2 s before
            // it is out of range. That is some 145 shots, more than the pool holds; the oldest in
            // flight is then taken out of the world and fired again.
            std::deque<btRigidBody*>& from = idle.empty() ? flying : idle;
            btRigidBody* b = from.front();
            from.pop_front();
            if (b->isInWorld()) w.world.removeRigidBody(b);
            flying.push_back(b);
            // Placed before it is added, so Bullet computes its bounds at the muzzle.
            btTransform at(btQuaternion::getIdentity(), muzzle + btVector3(x, 0, 0));
            b->setWorldTransform(at);
            b->setInterpolationWorldTransform(at);
            w.world.addRigidBody(b);
            b->forceActivationState(DISABLE_DEACTIVATION);
            b->setLinearVelocity(btVector3(0, 0, kBulletSpeed));
            b->setAngularVelocity(btVector3(0, 0, 0));
            ++shots;
        }
    }

    void step() {
        btTransform t = player->getWorldTransform();
        btVector3 at = t.getOrigin();
        t.setOrigin(at + btVector3(0, 0, kPlayerSpeed * kStep));
        player->setWorldTransform(t);
        std::vector<btRigidBody*> far;
        // Gathered first, as giveBack erases from the queue this loop walks.
        for (btRigidBody* b : flying)
            if (b->getWorldTransform().getOrigin().distance(at) > kBulletRange) far.push_back(b);
        for (btRigidBody* b : far) giveBack(b);
        // With 0 substeps allowed, Bullet advances once by the whole kStep instead of keeping its
        // own account of time.
        w.world.stepSimulation(kStep, 0);
        enters.afterStep(w.dispatcher, [&](const btCollisionObject* a, const btCollisionObject* b) {
            const btCollisionObject* bullet = a->getUserIndex() == 1   ? b
                                              : b->getUserIndex() == 1 ? a
                                                                       : nullptr;
            if (!bullet || bullet == player || bullet->getUserIndex() == 1) return;
            auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(bullet));
            if (!body->isInWorld()) return;
            giveBack(body);
            ++hits;
        });
    }

    void frame(double seconds) {
        owed += seconds;
        for (; owed + 1e-7 >= kStep; owed -= kStep) step();
        // At 1/60 s a frame a volley is due every 4.5 frames: counted from zero, the first comes
        // on frame 5 and the second on frame 9. There the sum falls short of the period only by
        // rounding, and the 1e-7 keeps the volley from slipping to frame 10.
        for (sinceVolley += seconds; sinceVolley + 1e-7 >= kVolleyPeriod; sinceVolley -= kVolleyPeriod)
            fireVolley();
    }
};

}  // namespace

// Shots and hits made before the clock starts are subtracted, so the counts cover the same frames
// as the time. `frames` has to be above 0, as it divides.
FloorFigure barrageFloor(int frames) {
    BarrageFloor b;
    b.fireVolley();
    b.frame(kStep);  // the first step and Bullet's first pair search, as the barrage leaves them out
    int shots = b.shots, hits = b.hits;
    double start = threadSeconds();
    for (int i = 0; i < frames; ++i) b.frame(1 / 60.0);
    double total = threadSeconds() - start;
    return {total / frames * 1e6, b.shots - shots, b.hits - hits};
}

}  // namespace bench
