#pragma once
// What the two physics floors share: a Bullet world built the plain way (default configuration,
// default broadphase, sequential-impulse solver), and the touching pairs of a step diffed against
// the last step's, so a floor counts enters as the engine's contact events do. No engine code.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench::floor {

constexpr float kStep = 0.02f;           ///< seconds: the game's physics step
constexpr float kTouchDistance = 0.02f;  ///< a point this close counts as touching

/// A discrete dynamics world and the objects it is made of, torn down in order.
struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    ~BulletWorld() {
        for (auto& b : bodies)
            if (b->isInWorld()) world.removeRigidBody(b.get());
    }

    /// A body of `mass` (0: static or kinematic) at `origin`; the caller adds it to the world.
    btRigidBody& body(btCollisionShape* shape, float mass, const btVector3& origin) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(origin);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        return *bodies.back();
    }
};

/// The pairs that started touching at this step, each once, from the manifolds.
class Enters {
public:
    template <class F>
    void afterStep(btCollisionDispatcher& dispatcher, F&& onEnter) {
        now_.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int p = 0; p < m->getNumContacts(); ++p)
                if (m->getContactPoint(p).getDistance() <= kTouchDistance) {
                    now_.push_back(pairOf(m->getBody0(), m->getBody1()));
                    break;
                }
        }
        std::sort(now_.begin(), now_.end());
        now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
        for (const Pair& p : now_)
            if (!std::binary_search(was_.begin(), was_.end(), p)) onEnter(p.a, p.b);
        was_.swap(now_);
    }

private:
    struct Pair {
        const btCollisionObject *a, *b;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    static Pair pairOf(const btCollisionObject* x, const btCollisionObject* y) {
        return x < y ? Pair{x, y} : Pair{y, x};
    }
    std::vector<Pair> was_, now_;
};

}  // namespace bench::floor
