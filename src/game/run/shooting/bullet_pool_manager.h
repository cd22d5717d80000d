#pragma once
// BulletPoolManager: the number bullets of the scene. At creation it makes `poolSize` copies of
// the bullet template as its own inactive children; GetBullet hands out the oldest idle one
// (shown, so its enable moment rebuilds its glyphs) or makes another when none is idle, and
// ReturnBullet hides a bullet and queues it again. Bullets are never destroyed, so the pool grows
// to the most bullets ever in flight at once.
//
// A contact can be answered by both sides, each returning the same bullet: a bullet that is
// already hidden (back in the queue or on its way back) is ignored, so it is never queued twice
// and never handed out twice.
//
// Companions: Bullet (a stand-alone body mover) and Gun (a stand-alone emitter at a fixed rate).

#include <deque>

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace game {

class BulletPoolManager : public engine::Component {
public:
    static inline engine::Ref<BulletPoolManager> Instance;  ///< the last pool created wins

    engine::Ref<engine::Object> bulletPrefab;  ///< the number bullet template
    int poolSize = 20;
    std::deque<engine::Ref<engine::Object>> bullets;  ///< idle bullets, all hidden, oldest first

    /// A shown bullet: the oldest idle one, or a new copy of the template under the pool.
    engine::Object* GetBullet();
    /// Hides the bullet and queues it; a bullet already hidden is left alone.
    void ReturnBullet(engine::Object& bullet);

protected:
    void onCreate() override;

private:
    engine::Object* makeBullet();
};

/// Sets its body's velocity each physics step along the shooter's main shoot point, at the
/// shooter's bullet speed times the step's length.
class Bullet : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;

protected:
    void onPhysicsStep() override;
};

/// Fires one pooled bullet `fireRate` times per second from its spawn point at 20 units/s.
class Gun : public engine::Component {
public:
    engine::Ref<engine::Object> bulletSpawnPoint;
    float fireRate = 2.0f;        ///< shots per second
    float nextTimeToFire = 0.0f;  ///< game-clock seconds of the next shot

protected:
    void onFrame() override;
};

}  // namespace game
