// Early trials of the crowd finale: the two figures that head for each other, the detector and
// the counted stick men.

#include "game/props/prototypes/crowd_trials.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/common/tags.h"

namespace game {

// Replaces the whole velocity, y included, so whatever gravity or pushes added since the last call
// is lost. An offset of (3, 0, 4) at speed 10 has length 5 and gives (6, 0, 8). The length test
// avoids dividing by zero when the two stand on the same spot.
void headFor(engine::Rigidbody& body, const engine::Object& self, const engine::Object& target, float speed) {
    glm::vec3 to = target.transform().position() - self.transform().position();
    float length = glm::length(to);
    body.setVelocity(length > 0.00001f ? to / length * speed : glm::vec3(0));
}

void CharacterController3D::onFirstFrame() {
    rb = getComponent<engine::Rigidbody>();
    if (!rb) engine::log::error("CharacterController3D on {}: no body to move", object().name());
}

void CharacterController3D::onFrame() {
    // Searched anew each frame, so when one target is gone the figure turns to the next. With none
    // found, the body keeps the velocity it last had.
    engine::Object* enemy = world().findWithTag(tags::EnemyNo);
    if (!enemy || !rb) return;
    headFor(*rb, object(), *enemy, moveSpeed);
}

void EnemyController3D::onFirstFrame() {
    rb = getComponent<engine::Rigidbody>();
    if (!rb) engine::log::error("EnemyController3D on {}: no body to move", object().name());
}

void EnemyController3D::onFrame() {
    engine::Object* man = world().findWithTag(tags::PlayerNo);
    if (!man || !rb) return;
    headFor(*rb, object(), *man, moveSpeed);
}

// Only this side handles the meeting; the man's controller has no collision handler and is
// destroyed from here.
void EnemyController3D::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.object->compareTag(tags::PlayerNo)) return;
    world().destroy(*collision.object);
    world().destroy(object());
}

void CollisionDetector::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(tags::EnemyNo)) return;
    other.object().setActive(false);
    object().setActive(false);
}

void DummyStickman::onFirstFrame() { count(); }

void DummyStickman::count() {
    // Six children show as 5.
    NumberofStickmans = int(object().childCount()) - 1;
    if (CounterTxt) setLabel(*CounterTxt, fmt::format("{}", NumberofStickmans));
}

void DummyStickman::MakeStickman(int number) {
    FAIL_NULL(StickMAn);
    // The copies are unrotated and all start at this object's position. They are parented to it
    // because the count is taken from its children, which is also why the count comes after the
    // loop.
    for (int i = 0; i < number; ++i)
        world().clone(*StickMAn, transform().position(), glm::quat(1, 0, 0, 0), &object());
    count();
}

void DummyStickman::FormatStickman() {
    if (!Player) return;
    for (size_t i = 0; i < Player->childCount(); ++i) (void)Player->child(i);
}

}  // namespace game
