/*
 * Runs the looping and one-shot motions that draw attention to interface elements. Most are tweens
 * in the world's interface set, and the repeating wiggles, turns and shakes chain themselves
 * through completion callbacks and delayed calls. Callbacks hold a Ref to their component and
 * check it first, since the component may be gone when a tween ends. The backward hop is the
 * exception: it computes its position itself each frame from elapsed time.
 */
#include "game/shell/motion/attention_animations.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/shell/motion/element_places.h"

namespace game {

using engine::tween::Ease;
using engine::tween::LoopType;

namespace {
engine::tween::TweenSet& attentionSet(engine::Component& c) { return engine::tween::ui(c.world()); }
constexpr float kCartRest = 5.0f;  ///< seconds between the end of a wiggle and the next
constexpr float kTurnTime = rotationEnable::kTurnSeconds;
constexpr float kTurnEvery = 5.0f;
}  // namespace

// --- TweenAnimation ---

void TweenAnimation::onFirstFrame() {
    if (!playBtn) return;
    attentionSet(*this)
        .scale(*playBtn, glm::vec3(scaleAmount), pulseTime)
        .ease(Ease::InOutSine)
        .loop(-1, LoopType::Yoyo);
}

void TweenAnimation::AnimateCartIcon() {
    cancelInvoke(METHOD(AnimateCartIcon));  // one wiggle cycle, however often it is asked for
    FAIL_NULL(cart);
    engine::Ref<TweenAnimation> self(this);
    attentionSet(*this)
        .scale(*cart, glm::vec3(CartscaleAmount), CartanimationTime)
        .ease(Ease::OutBack)
        .onComplete([self] {
            if (self) self->ResetCartIcon();
        });
    attentionSet(*this).rotateZ(*cart, CartrotationAmount, CartanimationTime).ease(Ease::OutBack);
}

void TweenAnimation::ResetCartIcon() {
    if (!cart) return;  // gone: the cycle ends here
    attentionSet(*this).scale(*cart, glm::vec3(1.0f), CartanimationTime).ease(Ease::OutBack);
    attentionSet(*this).rotateZ(*cart, 0.0f, CartanimationTime).ease(Ease::OutBack);
    // The wait starts together with the return leg, so with the defaults 0.5 of the 5 seconds goes
    // to that leg and the icon rests for 4.5.
    invoke(METHOD(AnimateCartIcon), kCartRest);
}

void TweenAnimation::settingicon() {
    FAIL_NULL(SettingIcon);
    attentionSet(*this).rotate(*SettingIcon, {0, 180, 0}, iconRotateTIME).ease(Ease::InOutSine);
}

void TweenAnimation::jump(engine::Object& target, float jumpHeight, float jumpTime) {
    // The height is measured from where the target stands at the call: from y 2 with a jumpHeight
    // of 0.5 it moves between 2 and 2.5.
    attentionSet(*this)
        .moveY(target, target.transform().position().y + jumpHeight, jumpTime)
        .ease(Ease::OutQuad)
        .loop(-1, LoopType::Yoyo);
}

// --- rotationEnable ---

void rotationEnable::onEnable() {
    if (loop) {
        // Drops the turn still pending from an earlier enable; otherwise two cycles would run side
        // by side.
        cancelInvoke(METHOD(rotate));
        rotate();
        return;
    }
    // The swing-in: from edge-on to facing the screen.
    transform().setLocalEulerAngles({0, 90, 0});
    // The edge-on angle is already set, so the object stays edge-on throughout startdelay.
    attentionSet(*this).rotateLocal(object(), {0, 0, 0}, kTurnTime).delay(startdelay);
}

void rotationEnable::rotate() {
    halfTurn();
    invoke(METHOD(rotate), kTurnEvery);
}

void rotationEnable::halfTurn() {
    const float y = transform().eulerAngles().y;
    attentionSet(*this).rotateLocal(object(), {0, y + 180.0f, 0}, kTurnTime);
}

// --- IconShakeAnimation ---

void IconShakeAnimation::leg(float angle, void (IconShakeAnimation::*next)()) {
    engine::Ref<IconShakeAnimation> self(this);
    attentionSet(*this)
        .rotateZ(object(), angle, animationTime)
        .ease(Ease::InOutSine)
        .onComplete([self, next] {
            if (self) (self.get()->*next)();
        });
}

void IconShakeAnimation::ShakeIcon() {
    leg(shakeAngle, &IconShakeAnimation::ShakeRight);
    ++shakeCount;
}

void IconShakeAnimation::ShakeRight() { leg(-shakeAngle, &IconShakeAnimation::normal); }

void IconShakeAnimation::normal() {
    leg(0.0f, &IconShakeAnimation::OnShakeComplete);
    ++shakeCount;
}

void IconShakeAnimation::OnShakeComplete() {
    // From 0, ShakeIcon() raises the count to 1 and normal() to 2, so the burst ends after one
    // wobble: three legs of 0.2 seconds, then a 2 second pause with the defaults.
    if (shakeCount < 2) {
        ShakeIcon();
        return;
    }
    shakeCount = 0;
    invoke(METHOD(ShakeIcon), delayAfterRepeat);
}

// --- MoveToTargetAnimation ---

void MoveToTargetAnimation::onEnable() {
    rectTransform = getComponent<engine::ui::RectTransform>();
    FAIL_NULL(startPos);
    initialPosition = motion::localPositionAt(object(), *startPos);
    // Must come before StartMoveAnimation(), whose tween sets out from wherever the object stands.
    transform().setLocalPosition(initialPosition);
    StartMoveAnimation();
}

void MoveToTargetAnimation::StartMoveAnimation() {
    FAIL_NULL(target);
    // Worked out once per start, so a target that moves later is not followed.
    const glm::vec3 destination = motion::localPositionAt(object(), *target);
    move_.kill();  // a new enable's journey replaces the last one's
    move_ = attentionSet(*this)
                .moveLocal(object(), destination, animationTime)
                .ease(Ease::OutQuad)
                .loop(-1, LoopType::Yoyo);
}

// --- BounceBackAnimation ---

void BounceBackAnimation::StartBounceBack() {
    if (isBouncingBack) return;
    elapsedTime = 0;
    isBouncingBack = true;
}

void BounceBackAnimation::onFrame() {
    if (!isBouncingBack) return;
    const float dt = world().time().deltaTime();
    if (!(dt > 0)) return;  // a frame of no length (the game paused) moves nothing
    elapsedTime += dt;
    // A duration of zero or less finishes the hop in its first moving frame and avoids the
    // division.
    const float t = duration > 0 ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
    const glm::vec3 o = originalPosition;
    // Halfway through, with the defaults, t is 0.5 and the object is 0.2 up and 1 back; at the end
    // it is level again but 2 back. It stays there, and the next hop starts from originalPosition
    // again.
    transform().setPosition({o.x, o.y + distance * std::sin(t * glm::pi<float>()), o.z - t * movementSpeed});
    if (t >= 1.0f) isBouncingBack = false;
}

}  // namespace game
