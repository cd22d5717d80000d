#pragma once
// The easing rule of the interface transitions (transitions.h): a value that runs from `from` to
// `to` as time t runs from 0 to d seconds, along one of 32 curves.
//
// Pure functions, no state. Members 0 to 29 are the tween engine's curves of the same names
// (engine/tween/easing.h), so a transition and a panel tween that name one curve move alike;
// EaseInQuad and EaseOutQuad are the quadratic curves again, under the names older scenes use.
// InOutFlash blinks: the value touches `to` at 0.2 and 0.6 of the way, falls back to `from` at
// 0.4 and 0.8, and settles on `to` at the end, each blink easing in and out.
//
// Linear, EaseInQuad and EaseOutQuad follow their formulas for any t (a late frame overshoots a
// little; the transition snaps to its end in the same step). The other curves hold t to 0..d.
// A pass of no length (d of 0 or less) is at its end: the rule yields `to`.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {

enum class EaseType : int {
    Linear,
    InBack,
    InBounce,
    InCirc,
    InCubic,
    InElastic,
    InExpo,
    InOutBack,
    InOutBounce,
    InOutCirc,
    InOutCubic,
    InOutExpo,
    InOutFlash,
    InOutQuad,
    InOutQuart,
    InOutQuint,
    InOutSine,
    InQuad,
    InQuart,
    InSine,
    OutBack,
    OutBounce,
    OutCirc,
    OutCubic,
    OutElastic,
    OutExpo,
    OutQuad,
    OutQuart,
    OutQuint,
    OutSine,
    EaseInQuad,
    EaseOutQuad,
};
inline constexpr int kEaseTypeCount = 32;

/// How a transition carries on at an end: stop, start the pass again, or turn back.
enum class TweenType : int { Once, Loop, PingPong };

/// One parameter set of a transition; a new one holds zeros.
struct TransitionParams {
    float duration = 0;  ///< seconds
    float delay = 0;     ///< seconds before the pass
    EaseType easing = EaseType::Linear;
};

class Easing {
public:
    /// The value at t seconds of a d-second pass from `from` to `to` along `type`.
    static float changeValue(float from, float to, float t, float d, EaseType type);
    /// The same rule for each component.
    static glm::vec2 changeVector2(glm::vec2 from, glm::vec2 to, float t, float d, EaseType type);
    static glm::vec3 changeVector3(glm::vec3 from, glm::vec3 to, float t, float d, EaseType type);
    static glm::vec4 changeVector4(glm::vec4 from, glm::vec4 to, float t, float d, EaseType type);

    // b is the start value, c the change (end - start), d the duration.
    static float Linear(float t, float b, float c, float d);
    static float EaseInQuad(float t, float b, float c, float d);
    static float EaseOutQuad(float t, float b, float c, float d);
};

}  // namespace game
