#pragma once
// A small world for physics tests: a fixed 60 Hz frame, helpers that make colliders and bodies in
// one line, and a recorder component that writes every contact it hears into a shared log.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine::test {

using ContactLog = std::vector<std::string>;

/// Logs "<this> <kind>-<phase> <other>" for every contact moment, disabled or not.
struct Recorder : Component {
    ContactLog* log = nullptr;
    std::function<void(Collider& other)> onEnter;  ///< runs inside the enter handler

    void add(const char* what, Object& other) {
        log->push_back(object().name() + " " + what + " " + other.name());
    }
    void onTriggerEnter(Collider& o) override {
        add("trigger-enter", o.object());
        if (onEnter) onEnter(o);
    }
    void onTriggerStay(Collider& o) override { add("trigger-stay", o.object()); }
    void onTriggerExit(Collider& o) override { add("trigger-exit", o.object()); }
    void onCollisionEnter(const Collision& c) override {
        add("collision-enter", *c.object);
        if (onEnter) onEnter(*c.collider);
    }
    void onCollisionStay(const Collision& c) override { add("collision-stay", *c.object); }
    void onCollisionExit(const Collision& c) override { add("collision-exit", *c.object); }
};

/// Moves its body every physics step by `velocity` (units/s), through movePosition or by writing
/// the transform.
struct Mover : Component {
    glm::vec3 velocity{0};
    bool writeTransform = false;
    void onPhysicsStep() override {
        glm::vec3 step = velocity * Time::kPhysicsStep;
        if (writeTransform)
            transform().setPosition(transform().position() + step);
        else
            getComponent<Rigidbody>()->movePosition(getComponent<Rigidbody>()->position() + step);
    }
};

struct PhysicsWorld {
    ContactLog log;  ///< before the world: tearing the world down still delivers exits
    World world;
    Physics& physics = Physics::of(world);

    Object& object(const std::string& name, glm::vec3 position) {
        Object& o = world.createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider& box(Object& o, glm::vec3 size, bool trigger = false) {
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    SphereCollider& sphere(Object& o, float radius, bool trigger = false) {
        auto& c = o.addComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return c;
    }
    Rigidbody& body(Object& o, bool kinematic, bool gravity = true) {
        auto& rb = o.addComponent<Rigidbody>();
        rb.isKinematic = kinematic;
        rb.useGravity = gravity;
        return rb;
    }
    Recorder& record(Object& o) {
        auto& r = o.addComponent<Recorder>();
        r.log = &log;
        return r;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1 / 60.0f);
    }
    /// Runs frames until `steps` more physics steps have run.
    void steps(int n) {
        uint64_t until = physics.stats().steps + uint64_t(n);
        while (physics.stats().steps < until) world.frame(1 / 60.0f);
    }
    /// What `who` heard, in order; a run of stays reads as one "...-stay X*".
    std::vector<std::string> heard(const std::string& who) const {
        std::vector<std::string> out;
        for (const std::string& line : log) {
            if (line.rfind(who + " ", 0) != 0) continue;
            std::string what = line.substr(who.size() + 1);
            if (what.find("-stay ") != std::string::npos) what += "*";
            if (out.empty() || out.back() != what || what.back() != '*') out.push_back(what);
        }
        return out;
    }
};

}  // namespace engine::test
