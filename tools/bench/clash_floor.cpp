// The clash's floor: the same ground, the same two crowds of capsules moved by position toward
// each other every step and the same enter counting as the clash, written straight on Bullet with
// no engine around it (no objects, no sweeps of our own). What the physics of the clash costs at
// least.

#include <vector>

#include "bench.h"
#include "floor_bullet.h"

namespace bench {
namespace {

using floor::kStep;

constexpr float kSpeed = 4;  ///< units/s, as the clash

struct ClashFloor {
    floor::BulletWorld w;
    floor::Enters enters;
    std::vector<btRigidBody*> crowds[2];
    int enterCount = 0;

    ClashFloor() {
        w.world.setGravity(btVector3(0, -9.81f, 0));
        w.world.addRigidBody(&w.body(new btBoxShape(btVector3(50, 0.5f, 50)), 0, btVector3(0, -0.5f, 0)));
        const int counts[2] = {64, 48}, perRow = 8;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < counts[c]; ++i) {
                int row = i / perRow, column = i % perRow;
                float x = (float(column) - (perRow - 1) * 0.5f) * 1.1f;
                float z = (3.0f + float(row) * 1.1f) * (c == 0 ? -1.0f : 1.0f);
                btRigidBody& b = w.body(new btCapsuleShape(0.5f, 1), 1, btVector3(x, 1, z));
                b.setDamping(0, 0.05f);
                b.setAngularFactor(btVector3(0, 0, 0));
                w.world.addRigidBody(&b);
                b.forceActivationState(DISABLE_DEACTIVATION);
                crowds[c].push_back(&b);
            }
    }

    void step() {
        btVector3 centre[2];
        for (int c = 0; c < 2; ++c) {
            btVector3 sum(0, 0, 0);
            for (btRigidBody* b : crowds[c]) sum += b->getWorldTransform().getOrigin();
            centre[c] = sum / float(crowds[c].size());
        }
        float most = kSpeed * kStep;
        for (int c = 0; c < 2; ++c)
            for (btRigidBody* b : crowds[c]) {
                btTransform t = b->getWorldTransform();
                btVector3 to = centre[1 - c] - t.getOrigin();
                to.setY(0);
                float len = to.length();
                if (len <= 1e-4f) continue;
                t.setOrigin(t.getOrigin() + to * (std::min(most, len) / len));
                b->setWorldTransform(t);
                b->setInterpolationWorldTransform(t);
            }
        w.world.stepSimulation(kStep, 0);
        enters.afterStep(w.dispatcher,
                         [&](const btCollisionObject*, const btCollisionObject*) { ++enterCount; });
    }
};

}  // namespace

FloorFigure clashFloor(int frames) {
    ClashFloor c;
    c.step();  // the first step and Bullet's first pair search
    double owed = 0;
    int enters = c.enterCount;
    double start = threadSeconds();
    for (int i = 0; i < frames; ++i)
        for (owed += 1 / 60.0; owed + 1e-7 >= kStep; owed -= kStep) c.step();
    double total = threadSeconds() - start;
    return {total / frames * 1e6, 0, c.enterCount - enters};
}

}  // namespace bench
