// One physics step of the service: read what the game changed, step Bullet, copy poses back,
// find and deliver contacts. And, once a frame, the poses drawing uses between steps.

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_state.h"

namespace engine {

void Physics::simulate() {
    State& s = *state_;
    freshScene(s, gravity_);
    s.tracker.beginStep();
    s.touches.clear();
    // Records may be added or removed by nothing here (no component code runs until delivery).
    for (auto& r : s.records)
        if (r && r->body.inWorld) syncIn(*r);
    double start = stepClockSeconds();
    s.scene->step(Time::kPhysicsStep);
    stats_.bulletSeconds += stepClockSeconds() - start;
    ++stats_.steps;
    // Bodies first, then the colliders that follow them (a child's stamp moves with its parent).
    for (auto& r : s.records)
        if (r && r->body.inWorld && r->primary) syncOut(*r);
    for (auto& r : s.records)
        if (r && r->body.inWorld && !r->primary && r->body.kind == BodyKind::Kinematic) {
            Transform& t = r->collider->transform();
            uint64_t stamp = t.stamp();
            if (stamp == r->stamp) continue;
            r->body.rb->setWorldTransform(bodyPose(*r, objectPose(t)));
            r->stamp = stamp;
        }
    gather();
    deliver();
}

// Reads a collider's fields before the step; true when its shape changed (the body moved too).
bool Physics::syncFields(Record& r, bool moved) {
    State& s = *state_;
    Collider& c = *r.collider;
    ShapeSpec spec = c.shape();
    glm::vec3 scale = moved ? c.transform().lossyScale() : r.body.scale;
    bool reshaped = !(spec == r.body.spec) || scale != r.body.scale;
    if (reshaped) {
        // Same record, same number: the pair keeps touching, so a resize raises no new "enter".
        s.scene->setShape(r.body, spec, scale);
        r.offset = spec.center * scale;
    }
    if (c.isTrigger != r.body.trigger) s.scene->setTrigger(r.body, c.isTrigger);
    if ((c.object().layer() & 31) != r.body.layer) s.scene->setLayer(r.body, c.object().layer());
    if (r.primary)
        if (Rigidbody* rb = r.rigidbody.get()) bodyOf(*rb);  // applies changed fields, kind switches included
    return reshaped;
}

// Reads a collider's fields and its transform before the step.
void Physics::syncIn(Record& r) {
    State& s = *state_;
    Transform& t = r.collider->transform();
    uint64_t stamp = t.stamp();
    bool moved = stamp != r.stamp;
    moved |= syncFields(r, moved);
    Rigidbody* rb = r.primary ? r.rigidbody.get() : nullptr;
    // A static body never moves in a step: its Bullet body is not read (most bodies are static).
    if (r.body.kind == BodyKind::Static) {
        r.stepVelocity = glm::vec3(0);
    } else {
        r.stepStart = r.body.rb->getWorldTransform();
        r.stepVelocity = toGlm(r.body.rb->getLinearVelocity());
    }
    if (r.body.kind == BodyKind::Static || !rb) {
        if (moved) {
            if (r.body.kind == BodyKind::Static)
                s.scene->teleport(r.body, bodyPose(r, objectPose(t)));
            else
                r.body.rb->setWorldTransform(bodyPose(r, objectPose(t)));  // a follower
        }
        r.stamp = stamp;
        return;
    }
    bool kinematic = r.body.kind == BodyKind::Kinematic;
    if (moved && !kinematic) {
        // The game placed a dynamic body: a jump, not a move (drawing does not slide across it).
        Pose pose = objectPose(t);
        s.scene->teleport(r.body, bodyPose(r, pose));
        r.prev = r.cur = pose;
        r.stepStart = r.body.rb->getWorldTransform();
    }
    if ((moved && kinematic) || rb->movePosition_ || rb->moveRotation_) {
        moveBody(r, *rb, moved && kinematic);
        stamp = t.stamp();  // the move may have placed the transform
    }
    r.stamp = stamp;
}

// A move by position: swept, stopped at a solid, triggers on the way touched.
void Physics::moveBody(Record& r, Rigidbody& rb, bool toTransform) {
    State& s = *state_;
    Transform& t = r.collider->transform();
    btTransform target;
    if (toTransform) {
        target = bodyPose(r, objectPose(t));
    } else {
        target = r.body.rb->getWorldTransform();
        if (rb.moveRotation_) target.setRotation(toBt(glm::normalize(*rb.moveRotation_)));
    }
    if (rb.movePosition_) target.setOrigin(toBt(*rb.movePosition_) + target.getBasis() * toBt(r.offset));
    bool asked = rb.movePosition_ || rb.moveRotation_;
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    s.hits.clear();
    SweepHit wall = s.scene->moveSwept(r.body, target, s.hits);
    for (const SweepHit& h : s.hits) s.touchFromSweep(r, h);
    if (wall.body) s.touchFromSweep(r, wall);
    // A kinematic transform follows its body now; a dynamic one after the step.
    if ((wall.body || asked) && r.body.kind == BodyKind::Kinematic) {
        Pose at = poseFromBody(r, r.body.rb->getWorldTransform());
        t.setPositionAndRotation(at.p, at.q);
    }
}

// After the step: a body's pose goes to its transform; a fast body's path is swept for triggers.
void Physics::syncOut(Record& r) {
    State& s = *state_;
    Transform& t = r.collider->transform();
    btRigidBody& rb = *r.body.rb;
    if (r.body.kind == BodyKind::Dynamic) {
        Rigidbody* body = r.rigidbody.get();
        btVector3 v = rb.getLinearVelocity();
        if (body && std::isfinite(body->maxVelocity) && v.length() > body->maxVelocity)
            rb.setLinearVelocity(v * (body->maxVelocity / v.length()));
        const btTransform& now = rb.getWorldTransform();
        float travelled = (now.getOrigin() - r.stepStart.getOrigin()).length();
        float thinnest = s.scene->thinnestTriggerMet(r.body.layer);
        if (r.body.trigger) thinnest = std::min(thinnest, s.scene->thinnestSolidMet(r.body.layer));
        if (BulletScene::maySkip(r.body, travelled, thinnest)) {
            // Bullet's own continuous detection skips triggers; a thin one is jumped over.
            s.hits.clear();
            QueryFilter f{s.scene->layerMask(r.body.layer), true, r.body.trigger, &r.body};
            s.scene->sweep(*r.body.shape, r.stepStart, now, f, s.hits);
            for (const SweepHit& h : s.hits) s.touchFromSweep(r, h);
        }
        // A body that did not turn in the step (or cannot turn) keeps its transform's rotation.
        bool turned =
            !(now.getBasis() == r.stepStart.getBasis()) && r.body.dynamics.angularFactor != glm::vec3(0);
        if (r.offset == glm::vec3(0) && !turned) {
            t.setPosition(toGlm(now.getOrigin()));
        } else {
            Pose pose = poseFromBody(r, now);
            t.setPositionAndRotation(pose.p, pose.q);
        }
        r.stamp = t.stamp();
    }
    r.prev = r.cur;
    r.cur = objectPose(t);
}

// Touching pairs from the manifolds, diffed into events.
void Physics::gather() {
    State& s = *state_;
    s.scene->forEachTouch(
        [&](Body& a, Body& b, btPersistentManifold& m) { s.addTouch(recordOf(a), recordOf(b), &m); });
    s.changes.clear();
    s.tracker.endStep(s.changes);
    for (const PairChange& c : s.changes) {
        if (c.phase == ContactPhase::Exit) {
            s.queueExit(c.pair);
            continue;
        }
        const PairTouch& t = s.touches[size_t(c.touch)];
        bool flip = t.a->body.id != c.pair.a;
        Record* a = flip ? t.b : t.a;
        Record* b = flip ? t.a : t.b;
        bool trigger = a->body.trigger || b->body.trigger;
        // As they came into the step: after it the solver has already stopped them.
        s.queue.push_back({Ref<Collider>(a->collider),
                           Ref<Collider>(b->collider),
                           c.phase,
                           trigger,
                           {},
                           a->stepVelocity - b->stepVelocity});
        if (trigger) continue;
        TouchData& d = s.queue.back().data;
        float sign = flip ? -1.0f : 1.0f;
        if (!t.manifold) {
            d.count = 1;
            d.points[0] = {t.point.point, t.point.normal * sign, 0};
            continue;
        }
        int n = std::min(t.manifold->getNumContacts(), 4);
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& p = t.manifold->getContactPoint(i);
            d.points[d.count++] = {toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                                   toGlm(p.m_normalWorldOnB) * sign, p.getDistance()};
        }
    }
}

namespace {
void snapshot(Object& o, std::vector<Ref<Component>>& out) {
    out.clear();
    for (auto& c : o.components()) out.emplace_back(c.get());
}

void callTrigger(const std::vector<Ref<Component>>& to, ContactPhase phase, Collider& other) {
    for (const Ref<Component>& ref : to) {
        Component* c = ref.get();
        if (!c) continue;
        if (phase == ContactPhase::Enter)
            c->onTriggerEnter(other);
        else if (phase == ContactPhase::Stay)
            c->onTriggerStay(other);
        else
            c->onTriggerExit(other);
    }
}

void callCollision(const std::vector<Ref<Component>>& to, ContactPhase phase, const Collision& col) {
    for (const Ref<Component>& ref : to) {
        Component* c = ref.get();
        if (!c) continue;
        if (phase == ContactPhase::Enter)
            c->onCollisionEnter(col);
        else if (phase == ContactPhase::Stay)
            c->onCollisionStay(col);
        else
            c->onCollisionExit(col);
    }
}
}  // namespace

void Physics::deliver() {
    State& s = *state_;
    if (s.delivering) return;
    s.delivering = true;
    // Handlers may hide colliders; their exits join the end of this queue.
    for (size_t i = 0; i < s.queue.size(); ++i) {
        // Everything is read before the first handler runs: the queue may grow under it.
        Collider* a = s.queue[i].a.get();
        Collider* b = s.queue[i].b.get();
        if (!a || !b) continue;  // one side is already gone: there is no "other" to pass
        ContactPhase phase = s.queue[i].phase;
        snapshot(a->object(), s.snapA);
        snapshot(b->object(), s.snapB);
        (phase == ContactPhase::Enter  ? stats_.enters
         : phase == ContactPhase::Stay ? stats_.stays
                                       : stats_.exits)++;
        if (s.queue[i].trigger) {
            callTrigger(s.snapA, phase, *b);
            callTrigger(s.snapB, phase, *a);
            continue;
        }
        const TouchData& d = s.queue[i].data;
        Collision col;
        col.pointCount = d.count;
        glm::vec3 normal{0};
        for (int k = 0; k < d.count; ++k) col.points[k] = d.points[k], normal += d.points[k].normal;
        col.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
        col.collider = b, col.object = &b->object(), col.rigidbody = rigidbodyOf(*b), col.thisCollider = a;
        col.relativeVelocity = s.queue[i].relativeVelocity;
        callCollision(s.snapA, phase, col);
        col.collider = a, col.object = &a->object(), col.rigidbody = rigidbodyOf(*a), col.thisCollider = b;
        col.relativeVelocity = -col.relativeVelocity;
        col.normal = -col.normal;
        for (int k = 0; k < col.pointCount; ++k) col.points[k].normal = -col.points[k].normal;
        callCollision(s.snapB, phase, col);
    }
    s.queue.clear();
    s.delivering = false;
}

// Once a frame before drawing: moving bodies are drawn between their last two steps, and the
// debug overlay gets its lines. Steering reads the real transform, which stays at the last step.
void Physics::drawPoses() {
    State& s = *state_;
    float alpha = std::clamp(world_->time().physicsInterpolation(), 0.0f, 1.0f);
    for (auto& r : s.records) {
        if (!r || !r->body.inWorld || !r->primary) continue;
        Transform& t = r->collider->transform();
        Rigidbody* rb = r->rigidbody.get();
        bool still = r->prev == r->cur || t.stamp() != r->stamp || !rb || !rb->interpolate;
        if (still) {
            if (r->renderPose) t.setRenderPose(std::nullopt), r->renderPose = false;
            continue;
        }
        glm::vec3 p = glm::mix(r->prev.p, r->cur.p, alpha);
        glm::quat q = glm::slerp(r->prev.q, r->cur.q, alpha);
        if (Object* parent = r->collider->object().parent()) {
            p = parent->transform().inverseTransformPoint(p);
            q = glm::inverse(parent->transform().rotation()) * q;
        }
        t.setRenderPose(std::make_pair(p, q));
        r->renderPose = true;
    }
    debugLines_.clear();
    if (!showColliders && !showContacts) return;
    s.drawer.out = &debugLines_;
    s.drawer.mode = (showColliders ? btIDebugDraw::DBG_DrawWireframe : 0) |
                    (showContacts ? btIDebugDraw::DBG_DrawContactPoints : 0);
    s.scene->world().setDebugDrawer(&s.drawer);
    s.scene->world().debugDrawWorld();
    s.scene->world().setDebugDrawer(nullptr);
}

}  // namespace engine
