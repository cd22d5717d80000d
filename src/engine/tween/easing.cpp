#include "engine/tween/easing.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/easing.hpp>

namespace engine::tween {
namespace {

/// Blinks between the two ends before it settles on the end: with kFlashBlinks = 2 the value
/// touches the end at t = 0.2 and 0.6, falls back to the start at 0.4 and 0.8, and stays at 1.
/// Each blink eases in and out, and the curve is point-symmetric about (0.5, 0.5) like every
/// other in-out curve.
constexpr int kFlashBlinks = 2;
float inOutFlash(float t) {
    const float halfWaves = float(2 * kFlashBlinks + 1);
    return 0.5f - 0.5f * std::cos(glm::pi<float>() * halfWaves * t);
}

using Curve = float (*)(float const&);
float linear(float const& t) { return t; }
float flash(float const& t) { return inOutFlash(t); }

struct CurveEntry {
    Ease ease;
    std::string_view name;
    Curve curve;
};

// One row per member, in the enum's order (checked below by easeFromIndex's lookup).
const std::array<CurveEntry, kEaseCount> kCurves = {{
    {Ease::Linear, "Linear", linear},
    {Ease::InBack, "InBack", glm::backEaseIn<float>},
    {Ease::InBounce, "InBounce", glm::bounceEaseIn<float>},
    {Ease::InCirc, "InCirc", glm::circularEaseIn<float>},
    {Ease::InCubic, "InCubic", glm::cubicEaseIn<float>},
    {Ease::InElastic, "InElastic", glm::elasticEaseIn<float>},
    {Ease::InExpo, "InExpo", glm::exponentialEaseIn<float>},
    {Ease::InOutBack, "InOutBack", glm::backEaseInOut<float>},
    {Ease::InOutBounce, "InOutBounce", glm::bounceEaseInOut<float>},
    {Ease::InOutCirc, "InOutCirc", glm::circularEaseInOut<float>},
    {Ease::InOutCubic, "InOutCubic", glm::cubicEaseInOut<float>},
    {Ease::InOutExpo, "InOutExpo", glm::exponentialEaseInOut<float>},
    {Ease::InOutFlash, "InOutFlash", flash},
    {Ease::InOutQuad, "InOutQuad", glm::quadraticEaseInOut<float>},
    {Ease::InOutQuart, "InOutQuart", glm::quarticEaseInOut<float>},
    {Ease::InOutQuint, "InOutQuint", glm::quinticEaseInOut<float>},
    {Ease::InOutSine, "InOutSine", glm::sineEaseInOut<float>},
    {Ease::InQuad, "InQuad", glm::quadraticEaseIn<float>},
    {Ease::InQuart, "InQuart", glm::quarticEaseIn<float>},
    {Ease::InSine, "InSine", glm::sineEaseIn<float>},
    {Ease::OutBack, "OutBack", glm::backEaseOut<float>},
    {Ease::OutBounce, "OutBounce", glm::bounceEaseOut<float>},
    {Ease::OutCirc, "OutCirc", glm::circularEaseOut<float>},
    {Ease::OutCubic, "OutCubic", glm::cubicEaseOut<float>},
    {Ease::OutElastic, "OutElastic", glm::elasticEaseOut<float>},
    {Ease::OutExpo, "OutExpo", glm::exponentialEaseOut<float>},
    {Ease::OutQuad, "OutQuad", glm::quadraticEaseOut<float>},
    {Ease::OutQuart, "OutQuart", glm::quarticEaseOut<float>},
    {Ease::OutQuint, "OutQuint", glm::quinticEaseOut<float>},
    {Ease::OutSine, "OutSine", glm::sineEaseOut<float>},
}};

const CurveEntry& entry(Ease curve) {
    const auto index = static_cast<size_t>(curve);
    return index < kCurves.size() ? kCurves[index] : kCurves[0];
}

}  // namespace

float ease(Ease curve, float t) {
    // The ends are exact for every curve: the sine, exponential and elastic formulas only come
    // close to 0 and 1 in floating point, and a tween must land on its end value.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    return entry(curve).curve(t);
}

std::optional<Ease> easeFromIndex(int index) {
    if (index < 0 || index >= kEaseCount) return std::nullopt;
    return kCurves[size_t(index)].ease;
}

std::string_view easeName(Ease curve) { return entry(curve).name; }

}  // namespace engine::tween
