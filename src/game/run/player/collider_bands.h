#pragma once
// The contact boxes of the glyph rows: each owner resizes its box by the band of its full value
// (10-99, 100-999, 1,000 and above; 9 and below leave the box alone). The bands follow the full
// value, not the compact text, so 12,345 takes the widest band. Only the listed components of
// the box change; the others keep what the scene gave them. Object-local units.

#include <cstdint>
#include <optional>

#include "engine/physics/collider.h"

namespace game {

struct ColliderBand {
    std::optional<float> centerX = std::nullopt, centerY = std::nullopt, sizeX = std::nullopt,
                         sizeY = std::nullopt;
};

/// One owner's three bands: 10-99, 100-999, 1,000 and above.
struct ColliderBands {
    ColliderBand tens, hundreds, thousands;
};

inline constexpr ColliderBands kPlayerColliderBands{
    .tens = {.centerX = 0.04f, .sizeX = 1.843156f},
    .hundreds = {.centerX = -0.03f, .centerY = 0.6604824f, .sizeX = 2.97f, .sizeY = 1.37762f},
    .thousands = {.centerX = -0.007206334f, .sizeX = 3.769905f},
};
inline constexpr ColliderBands kBlockColliderBands{
    .tens = {.centerX = 0.3785806f, .sizeX = 2.422942f},
    .hundreds = {.centerX = 0.2367587f, .sizeX = 3.034511f},
    .thousands = {.centerX = 0.2508482f, .sizeX = 3.926079f},
};
inline constexpr ColliderBands kBulletColliderBands{
    .tens = {.centerX = -0.1594941f, .sizeX = 3.039672f},
    .hundreds = {.centerX = -0.1068789f, .sizeX = 3.821464f},
    .thousands = {.centerX = -0.1783031f, .sizeX = 4.784379f},
};

/// The band of `value`, or none for 9 and below.
std::optional<ColliderBand> colliderBandOf(const ColliderBands& bands, std::int32_t value);
/// Resizes `box` by the band of `value`; nothing for 9 and below.
void applyColliderBand(engine::BoxCollider& box, const ColliderBands& bands, std::int32_t value);

}  // namespace game
