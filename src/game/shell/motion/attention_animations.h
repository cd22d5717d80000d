#pragma once
// What draws the eye on the home screen and in tutorials: a pulsing button, a wiggling icon and a
// half-turning one (TweenAnimation), a swing-in or a half turn every 5 seconds (rotationEnable), a
// wobble in bursts (IconShakeAnimation), a pointer that travels to its target and back
// (MoveToTargetAnimation) and a hop that recoils backwards (BounceBackAnimation).
//
// All but BounceBackAnimation drive the interface set of the tween engine on game time, so they
// rest while the settings stop the clock. Their tweens end by themselves once their object is gone,
// and a cycle that re-arms itself by a delayed call stops re-arming when its object is gone. A
// cycle started again while one is pending replaces it instead of running beside it.

#include <glm/vec3.hpp>

#include "engine/core/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

class TweenAnimation : public engine::Component {
public:
    engine::Ref<engine::Object> playBtn, SettingIcon, cart;
    float iconRotateTIME = 1;        ///< seconds of the settings icon's half turn
    float scaleAmount = 1.2f;        ///< the pulse's largest scale
    float pulseTime = 1;             ///< seconds each way
    float CartanimationTime = 0.5f;  ///< seconds of each leg of the wiggle
    float CartscaleAmount = 1.2f;
    float CartrotationAmount = 45;  ///< degrees about z

    /// The cart grows and tilts, then ResetCartIcon(); again every 5.5 s with the defaults.
    void AnimateCartIcon();
    /// The cart back to its rest size and angle; the next wiggle in 5 seconds.
    void ResetCartIcon();
    /// The settings icon turns to world angles (0, 180, 0).
    void settingicon();
    /// `object` hops up by `jumpHeight` and back, `jumpTime` seconds each way, endlessly.
    void jump(engine::Object& object, float jumpHeight, float jumpTime);

protected:
    /// The play button's pulse.
    void onFirstFrame() override;
};

class rotationEnable : public engine::Component {
public:
    static constexpr float kTurnSeconds = 0.8f;  ///< of each turn, the swing-in too
    float startdelay = 0;                        ///< seconds before the swing-in
    bool loop = false;                           ///< a half turn every 5 seconds instead of a swing-in

    /// A half turn about y from its present angle, and the next in 5 seconds.
    void rotate();

protected:
    void onEnable() override;

private:
    void halfTurn();
};

class IconShakeAnimation : public engine::Component {
public:
    float animationTime = 0.2f;  ///< seconds of each leg
    float shakeAngle = 10;       ///< degrees about z
    float delayAfterRepeat = 2;  ///< seconds between bursts
    int shakeCount = 0;          ///< run-time: rises twice per wobble

    void ShakeIcon();
    void ShakeRight();
    void normal();
    void OnShakeComplete();

protected:
    void onFirstFrame() override { ShakeIcon(); }

private:
    /// A leg to `angle` about z, then `next`.
    void leg(float angle, void (IconShakeAnimation::*next)());
};

class MoveToTargetAnimation : public engine::Component {
public:
    engine::Ref<engine::Object> startPos, target;
    float animationTime = 1;  ///< seconds each way

    /// From where it stands to `target` and back, endlessly.
    void StartMoveAnimation();

    // Run-time.
    engine::Ref<engine::ui::RectTransform> rectTransform;  ///< its own element
    glm::vec3 initialPosition{0.0f};                       ///< local position at startPos

protected:
    void onEnable() override;

private:
    engine::tween::Tween move_;
};

class BounceBackAnimation : public engine::Component {
public:
    float duration = 0.5f;    ///< seconds of the hop
    float distance = 0.2f;    ///< world units up at its height
    float movementSpeed = 2;  ///< world units back (along -z) at its end

    /// A hop from originalPosition; ignored while one runs.
    void StartBounceBack();

    // Run-time.
    glm::vec3 originalPosition{0.0f};  ///< world position at the first frame
    bool isBouncingBack = false;
    float elapsedTime = 0;

protected:
    void onFirstFrame() override { originalPosition = transform().position(); }
    void onFrame() override;
};

}  // namespace game
