#include "engine/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
btTransform makeTransform(glm::vec3 p, glm::quat q) { return btTransform(toBt(q), toBt(p)); }

namespace {

// The layer matrix, plus: the colliders of one rigidbody never meet each other.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const Body* a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Body* b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return !(a && b && a->owner && a->owner == b->owner);
    }
};

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Builds one shape; `shrink` takes that much off every face (sweeps), never below a sliver.
std::unique_ptr<btConvexShape> buildShape(const ShapeSpec& s, glm::vec3 scale, float shrink) {
    constexpr float kSliver = 0.005f;
    glm::vec3 k = glm::abs(scale);
    switch (s.type) {
        case ShapeType::Box: {
            glm::vec3 half = glm::max(glm::abs(s.size) * k * 0.5f - shrink, glm::vec3(kSliver));
            return std::make_unique<btBoxShape>(toBt(half));
        }
        case ShapeType::Sphere: {
            float r = std::max(std::fabs(s.radius) * std::max({k.x, k.y, k.z}) - shrink, kSliver);
            return std::make_unique<btSphereShape>(r);
        }
        case ShapeType::Capsule: {
            int axis = std::clamp(s.axis, 0, 2);
            float across = axis == 0 ? maxAbs(k.y, k.z) : axis == 1 ? maxAbs(k.x, k.z) : maxAbs(k.x, k.y);
            float r0 = std::fabs(s.radius) * across;
            float length = std::max(std::fabs(s.height) * k[axis] - 2 * r0, 0.0f);
            float r = std::max(r0 - shrink, kSliver);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
            return std::make_unique<btCapsuleShape>(r, length);
        }
        case ShapeType::Hull: {
            auto hull = std::make_unique<btConvexHullShape>();
            glm::vec3 mid{0};
            for (glm::vec3 p : s.points) mid += p * k;
            if (!s.points.empty()) mid /= float(s.points.size());
            for (glm::vec3 p : s.points) {
                glm::vec3 q = p * k, d = q - mid;
                float len = glm::length(d);
                if (shrink > 0 && len > shrink + kSliver) q -= d / len * shrink;
                hull->addPoint(toBt(q), false);
            }
            if (s.points.empty()) hull->addPoint(btVector3(0, 0, 0), false);
            hull->recalcLocalAabb();
            return hull;
        }
    }
    return nullptr;
}

// Bullet's default pools hold 4096 manifolds and 4096 pair algorithms (4.2 MiB, all of it written
// when the pools are made). A level keeps a few tens of pairs and fewer manifolds touching at once,
// and a full pool is no failure: the dispatcher takes further ones from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;  // of 880 bytes
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;  // of 192 bytes
    return info;
}

}  // namespace

BulletScene::BulletScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      pairFilter_(std::make_unique<PairFilter>()) {
    masks_.fill(~0u);
    world_->setGravity(toBt(gravity_));
    // Statics get their boxes refreshed when they move (see the physics service), not every step.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
}

BulletScene::~BulletScene() {
    // Bodies belong to the service; anything still in the world is only detached.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* o = world_->getCollisionObjectArray()[i];
        if (Body* b = bodyOf(o)) b->inWorld = false;
        world_->removeCollisionObject(o);
    }
}

void BulletScene::setGravity(glm::vec3 g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
}

void BulletScene::setLayerCollision(int a, int b, bool collide) {
    a &= 31, b &= 31;
    if (collide)
        masks_[a] |= 1u << b, masks_[b] |= 1u << a;
    else
        masks_[a] &= ~(1u << b), masks_[b] &= ~(1u << a);
    // Re-adding refreshes the proxies' masks and drops pairs that no longer meet.
    std::vector<Body*> bodies;
    for (int i = 0; i < world_->getNumCollisionObjects(); ++i)
        if (Body* body = bodyOf(world_->getCollisionObjectArray()[i])) bodies.push_back(body);
    for (Body* body : bodies) remove(*body);
    for (Body* body : bodies) add(*body);
    thinnestStale_ = true;
}

void BulletScene::setShape(Body& body, const ShapeSpec& spec, glm::vec3 scale) {
    bool was = body.inWorld;
    if (was) remove(body);
    body.spec = spec;
    body.scale = scale;
    auto shape = buildShape(spec, scale, 0);
    body.sweepShape = buildShape(spec, scale, kSweepShrink);
    if (!body.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
        body.rb = std::make_unique<btRigidBody>(info);
        body.rb->setUserPointer(&body);
    } else {
        body.rb->setCollisionShape(shape.get());
    }
    body.shape = std::move(shape);
    btVector3 mn, mx;
    body.shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 extent = mx - mn;
    body.minExtent = std::min({extent.x(), extent.y(), extent.z()});
    // A box's, a sphere's and a capsule's narrowest width is their box's narrowest side; a hull's
    // may be far less than that (a slab set slantwise), so it counts as thin.
    body.thickness = spec.type == ShapeType::Hull ? 0.0f : body.minExtent;
    applyDynamics(body);
    if (was) add(body);
}

void BulletScene::setKind(Body& body, BodyKind kind, const Dynamics& dynamics) {
    bool was = body.inWorld;
    if (was) remove(body);
    body.kind = kind;
    body.dynamics = dynamics;
    if (body.rb) applyDynamics(body);
    if (was) add(body);
}

void BulletScene::setTrigger(Body& body, bool trigger) {
    if (body.inWorld) count(body, false);
    body.trigger = trigger;
    if (body.inWorld) count(body, true);
    if (body.rb) applyDynamics(body);
}

void BulletScene::setLayer(Body& body, int layer) {
    bool was = body.inWorld;
    if (was) remove(body);
    body.layer = layer & 31;
    if (was) add(body);
}

void BulletScene::applyDynamics(Body& body) {
    btRigidBody& rb = *body.rb;
    const Dynamics& d = body.dynamics;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int rbFlags = rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (body.kind == BodyKind::Dynamic) {
        float mass = std::max(d.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        body.shape->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        rb.setDamping(std::clamp(d.linearDamping, 0.0f, 1.0f), std::clamp(d.angularDamping, 0.0f, 1.0f));
        rb.setLinearFactor(toBt(d.linearFactor));
        rb.setAngularFactor(toBt(d.angularFactor));
        // Bullet's factors scale forces only: a velocity along a newly frozen axis would go on.
        rb.setLinearVelocity(rb.getLinearVelocity() * toBt(d.linearFactor));
        rb.setAngularVelocity(rb.getAngularVelocity() * toBt(d.angularFactor));
        if (!d.gravity) rbFlags |= BT_DISABLE_WORLD_GRAVITY;
        rb.setFlags(rbFlags);
        rb.setGravity(d.gravity ? toBt(gravity_) : btVector3(0, 0, 0));
        rb.setCcdSweptSphereRadius(body.minExtent * 0.4f);
        rb.setCollisionFlags(flags);
        rb.forceActivationState(d.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    } else {
        rb.setMassProps(0, btVector3(0, 0, 0));  // sets CF_STATIC_OBJECT; cleared below for kinematic
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setFlags(rbFlags | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
        rb.setCcdMotionThreshold(0);
        flags |= body.kind == BodyKind::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                  : btCollisionObject::CF_STATIC_OBJECT;
        rb.setCollisionFlags(flags);
        // Scripted bodies must never sleep, or they stop meeting what they are moved into.
        rb.forceActivationState(body.kind == BodyKind::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    applyContinuous(body);
    rb.updateInertiaTensor();
}

// Bullet's own sweep keeps a fast body out of thin solids (thin triggers are caught by the
// service's sweep after the step). It is the dearest part of a step, so it runs only for a body
// that may pass a solid its layer meets in one step: Bullet sweeps when the step's move is longer
// than the threshold.
void BulletScene::applyContinuous(Body& body) {
    float threshold = 0;  // no sweep
    if (body.kind == BodyKind::Dynamic && !body.trigger) {
        float thinnest = thinSolidMet_[body.layer];
        if (std::isfinite(thinnest)) threshold = std::max(body.thickness + thinnest, 1e-4f);
    }
    body.rb->setCcdMotionThreshold(threshold);
}

void BulletScene::count(const Body& body, bool in) {
    if (!body.trigger && body.kind != BodyKind::Dynamic) {
        if (in)
            stoppers_.push_back(const_cast<Body*>(&body));
        else
            std::erase(stoppers_, &body);
    }
    auto& set = (body.trigger ? triggerThickness_ : solidThickness_)[body.layer];
    float before = set.empty() ? INFINITY : *set.begin();
    if (in) {
        set.insert(body.thickness);
    } else if (auto at = set.find(body.thickness); at != set.end()) {
        set.erase(at);
    }
    float after = set.empty() ? INFINITY : *set.begin();
    if (before != after) thinnestStale_ = true;
}

void BulletScene::refreshThinnest() {
    thinnestStale_ = false;
    for (int layer = 0; layer < 32; ++layer) {
        float solid = INFINITY, trigger = INFINITY;
        for (int other = 0; other < 32; ++other) {
            if (!(masks_[layer] >> other & 1u)) continue;
            if (!solidThickness_[other].empty()) solid = std::min(solid, *solidThickness_[other].begin());
            if (!triggerThickness_[other].empty())
                trigger = std::min(trigger, *triggerThickness_[other].begin());
        }
        thinSolidMet_[layer] = solid;
        thinTriggerMet_[layer] = trigger;
    }
    for (int i = 0; i < world_->getNumCollisionObjects(); ++i)
        if (Body* body = bodyOf(world_->getCollisionObjectArray()[i])) applyContinuous(*body);
}

float BulletScene::thinnestSolidMet(int layer) {
    if (thinnestStale_) refreshThinnest();
    return thinSolidMet_[layer & 31];
}

float BulletScene::thinnestTriggerMet(int layer) {
    if (thinnestStale_) refreshThinnest();
    return thinTriggerMet_[layer & 31];
}

void BulletScene::add(Body& body) {
    if (body.inWorld || !body.rb) return;
    int group = int(1u << body.layer);
    world_->addRigidBody(body.rb.get(), group, int(masks_[body.layer]));
    count(body, true);
    applyContinuous(body);  // with the minima as they stand; a step after they changed redoes it
    // Adding restores world gravity unless the body opted out; keep the body's own choice.
    if (body.kind == BodyKind::Dynamic && body.dynamics.neverSleep)
        body.rb->forceActivationState(DISABLE_DEACTIVATION);
    body.inWorld = true;
}

void BulletScene::remove(Body& body) {
    if (!body.inWorld) return;
    world_->removeRigidBody(body.rb.get());
    count(body, false);
    body.inWorld = false;
}

void BulletScene::teleport(Body& body, const btTransform& pose) {
    body.rb->setWorldTransform(pose);
    body.rb->setInterpolationWorldTransform(pose);
    if (body.inWorld) {
        world_->updateSingleAabb(body.rb.get());
        if (body.kind == BodyKind::Dynamic) body.rb->activate();
    }
}

SweepHit BulletScene::moveSwept(Body& body, const btTransform& target, std::vector<SweepHit>& crossed) {
    btTransform from = body.rb->getWorldTransform();
    btTransform to = target;
    SweepHit wall;
    btVector3 move = to.getOrigin() - from.getOrigin();
    if (body.inWorld && move.length2() > 1e-12f) {
        std::vector<SweepHit> hits;
        // Walls are always swept (nothing else stops a body moved into one); a trigger only when
        // the move may jump over it, else the step's own overlap finds it.
        bool triggers = maySkip(body, move.length(), thinnestTriggerMet(body.layer));
        QueryFilter filter{masks_[body.layer], triggers, true, &body, false};
        sweep(*body.sweepShape, from, to, filter, hits);
        for (const SweepHit& h : hits) {
            if (h.body->trigger || h.body->kind == BodyKind::Dynamic) continue;  // the solver pushes those
            if (glm::dot(h.normal, toGlm(move)) >= -1e-4f * move.length())
                continue;  // does not face the move
            if (h.fraction < wall.fraction) wall = h;
        }
        for (const SweepHit& h : hits)
            if (h.body->trigger && h.fraction <= wall.fraction) crossed.push_back(h);
        if (wall.body) to.setOrigin(from.getOrigin() + move * wall.fraction);
    }
    body.rb->setWorldTransform(to);
    // A kinematic body's Bullet velocity comes from its last step pose to this one.
    if (body.kind == BodyKind::Dynamic) {
        body.rb->setInterpolationWorldTransform(to);
        body.rb->activate();
    }
    // Dynamic boxes are refreshed by the step; a kinematic one may stop the next mover first.
    if (body.inWorld && body.kind == BodyKind::Kinematic) world_->updateSingleAabb(body.rb.get());
    return wall;
}

void BulletScene::step(float seconds) {
    if (thinnestStale_) refreshThinnest();
    world_->stepSimulation(seconds, 0);
    ++steps_;
}

namespace {
struct Candidates : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct FirstHit : btCollisionWorld::ConvexResultCallback {
    SweepHit hit;
    bool got = false;
    FirstHit() { m_closestHitFraction = 1.0001f; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        got = true;
        hit.fraction = std::min(r.m_hitFraction, 1.0f);
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = toGlm(n);
        hit.point = toGlm(r.m_hitPointLocal);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};
}  // namespace

void BulletScene::sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                        const QueryFilter& filter, std::vector<SweepHit>& out) {
    btVector3 mn0, mx0, mn1, mx1;
    shape.getAabb(from, mn0, mx0);
    shape.getAabb(to, mn1, mx1);
    mn0.setMin(mn1);
    mx0.setMax(mx1);
    candidates_.clear();
    if (!filter.triggers && !filter.dynamicSolids) {
        for (Body* b : stoppers_) candidates_.push_back(b->rb.get());
    } else {
        Candidates collect;
        collect.out = &candidates_;
        broadphase_->aabbTest(mn0, mx0, collect);
    }
    size_t first = out.size();
    for (btCollisionObject* o : candidates_) {
        Body* b = bodyOf(o);
        if (!b || !filter.accepts(*b)) continue;
        // The broadphase boxes are fat; the shapes' own boxes skip most casts (the ground under a
        // body that walks on it, neighbours a row away).
        btVector3 omn, omx;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), omn, omx);
        if (!TestAabbAgainstAabb2(mn0, mx0, omn, omx)) continue;
        FirstHit result;
        btCollisionWorld::objectQuerySingle(&shape, from, to, o, o->getCollisionShape(),
                                            o->getWorldTransform(), result, 0);
        if (!result.got) continue;
        result.hit.body = b;
        out.push_back(result.hit);
    }
    std::sort(out.begin() + first, out.end(), [](const SweepHit& l, const SweepHit& r) {
        return l.fraction != r.fraction ? l.fraction < r.fraction : l.body->id < r.body->id;
    });
}

namespace {
struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
    const QueryFilter* filter;
    RayFilter(const btVector3& a, const btVector3& b, const QueryFilter* f)
        : ClosestRayResultCallback(a, b), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return body && filter->accepts(*body);
    }
};

struct OverlapCollect : btCollisionWorld::ContactResultCallback {
    const QueryFilter* filter;
    std::vector<Body*>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return body && filter->accepts(*body);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        Body* b = bodyOf(w1->getCollisionObject());
        if (!b) b = bodyOf(w0->getCollisionObject());
        if (b && std::find(out->begin(), out->end(), b) == out->end()) out->push_back(b);
        return 0;
    }
};
}  // namespace

bool BulletScene::raycast(glm::vec3 from, glm::vec3 to, const QueryFilter& filter, RayHitRaw& hit) {
    btVector3 a = toBt(from), b = toBt(to);
    RayFilter cb(a, b, &filter);
    world_->rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    hit.body = bodyOf(cb.m_collisionObject);
    hit.fraction = cb.m_closestHitFraction;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = toGlm(cb.m_hitNormalWorld.normalized());
    return hit.body != nullptr;
}

void BulletScene::overlap(const btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
                          std::vector<Body*>& out) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCollect cb;
    cb.filter = &filter;
    cb.out = &out;
    size_t first = out.size();
    world_->contactTest(&probe, cb);
    std::sort(out.begin() + first, out.end(), [](const Body* l, const Body* r) { return l->id < r->id; });
}

}  // namespace engine::physics
