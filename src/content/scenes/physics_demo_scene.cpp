// The physics demo: boxes and balls fall onto the ground and a ramp, a block pushed by setting its
// position shoves them along, and a trigger gate turns green while anything stands in it. The
// colliders are drawn (F1 turns them off and on).

#include "content/art/art.h"
#include "content/scenes/scenes.h"
#include "engine/core/debug/debug_switches.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/primitives.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;

/// Pushes its body forward and back along z by setting its position each step.
struct Pusher : engine::Component {
    float speed = 6;  ///< units per second
    float span = 14;  ///< units each way
    float t = 0;
    glm::vec3 start{0};
    void onFirstFrame() override { start = transform().position(); }
    void onPhysicsStep() override {
        t += world().time().deltaTime();
        float z = span * std::sin(t * speed / span);
        if (auto* rb = getComponent<engine::Rigidbody>()) rb->movePosition(start + glm::vec3(0, 0, z));
    }
};

/// Green while something stands in the trigger, red otherwise.
struct Gate : engine::Component {
    int inside = 0;
    void onTriggerEnter(engine::Collider&) override { paint(++inside); }
    void onTriggerExit(engine::Collider&) override { paint(--inside); }
    void paint(int n) {
        if (auto* mr = getComponent<r::MeshRenderer>())
            mr->material.color =
                n > 0 ? glm::vec4(0.13f, 0.84f, 0.37f, 0.5f) : glm::vec4(1.0f, 0.23f, 0.36f, 0.5f);
    }
};

void buildPhysicsDemo(World& w) {
    Art& art = Art::get();
    engine::debug::set(engine::debug::Colliders, true);  // the demo shows the outlines and contacts
    engine::debug::set(engine::debug::Contacts, true);
    Object& ground = shadedShape(w, "Ground", art.cube, {0, -8.5f, 10}, {20, 1, 60}, {0.96f, 0.97f, 1, 1});
    ground.addComponent<engine::BoxCollider>();
    Object& ramp = shadedShape(w, "Ramp", art.cube, {-5, -7, 18}, {6, 0.5f, 8}, {1, 0.54f, 0.17f, 1});
    ramp.transform().setEulerAngles({-18, 0, 0});
    ramp.addComponent<engine::BoxCollider>();

    Object& gate = shadedShape(w, "Gate", art.cube, {4, -6, 8}, {6, 4, 1}, {1.0f, 0.23f, 0.36f, 0.5f});
    gate.addComponent<engine::BoxCollider>().isTrigger = true;
    gate.addComponent<Gate>();

    Object& pusher = shadedShape(w, "Pusher", art.cube, {4, -7, 0}, {3, 2, 2}, {0.31f, 0.82f, 1, 1});
    pusher.addComponent<engine::BoxCollider>();
    pusher.addComponent<engine::Rigidbody>().isKinematic = true;
    pusher.addComponent<Pusher>();

    for (int i = 0; i < 12; ++i) {
        bool ball = i % 3 == 0;
        glm::vec3 at{float(i % 4) * 2.5f - 4, 2.0f + float(i) * 1.5f, 6.0f + float(i % 5) * 3};
        Object& o = shadedShape(w, ball ? "Ball" : "Box", ball ? art.sphere : art.cube, at, glm::vec3(1.4f),
                                ball ? glm::vec4(1, 0.88f, 0.29f, 1) : glm::vec4(0.77f, 0.55f, 1, 1));
        if (ball)
            o.addComponent<engine::SphereCollider>();
        else
            o.addComponent<engine::BoxCollider>();
        o.addComponent<engine::Rigidbody>().mass = 1;
    }

    fixedCamera(w, {0, 6, -18}, {28, 0, 0}, 56);
}

}  // namespace

void registerPhysicsDemoScene(World& world) { world.registerScene("Physics Demo", buildPhysicsDemo); }

}  // namespace content
