#pragma once
// Internal to physics: what the service keeps beside each collider's Bullet body, and the
// contacts on their way to the components. Included by the physics .cpp files only.

#include <array>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics.h"

namespace engine::physics {

struct Pose {
    glm::vec3 p{0};
    glm::quat q{1, 0, 0, 0};
    bool operator==(const Pose&) const = default;
};

// A monotonic clock in seconds. Read in user space: the thread's own CPU clock costs a system
// call, and the step reads the clock twice.
inline double stepClockSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// What the engine keeps beside each collider's Bullet body.
struct Record {
    Body body;
    Collider* collider = nullptr;
    Ref<Rigidbody> rigidbody;       ///< the body it belongs to; none when static
    bool primary = false;           ///< carries the rigidbody's motion; others follow their transforms
    uint64_t stamp = ~uint64_t(0);  ///< transform stamp at the last sync
    glm::vec3 offset{0};            ///< body origin from the object origin, object axes (centre × scale)
    Pose prev, cur;                 ///< object pose after the last two steps, for drawing
    btTransform stepStart;          ///< body pose before the step, for sweeping fast bodies
    glm::vec3 stepVelocity{0};      ///< velocity the body came into the step with (units/s)
    bool renderPose = false;
};

inline Record& recordOf(Body& b) { return *static_cast<Record*>(b.user); }

/// The contact points of a pair of solids, normals out of the pair's b toward its a.
struct TouchData {
    int count = 0;
    ContactPoint points[4];
};

/// A touching pair as the step found it; points are read only for pairs that become events.
struct PairTouch {
    Record* a = nullptr;
    Record* b = nullptr;
    const btPersistentManifold* manifold = nullptr;  ///< null: a sweep found it at `point`
    ContactPoint point;                              ///< normal out of b toward a
};

struct ContactEvent {
    Ref<Collider> a, b;
    ContactPhase phase;
    bool trigger;
    TouchData data;                 ///< oriented for a (lower id)
    glm::vec3 relativeVelocity{0};  ///< a's minus b's
};

inline Pose objectPose(const Transform& t) { return {t.position(), t.rotation()}; }

inline btTransform bodyPose(const Record& r, const Pose& pose) {
    return makeTransform(pose.p + pose.q * r.offset, pose.q);
}

inline Pose poseFromBody(const Record& r, const btTransform& t) {
    glm::quat q = toGlm(t.getRotation());
    return {toGlm(t.getOrigin()) - q * r.offset, q};
}

inline Dynamics dynamicsOf(const Rigidbody& rb) {
    Dynamics d;
    d.mass = rb.mass;
    d.gravity = rb.useGravity;
    d.linearDamping = rb.linearDamping;
    d.angularDamping = rb.angularDamping;
    for (int i = 0; i < 3; ++i) {
        d.linearFactor[i] = (rb.constraints >> i & 1) ? 0.0f : 1.0f;
        d.angularFactor[i] = (rb.constraints >> (i + 3) & 1) ? 0.0f : 1.0f;
    }
    d.neverSleep = rb.neverSleep;
    return d;
}

// Collects Bullet's wireframes and contact points as coloured segments.
struct LineDrawer : btIDebugDraw {
    std::vector<DebugLine>* out = nullptr;
    int mode = 0;  ///< what to draw (DBG_ flags), set from the switches before each drawing
    void drawLine(const btVector3& a, const btVector3& b, const btVector3& color) override {
        out->push_back({toGlm(a), toGlm(b), toGlm(color)});
    }
    void drawContactPoint(const btVector3& p, const btVector3& n, btScalar, int,
                          const btVector3& color) override {
        out->push_back({toGlm(p), toGlm(p + n * 0.3f), {1, 0.2f, 0.2f}});
    }
    void reportErrorWarning(const char* text) override { log::warn("bullet: {}", text); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int m) override { mode = m; }
    int getDebugMode() const override { return mode; }
};

}  // namespace engine::physics

namespace engine {
using namespace physics;

struct Physics::State {
    std::unique_ptr<BulletScene> scene = std::make_unique<BulletScene>();
    std::array<uint32_t, 32> masks;
    std::vector<std::unique_ptr<Record>> records;  ///< by slot; null where free
    std::vector<int> freeSlots;
    std::unordered_map<uint32_t, Record*> byId;
    uint32_t nextId = 1;
    ContactTracker tracker;
    std::vector<PairChange> changes;
    std::vector<PairTouch> touches;  ///< by the tracker's touch index
    std::vector<ContactEvent> queue;
    bool delivering = false, stale = false;
    std::vector<SweepHit> hits;
    std::vector<Ref<Component>> snapA, snapB;
    LineDrawer drawer;

    State() { masks.fill(~0u); }

    /// The slot of the record that carries `rb`'s motion; negative while none does.
    static int carrierSlot(const Rigidbody& rb) { return rb.slot_.value; }

    void addTouch(Record& a, Record& b, const btPersistentManifold* m, const ContactPoint& point = {}) {
        tracker.touch(a.body.id, b.body.id);
        touches.push_back({&a, &b, m, point});
    }
    void touchFromSweep(Record& mover, const SweepHit& hit) {
        addTouch(mover, recordOf(*hit.body), nullptr, {hit.point, hit.normal, 0});
    }
    void queueExit(const PairKey& pair) {
        Record* a = byId.count(pair.a) ? byId[pair.a] : nullptr;
        Record* b = byId.count(pair.b) ? byId[pair.b] : nullptr;
        if (!a || !b) return;
        queue.push_back({Ref<Collider>(a->collider),
                         Ref<Collider>(b->collider),
                         ContactPhase::Exit,
                         a->body.trigger || b->body.trigger,
                         {},
                         {}});
    }
};

/// Moves what survived a scene load into a new Bullet world once the old scene is gone.
void freshScene(Physics::State& s, glm::vec3 gravity);

}  // namespace engine
