#pragma once
// Internal to physics (only its .cpp files include this; no public header does): the Bullet world
// of one scene and what the engine keeps beside each Bullet object.
//
// One Body per collider. A body is static, kinematic or dynamic; its Bullet object is always a
// btRigidBody (mass 0 unless dynamic) so adding, removing and switching kinds take one path.
// Everything passes a group and a mask from the 32-layer matrix (Bullet's defaults drop
// kinematic-static pairs). Knows nothing of objects or components: the physics service drives it.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "engine/physics/shape.h"

namespace engine::physics {

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };

/// A contact point counts as touching up to this distance (units; Bullet keeps points to 0.02).
constexpr float kTouchDistance = 0.02f;
/// Swept moves cast the shape shrunk by this much (units), so a body stopped at a wall still
/// overlaps it a little and its manifold keeps reporting the push.
constexpr float kSweepShrink = 0.03f;

struct Dynamics {
    float mass = 1;  ///< kg
    bool gravity = true;
    float linearDamping = 0, angularDamping = 0.05f;  ///< Bullet damping, 0..1
    glm::vec3 linearFactor{1}, angularFactor{1};      ///< 0 freezes that world axis
    bool neverSleep = false;
    bool operator==(const Dynamics&) const = default;
};

struct Body {
    uint32_t id = 0;       ///< creation order: keys and sorts contacts
    void* user = nullptr;  ///< the collider
    uint32_t owner = 0;    ///< the rigidbody's number shared by all its colliders; 0 for none
    int layer = 0;
    bool trigger = false;
    BodyKind kind = BodyKind::Static;
    bool inWorld = false;
    ShapeSpec spec;
    glm::vec3 scale{1};   ///< world scale baked into the shape
    float minExtent = 1;  ///< units: the shape's thinnest side
    /// Units: never more than the shape's width across any direction (0 where that is not known,
    /// so such a shape always counts as one a move may skip).
    float thickness = 0;
    Dynamics dynamics;
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btConvexShape> sweepShape;  ///< shrunk by kSweepShrink
    std::unique_ptr<btRigidBody> rb;
};

struct SweepHit {
    Body* body = nullptr;
    float fraction = 1;   ///< 0..1 along the move
    glm::vec3 point{0};   ///< world
    glm::vec3 normal{0};  ///< world, out of the hit surface toward the moving shape
};

struct RayHitRaw {
    Body* body = nullptr;
    float fraction = 1;
    glm::vec3 point{0}, normal{0};
};

/// Which hits a query keeps.
struct QueryFilter {
    uint32_t layerMask = ~0u;
    bool triggers = true, solids = true;
    const Body* ignore = nullptr;  ///< and every body of the same owner
    bool dynamicSolids = true;     ///< moves leave those to the solver
    bool accepts(const Body& b) const {
        if (ignore && (&b == ignore || (ignore->owner && b.owner == ignore->owner))) return false;
        if (!b.trigger && !dynamicSolids && b.kind == BodyKind::Dynamic) return false;
        return (layerMask >> b.layer & 1u) && (b.trigger ? triggers : solids);
    }
};

glm::vec3 toGlm(const btVector3& v);
btVector3 toBt(glm::vec3 v);
glm::quat toGlm(const btQuaternion& q);
btQuaternion toBt(glm::quat q);
btTransform makeTransform(glm::vec3 p, glm::quat q);

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void setGravity(glm::vec3 g);
    /// Row `layer` of the matrix: the layers it collides with.
    uint32_t layerMask(int layer) const { return masks_[layer & 31]; }
    /// The thinnest solid and the thinnest trigger in the world that a body on `layer` meets
    /// (units; infinity when it meets none). A move longer than its own thickness plus one of these
    /// may pass over a shape between two steps: only such moves need sweeping.
    float thinnestSolidMet(int layer);
    float thinnestTriggerMet(int layer);
    /// True when a move of `distance` by `body` may skip a shape no thicker than `thinnest`.
    static bool maySkip(const Body& body, float distance, float thinnest) {
        return distance > body.thickness + thinnest;
    }
    /// Symmetric; refreshes the masks of bodies in the world.
    void setLayerCollision(int a, int b, bool collide);

    /// Builds or rebuilds the shape (scale is the object's world scale, sign ignored).
    void setShape(Body& body, const ShapeSpec& spec, glm::vec3 scale);
    void setKind(Body& body, BodyKind kind, const Dynamics& dynamics);
    void setTrigger(Body& body, bool trigger);
    void setLayer(Body& body, int layer);
    void add(Body& body);
    void remove(Body& body);
    /// Places the body at once (no sweep): velocities are not derived from the jump.
    void teleport(Body& body, const btTransform& pose);
    /// Moves a kinematic or dynamic body toward `target` (position; rotation is taken as is),
    /// swept with the shrunk shape against static and kinematic solids that face the move, and
    /// stops at the first hit. Triggers crossed on the way go to `crossed`; the wall (if any) is
    /// returned. A kinematic body keeps its Bullet velocity from the move.
    SweepHit moveSwept(Body& body, const btTransform& target, std::vector<SweepHit>& crossed);

    void step(float seconds);
    /// For each manifold with a point within kTouchDistance: fn(Body& a, Body& b, manifold).
    template <class F>
    void forEachTouch(F&& fn);

    /// Casts `shape` from `from` to `to`; appends every accepted hit (one per body) to `out`.
    void sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
               const QueryFilter& filter, std::vector<SweepHit>& out);
    bool raycast(glm::vec3 from, glm::vec3 to, const QueryFilter& filter, RayHitRaw& hit);
    /// Bodies whose shapes overlap `shape` at `pose`, in creation order.
    void overlap(const btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                 std::vector<Body*>& out);

    btDiscreteDynamicsWorld& world() { return *world_; }
    int stepCount() const { return steps_; }

private:
    void applyDynamics(Body& body);
    /// Bullet's continuous detection, only for a body whose step may skip a solid it meets.
    void applyContinuous(Body& body);
    /// Counts a body into (or out of) the sets kept of the world's bodies: the thicknesses and the
    /// solids that can stop a move.
    void count(const Body& body, bool in);
    void refreshThinnest();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::vector<btCollisionObject*> candidates_;
    std::array<uint32_t, 32> masks_;
    /// The thicknesses of the bodies in the world, by layer, solids and triggers apart.
    std::array<std::multiset<float>, 32> solidThickness_, triggerThickness_;
    /// The solids in the world that are not dynamic: all a move can stop at. Few beside the bodies
    /// a crowd has, so a move's sweep tries them rather than walk the broadphase through the crowd.
    std::vector<Body*> stoppers_;
    std::array<float, 32> thinSolidMet_{}, thinTriggerMet_{};  ///< by layer, from the two above
    bool thinnestStale_ = true;  ///< the minima changed: refresh the two above and every body's CCD
    glm::vec3 gravity_{0, -9.81f, 0};
    int steps_ = 0;
};

inline Body* bodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

template <class F>
void BulletScene::forEachTouch(F&& fn) {
    int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        bool touching = false;
        for (int p = 0; p < points && !touching; ++p)
            touching = m->getContactPoint(p).getDistance() <= kTouchDistance;
        if (!touching) continue;
        Body* a = bodyOf(m->getBody0());
        Body* b = bodyOf(m->getBody1());
        // Statics never meet statics (one of them was moved by a transform write).
        if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) continue;
        fn(*a, *b, *m);
    }
}

}  // namespace engine::physics
