#pragma once
// Easing curves: how a tween's share of its way (0 to 1) follows its share of its time (0 to 1).
//
// Pure functions, no state. Every curve starts at exactly 0 and ends at exactly 1; in between the
// Back and Elastic curves leave 0..1 (they overshoot), the others stay inside it. The order of the
// members is fixed: content stores a curve as its index (easeFromIndex).

#include <optional>
#include <string_view>

namespace engine::tween {

enum class Ease {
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
};
inline constexpr int kEaseCount = 30;

/// The eased share of the way at share of time `t`; t is clamped to 0..1.
float ease(Ease curve, float t);

/// The curve stored as `index` (0 to 29, in the order above), or none outside that range.
std::optional<Ease> easeFromIndex(int index);
std::string_view easeName(Ease curve);

}  // namespace engine::tween
