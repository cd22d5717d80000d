// The runner's jump, landing guides, cutter blades, floor buttons, the number model's
// animation-event hooks and the track-edge probes.

#include "game/runner/jumps_and_props.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "game/common/hub.h"
#include "game/common/tags.h"
#include "game/runner/runner_number.h"
#include "game/runner/trigger_controller.h"
#include "game/stage/object_mover.h"

namespace game {

// --- JumpAnimation ---

void JumpAnimation::Jump() {
    // A missing NumbersParent is thrown only after the rise has been started, so the runner still
    // goes up and comes down; just the turn is lost, and the error is logged.
    try {
        auto& motion = engine::tween::motion(world());
        // The height is read once, at the start: from y = 1 with jumpHeight 2 the rise ends at 3,
        // after which setPos() brings the object down.
        float y = transform().position().y;
        motion.moveY(object(), y + jumpHeight, speedrot)
            .onComplete([self = engine::Ref<JumpAnimation>(this)] {
                // The component may be destroyed during the rise; the reference then tests false
                // and the fall is not started.
                if (self) self->setPos();
            });
        if (!NumbersParent) throw std::runtime_error("JumpAnimation: no NumbersParent");
        // The turn lasts jumpDuration but the rise lasts speedrot, so the two end together only
        // while those fields are equal, as they are by default.
        motion.turn(*NumbersParent, {1, 0, 0}, -360, jumpDuration);
    } catch (const std::exception& e) {
        engine::log::error("Null Reference Exception: {}", e.what());
    }
}

// The target is absolute, not a drop by 7: a fall from y = 3 covers 10 units in the same 0.3 s
// that a fall from y = 0 takes for 7.
void JumpAnimation::setPos() { engine::tween::motion(world()).moveY(object(), -7.0f, 0.3f); }  // world y

void JumpAnimation::ResetPos() {
    if (Number* n = Number::Instance.get()) n->ResetPosition();
}

void JumpAnimation::NumberBounce() {
    // The target is taken from the present position, so a call in mid-air goes bounceHeight above
    // that point. No return move is started here.
    glm::vec3 to = transform().position() + glm::vec3(0, bounceHeight, 0);
    engine::tween::motion(world()).move(object(), to, bounceDuration).ease(engine::tween::Ease::OutQuad);
}

void JumpAnimation::JumpAndMoveForward() {
    auto& motion = engine::tween::motion(world());
    // Both points are fixed before the rise, so the second move goes forward and down at once.
    // From the origin with the default fields, forward along z and up along y, the path is (0, 2,
    // 0), then (0, 0, 1), one second each.
    glm::vec3 landing = transform().position() + transform().forward() * forwardDistance;
    glm::vec3 top = transform().position() + transform().up() * jumpHeight;
    engine::Ref<engine::Object> self(object());
    motion.move(object(), top, jumpDuration)
        .ease(engine::tween::Ease::OutQuad)
        .onComplete([self, landing, d = jumpDuration, &motion] {
            // The object can vanish during the rise, so it is tested before the second move uses
            // it.
            if (!self) return;
            motion.move(*self, landing, d).ease(engine::tween::Ease::OutQuad).onComplete([] {
                engine::log::debug("Jump and forward movement complete!");
            });
        });
}

void JumpAnimation::onFrame() {
    if (!jumpnow) return;
    // Cleared before the jump, so setting the flag once gives one jump rather than a new one each
    // frame.
    jumpnow = false;
    Jump();
}

// --- ObjectJumpPostioning ---

void ObjectJumpPostioning::onTriggerEnter(engine::Collider& other) {
    // The tag only tells that the runner came in; what gets moved is the object in Player, not the
    // collider that entered.
    if (!other.compareTag(tags::PlayerNo) || !Player) return;
    // The mover is switched off so that it doesn't work against the pull in onFrame();
    // MovePlayer() switches it on again.
    if (auto* mover = Player->getComponent<ObjectMover>()) mover->setEnabled(false);
    IsJump = true;
    invoke(METHOD(MovePlayer), 1.5f);
}

void ObjectJumpPostioning::onFrame() {
    if (!IsJump || !Player || !JumpPos) return;
    glm::vec3 p = Player->transform().position();
    // Each frame closes a share of the remaining distance: at 0.02 s that is 5 × 0.02 = 0.1, a
    // tenth. The clamp matters for frames longer than 0.2 s, which would otherwise carry the
    // runner past JumpPos.
    float t = std::clamp(5 * world().time().deltaTime(), 0.0f, 1.0f);
    Player->transform().setPosition(glm::mix(p, JumpPos->transform().position(), t));
}

void ObjectJumpPostioning::MovePlayer() {
    if (Player)
        if (auto* mover = Player->getComponent<ObjectMover>()) mover->setEnabled(true);
    // The pull ends after its time, not on arrival, so the runner may still be short of JumpPos.
    // The flag is cleared even if Player is gone.
    IsJump = false;
}

// --- CutterAnim ---

void CutterAnim::onFirstFrame() { invoke(METHOD(StartAnim), 1.0f); }

void CutterAnim::StartAnim() {
    auto& motion = engine::tween::motion(world());
    glm::vec3 to = IsLongCutter ? max_posLong : max_pos;
    // Time counts for long cutters only; the others take 1.5 s each way whatever it holds.
    float seconds = IsLongCutter ? Time : 1.5f;
    // The blade swings between the local position it has when this runs and `to`, so moving it
    // beforehand shifts one end of the swing.
    motion.moveLocal(object(), to, seconds).loop(-1, engine::tween::LoopType::Yoyo);
}

// --- DiskButton ---

void DiskButton::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(tags::PlayerNo)) return;
    // The animator, mesh and sound are each optional; a button lacking one still does the rest.
    if (DiskAnim) DiskAnim->setEnabled(true);
    if (Mesh) Mesh->material = Mat;
    if (TriggerController* hub = TriggerController::Instance.get())
        if (hub->audio && hub->DiskBtnAud) hub->audio->playOneShot(hub->DiskBtnAud);
}

// --- DisAbleAnim ---

void DisAbleAnim::onCreate() { anim = getComponent<engine::animation::Animator>(); }

void DisAbleAnim::DisablenumAnim() {
    Number* number = Number::Instance.get();
    TriggerController* hub = TriggerController::Instance.get();
    if (!number || !hub) return;  // no runner in this scene: nothing to rebuild
    // The limit is exclusive: 9 is left alone, 10 is rebuilt.
    if (number->number > 9 && !hub->Iscomplete) number->AddNum(number->number);
}

void DisAbleAnim::onFrame() {
    if (IsPlayer) return;
    // Local x is kept, so the model holds its place along the row while any drift in y or z is
    // undone.
    transform().setLocalPosition({transform().localPosition().x, 0, 0});
}

// --- PopAnimation ---

void PopAnimation::onEnable() { initialScale = transform().localScale(); }

void PopAnimation::FalseJump() {
    if (auto* animator = getComponent<engine::animation::Animator>()) animator->setBool("Jump", false);
}

// --- SetOutterBounds ---

void SetOutterBounds::onFrame() {
    Hub* hub = Hub::Instance.get();
    // LevelNo counts from zero, so 10 is the eleventh level.
    if (!hub || hub->LevelNo < 10) return;
    auto hit = engine::Physics::of(world()).raycast(transform().position(), {0, -1, 0}, 100.0f);
    // Over a gap with nothing below, the flags keep their last values.
    if (!hit || !hit->collider) return;
    if (hit->collider->compareTag(tags::Ground)) {
        engine::log::debug("Ray hit the ground at: ({}, {}, {})", hit->point.x, hit->point.y, hit->point.z);
        if (positive > 0) hub->IsRight = false;
        if (positive < 0) hub->IsLeft = false;
    } else if (positive > 0) {
        hub->IsRight = true;
        engine::log::debug("NotOnGround right side");
    } else {
        hub->IsLeft = true;
        engine::log::debug("NotOnGround left side");
    }
}

}  // namespace game
