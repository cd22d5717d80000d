/*
 * Separate trial components that share no state. Two drive a rigid body from a curve or from the
 * surface below, and one runs forward and reads keys. Another replaces its object with a block of
 * cubes and blasts them apart, one bobs in an endless routine, and the last shows a list item's
 * marks from stored preferences. Those that need a body look it up at the first frame and do
 * nothing to it when there is none.
 */
#include "game/props/prototypes/body_trials.h"

#include <glm/geometric.hpp>
#include <memory>
#include <set>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/primitives.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"

namespace game {

void MoveOnCurve::onFirstFrame() {
    rb = getComponent<engine::Rigidbody>();
    rampStart_ = transform().position();
    rampDirection_ = transform().forward();
}

// Borrows the clip sampler: each key's value travels in the x of a vec4, and only x is read back.
// The track is rebuilt on each call, so edits to curve take effect at once.
float MoveOnCurve::evaluate(float t) const {
    if (curve.empty()) return 0;
    engine::animation::Clip::Track track;
    for (const auto& k : curve) track.keys.push_back({k.time, glm::vec4(k.value, 0, 0, 0), k.ease});
    return engine::animation::Clip::sample(track, t).x;
}

void MoveOnCurve::onFrame() {
    // Curve time is the world's game time, not time since the first frame: at 1.5 s with
    // curveSpeed 2 the curve is read at 3.
    if (rb) rb->movePosition(CalculatePositionOnRamp(evaluate(world().time().time() * curveSpeed)));
}

void MoveOnRamp::onFrame() {
    auto hit =
        engine::Physics::of(world()).raycast(transform().position(), {0, -1, 0}, raycastDistance, meshLayer);
    if (!hit || !rb) return;
    engine::log::debug("RayCastHere");
    glm::vec3 forward{0, 0, 1};
    // Takes away the part of forward that points along the normal, leaving the part that lies in
    // the surface. For the normal (0, 0.8, -0.6) the dot is -0.6, which leaves (0, 0.48, 0.64),
    // and dividing by its length 0.8 gives (0, 0.6, 0.8).
    glm::vec3 along = forward - hit->normal * glm::dot(forward, hit->normal);
    float len = glm::length(along);
    // A surface facing straight along forward leaves nothing to normalize, so the push is zero.
    rb->addForce(len > 1e-6f ? along / len * slideForce : glm::vec3(0));
}

void PlayerController::onFrame() {
    const engine::Input& in = world().input();
    transform().translate(transform().forward() * moveSpeed * world().time().deltaTime(),
                          engine::Space::World);
    // isJumping stays set until ResetJump is called; landing does not clear it here.
    if (in.keyDown("Space") && !isJumping) {
        isJumping = true;
        if (rb) rb->addForce({0, 5, 0}, engine::ForceMode::Impulse);
    }
    if (in.keyDown("Down") && !isSliding) isSliding = true;
}

void Explosion::onFirstFrame() {
    // Half the block's edge. With the defaults it is 0.5, so cube positions run from -0.5 to 0.3
    // about the origin on each axis.
    cubesPivotDistance = cubeSize * float(cubesInRow) / 2;
    cubesPivot = glm::vec3(cubesPivotDistance);
    explode();
}

void Explosion::onTriggerEnter(engine::Collider& other) {
    if (other.object().name() == "Floor") explode();
}

engine::Rigidbody& Explosion::createPiece(glm::vec3 at) {
    // Built on the first call and shared by all later pieces.
    static const auto cubeMesh =
        std::make_shared<const engine::render::MeshData>(engine::render::primitives::cube());
    engine::Object& piece = world().createObject("Cube");
    piece.transform().setPosition(at);
    piece.transform().setLocalScale(glm::vec3(cubeSize));
    auto& drawn = piece.addComponent<engine::render::MeshRenderer>();
    drawn.mesh = cubeMesh;
    if (auto* own = getComponent<engine::render::MeshRenderer>()) drawn.material = own->material;
    piece.addComponent<engine::BoxCollider>();
    auto& body = piece.addComponent<engine::Rigidbody>();
    body.mass = cubeSize;
    return body;
}

void Explosion::explode() {
    object().setActive(false);
    glm::vec3 origin = transform().position();
    // A set, so a body is pushed once even if it has several colliders in the sphere or is a new
    // cube that the search finds as well.
    std::set<engine::Rigidbody*> pushed;
    for (int x = 0; x < cubesInRow; ++x)
        for (int y = 0; y < cubesInRow; ++y)
            for (int z = 0; z < cubesInRow; ++z)
                pushed.insert(&createPiece(origin + glm::vec3(x, y, z) * cubeSize - cubesPivot));
    // The new cubes and every body already standing within the radius.
    for (engine::Collider* c : engine::Physics::of(world()).overlapSphere(origin, explosionRadius))
        if (engine::Rigidbody* body = c->attachedRigidbody()) pushed.insert(body);
    for (engine::Rigidbody* body : pushed)
        body->addExplosionForce(explosionForce, origin, explosionRadius, explosionUpward);
}

engine::Routine example::bob() {
    // Reads the position afresh each time, so movement in x and z made elsewhere is kept.
    auto setY = [this](float y) {
        glm::vec3 p = transform().position();
        transform().setPosition({p.x, y, p.z});
    };
    for (;;) {  // up half a second, down half a second, for as long as it runs
        setY(1);
        co_await engine::seconds(0.5f);
        setY(0);
        co_await engine::seconds(0.5f);
        engine::log::debug("Testing");
    }
}

void planeDetails::onFirstFrame() {
    FAIL_IF(id.empty(), "planeDetails: the item has no id");
    engine::Preferences& store = engine::preferences(world());
    // Must come before the check below: it stores the 1 that lets a default item pass as unlocked.
    // It claims the selection only when none is stored, so the player's own choice stays.
    if (_default) {
        store.setInt(id, 1);
        if (store.getString(prefs::LastSelected).empty()) store.setString(prefs::LastSelected, id);
    }
    // A locked item leaves its marks as the scene set them.
    if (store.getInt(id) != 1) return;
    if (_lock) _lock->setActive(false);
    if (_unlock) _unlock->setActive(true);
    // The selected mark takes the place of the unlocked one, which was shown just above.
    if (store.getString(prefs::LastSelected) == id) {
        if (_unlock) _unlock->setActive(false);
        if (_selected) _selected->setActive(true);
    }
}

}  // namespace game
