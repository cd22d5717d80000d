/*
 * Evaluates an easing curve between two values, either by a formula here or through the tween
 * engine. The vector forms call changeValue once per component, so its handling of empty passes
 * and unknown types holds for them too.
 */
#include "game/shell/motion/transition_easing.h"

#include <algorithm>

#include "engine/tween/easing.h"

namespace game {

// The first 30 members are the engine's curves, index for index.
static_assert(int(EaseType::InOutFlash) == int(engine::tween::Ease::InOutFlash));
// changeValue casts the type straight to an engine index, so an enum change that shifts these
// members must stop the build.
static_assert(int(EaseType::OutSine) == int(engine::tween::Ease::OutSine));
static_assert(int(EaseType::EaseInQuad) == engine::tween::kEaseCount);

float Easing::Linear(float t, float b, float c, float d) { return b + c * t / d; }

float Easing::EaseInQuad(float t, float b, float c, float d) {
    const float k = t / d;
    return b + c * k * k;
}

// Halfway through, 0.75 of the change is done. Past the end the curve turns back: k = 1.1 gives
// 0.99.
float Easing::EaseOutQuad(float t, float b, float c, float d) {
    const float k = t / d;
    return b - c * k * (k - 2.0f);
}

float Easing::changeValue(float from, float to, float t, float d, EaseType type) {
    // A pass of no length is over before it starts (and t / d would be 0 / 0).
    if (!(d > 0.0f)) return to;
    const float c = to - from;
    switch (type) {
        case EaseType::Linear:
            return Linear(t, from, c, d);
        case EaseType::EaseInQuad:
            return EaseInQuad(t, from, c, d);
        case EaseType::EaseOutQuad:
            return EaseOutQuad(t, from, c, d);
        default:
            break;
    }
    // The other members share the tween engine's order, index for index.
    const auto curve = engine::tween::easeFromIndex(int(type));
    // EaseInQuad and EaseOutQuad returned above, so only a number outside the enum gets here
    // without a curve; it jumps to the end value.
    if (!curve) return to;
    // The clamp holds the time, not the result, so curves such as OutBack can still pass beyond
    // `to`.
    return from + c * engine::tween::ease(*curve, std::clamp(t / d, 0.0f, 1.0f));
}

// Both components share the same progress, so the point stays on the straight line between the
// ends.
glm::vec2 Easing::changeVector2(glm::vec2 from, glm::vec2 to, float t, float d, EaseType type) {
    return {changeValue(from.x, to.x, t, d, type), changeValue(from.y, to.y, t, d, type)};
}

glm::vec3 Easing::changeVector3(glm::vec3 from, glm::vec3 to, float t, float d, EaseType type) {
    return {changeValue(from.x, to.x, t, d, type), changeValue(from.y, to.y, t, d, type),
            changeValue(from.z, to.z, t, d, type)};
}

glm::vec4 Easing::changeVector4(glm::vec4 from, glm::vec4 to, float t, float d, EaseType type) {
    return {changeValue(from.x, to.x, t, d, type), changeValue(from.y, to.y, t, d, type),
            changeValue(from.z, to.z, t, d, type), changeValue(from.w, to.w, t, d, type)};
}

}  // namespace game
