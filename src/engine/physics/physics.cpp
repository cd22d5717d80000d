/*
 * Keeps one record per collider and moves its body in and out of the Bullet scene as colliders and
 * rigidbodies change. Records are found by slot number, stored in the collider and, for the one
 * collider that carries a rigidbody, in that rigidbody too. Attachment decides whether a body is
 * static, a kinematic follower or the carrier. Contacts ended by a removal are queued as exits and
 * delivered later, or at once when the collider is destroyed. A scene unload only marks the state
 * stale; the Bullet world is replaced when freshScene next runs.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/physics/physics_state.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Installing

Physics& Physics::of(World& world) {
    if (Physics* p = world.service<Physics>()) return *p;
    return world.addService(std::make_unique<Physics>(world));
}

Physics::Physics(World& world) : world_(&world), state_(std::make_unique<State>()) {
    hooks_.push_back(world.addHook(Phase::PhysicsSimulate, [this] { simulate(); }));
    // After destruction and before drawing: where moving bodies stand between steps.
    hooks_.push_back(world.addHook(Phase::Layout, [this] { drawPoses(); }));
    unloadListener_ = world.onSceneUnloading.subscribe([this] { state_->stale = true; });
}

// The hooks and the listener capture `this`, so they go first. The bodies then leave the Bullet
// world, which holds plain pointers to them.
Physics::~Physics() {
    for (int id : hooks_) world_->removeHook(id);
    world_->onSceneUnloading.unsubscribe(unloadListener_);
    for (auto& r : state_->records)
        if (r) state_->scene->remove(r->body);
}

// A new scene gets a new Bullet world; what survived the load moves into it, contacts forgotten.
void freshScene(Physics::State& s, glm::vec3 gravity) {
    if (!s.stale) return;
    s.stale = false;
    std::vector<Record*> moving;
    for (auto& r : s.records)
        if (r && r->body.inWorld) {
            // Bodies must leave the old world before it is destroyed below; the records
            // themselves, with their ids and slots, carry over.
            s.scene->remove(r->body);
            moving.push_back(r.get());
        }
    s.scene = std::make_unique<BulletScene>();
    s.scene->setGravity(gravity);
    // The matrix is symmetric, so b starts at a and each cleared pair is passed on once.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (!(s.masks[a] >> b & 1u)) s.scene->setLayerCollision(a, b, false);
    for (Record* r : moving) s.scene->add(r->body);
    s.tracker.clear();
    s.queue.clear();
}

void Physics::setLayerCollision(int a, int b, bool collide) {
    FAIL_IF(a < 0 || a > 31 || b < 0 || b > 31, "layers are 0 to 31");
    // This copy of the matrix outlives the Bullet scene, and freshScene replays it into the next
    // one. With a == b both writes hit the same bit.
    auto& m = state_->masks;
    if (collide)
        m[a] |= 1u << b, m[b] |= 1u << a;
    else
        m[a] &= ~(1u << b), m[b] &= ~(1u << a);
    state_->scene->setLayerCollision(a, b, collide);
}

bool Physics::layerCollision(int a, int b) const { return state_->masks[a & 31] >> (b & 31) & 1u; }

void Physics::setGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    state_->scene->setGravity(gravity);
    // Bullet keeps gravity per body, so each dynamic body goes through setKind again with its own
    // unchanged settings.
    for (auto& r : state_->records)
        if (r && r->body.kind == BodyKind::Dynamic)
            state_->scene->setKind(r->body, r->body.kind, r->body.dynamics);
}

// ---------------------------------------------------------------------------------------------
// Colliders entering and leaving

namespace {
// Static, follower or the body's main collider (the first on the rigidbody's own object).
void resolveAttachment(Physics::State& s, Record& r) {
    // A disabled rigidbody counts as none, and the search does not go on above it: the collider
    // turns static.
    Rigidbody* rb = r.collider->object().getComponentInParent<Rigidbody>();
    if (rb && !rb->enabled()) rb = nullptr;
    r.rigidbody = rb;
    r.primary = false;
    if (!rb) {
        r.body.owner = 0;
        r.body.kind = BodyKind::Static;
        return;
    }
    // Shifted by one because owner 0 means no rigidbody: handle slot 0 becomes owner 1.
    r.body.owner = rb->handleId().slot + 1;
    // The body's slot names the record that carries it, while one does.
    int slot = Physics::State::carrierSlot(*rb);
    Record* carrier = slot >= 0 && size_t(slot) < s.records.size() ? s.records[size_t(slot)].get() : nullptr;
    // The slot number alone proves little, since slots are reused. The record must still be a
    // primary, belong to this same rigidbody and be in the world.
    bool taken =
        carrier && carrier != &r && carrier->primary && carrier->rigidbody == rb && carrier->body.inWorld;
    r.primary = !taken && &rb->object() == &r.collider->object();
    // Only the carrier can be dynamic. With two colliders on the rigidbody's object and one on a
    // child, one of the first two carries the body and the others follow as kinematic bodies with
    // the same owner.
    r.body.kind = r.primary && !rb->isKinematic ? BodyKind::Dynamic : BodyKind::Kinematic;
    r.body.dynamics = dynamicsOf(*rb);
}
}  // namespace

// The first enable creates the record; later ones reuse it, so the collider keeps its id. Shape,
// pose and attachment are read afresh each time, because the object may have changed while it was
// out of the world.
void Physics::addCollider(Collider& collider) {
    State& s = *state_;
    freshScene(s, gravity_);
    if (collider.slot_.value < 0) {
        int slot;
        if (!s.freeSlots.empty()) {
            slot = s.freeSlots.back();
            s.freeSlots.pop_back();
        } else {
            slot = int(s.records.size());
            s.records.emplace_back();
        }
        // Held by pointer so that byId, body.user and any Record* stay valid when the vector
        // grows.
        s.records[size_t(slot)] = std::make_unique<Record>();
        Record& r = *s.records[size_t(slot)];
        // Slots are reused but ids only count up, so a new collider does not inherit the contacts
        // of an earlier one.
        r.body.id = s.nextId++;
        r.body.user = &r;
        r.collider = &collider;
        s.byId[r.body.id] = &r;
        collider.slot_.value = slot;
        collider.slot_.physics = this;
    }
    Record& r = *s.records[size_t(collider.slot_.value)];
    if (r.body.inWorld) return;
    Transform& t = collider.transform();
    resolveAttachment(s, r);
    r.body.trigger = collider.isTrigger;
    r.body.layer = collider.object().layer() & 31;
    ShapeSpec spec = collider.shape();
    glm::vec3 scale = t.lossyScale();
    // The centre in scaled units, not yet rotated: centre (0, 1, 0) at scale 2 gives (0, 2, 0).
    r.offset = spec.center * scale;
    s.scene->setShape(r.body, spec, scale);
    Pose pose = objectPose(t);
    // Placed before it is added, so the body does not enter the world at an old pose.
    s.scene->teleport(r.body, bodyPose(r, pose));
    // Equal poses leave no motion from an earlier place to interpolate.
    r.prev = r.cur = pose;
    r.stamp = t.stamp();
    s.scene->add(r.body);
    if (r.primary) r.rigidbody->slot_.value = collider.slot_.value, r.rigidbody->slot_.physics = this;
}

// Takes the body out but keeps the record for the next enable. A second call returns early, which
// destroyCollider relies on when the collider was disabled before.
void Physics::removeCollider(Collider& collider) {
    State& s = *state_;
    if (collider.slot_.value < 0) return;
    Record& r = *s.records[size_t(collider.slot_.value)];
    if (!r.body.inWorld) return;
    s.scene->remove(r.body);
    s.changes.clear();
    // Exits are queued while the record is still in byId, so both ids of a pair can still be
    // looked up.
    s.tracker.forget(r.body.id, s.changes);
    for (const PairChange& c : s.changes) s.queueExit(c.pair);
    if (r.renderPose) collider.transform().setRenderPose(std::nullopt), r.renderPose = false;
    if (r.primary) {
        // Cleared before rigidbodyChanged, which picks a new carrier among the colliders still in
        // the world.
        r.primary = false;
        if (Rigidbody* rb = r.rigidbody.get()) {
            rb->slot_.value = -1;
            rigidbodyChanged(*rb);  // another collider of the body may carry it now
        }
    }
}

// Queued exits are delivered before the record goes, because handlers need both sides. If a
// delivery is already running, no nested one is started.
void Physics::destroyCollider(Collider& collider) {
    State& s = *state_;
    if (collider.slot_.value < 0) return;
    removeCollider(collider);
    // Both sides still exist now; after this frame one of them will not. A scene that is being
    // unloaded hears nothing: its whole world goes.
    if (s.stale || world_->tearingDown())
        s.queue.clear();
    else if (!s.delivering)
        deliver();
    int slot = collider.slot_.value;
    // The id is read from the record, so this has to come before the reset.
    s.byId.erase(s.records[size_t(slot)]->body.id);
    s.records[size_t(slot)].reset();
    s.freeSlots.push_back(slot);
    collider.slot_.value = -1;
}

// Works in two passes: every affected body leaves the world and loses its primary flag before any
// is attached again, so an old carrier cannot block the choice. The contact tracker is not told,
// so a pair that still touches at the next step is a stay, not an exit and a new enter.
void Physics::rigidbodyChanged(Rigidbody& body) {
    State& s = *state_;
    // The colliders under the body's object, hidden ones too (only those in the world count).
    std::vector<Record*> affected;
    for (Collider* c : body.object().getComponentsInChildren<Collider>(true))
        if (c->slot_.physics == this && c->slot_.value >= 0)
            if (Record* r = s.records[size_t(c->slot_.value)].get(); r && r->body.inWorld)
                affected.push_back(r);
    // In the order of their slots, as a walk over the records finds them.
    std::sort(affected.begin(), affected.end(), [](const Record* l, const Record* r) {
        return l->collider->slot_.value < r->collider->slot_.value;
    });
    for (Record* r : affected) {
        s.scene->remove(r->body);
        r->primary = false;
    }
    body.slot_.value = -1;
    for (Record* r : affected) {
        resolveAttachment(s, *r);
        // The kind changes while the body is out of the world; adding it afterwards enters it
        // under the new kind.
        s.scene->setKind(r->body, r->body.kind, r->body.dynamics);
        s.scene->add(r->body);
        if (r->primary) body.slot_.value = r->collider->slot_.value, body.slot_.physics = this;
    }
}

// Null before the first enable. A disabled collider still has a body, so callers check inWorld as
// well. The pointer is good until destroyCollider resets the record.
Body* Physics::bodyOf(const Collider& collider) const {
    if (collider.slot_.value < 0) return nullptr;
    return &state_->records[size_t(collider.slot_.value)]->body;
}

Body* Physics::rawBodyOf(const Rigidbody& rb) const {
    return rb.slot_.value < 0 ? nullptr : &state_->records[size_t(rb.slot_.value)]->body;
}

Rigidbody* Physics::rigidbodyOf(const Collider& collider) const {
    if (collider.slot_.value < 0) return nullptr;
    return state_->records[size_t(collider.slot_.value)]->rigidbody.get();
}

// Unlike rawBodyOf, this first brings the body in line with the rigidbody's fields, so a change
// made since the last sync counts at once. The comparison avoids a needless setKind when nothing
// changed.
Body* Physics::bodyOf(Rigidbody& rb) {
    if (rb.slot_.value < 0) return nullptr;
    Record& r = *state_->records[size_t(rb.slot_.value)];
    BodyKind kind = rb.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    Dynamics d = dynamicsOf(rb);
    if (kind != r.body.kind || !(d == r.body.dynamics)) state_->scene->setKind(r.body, kind, d);
    return &r.body;
}

}  // namespace engine
