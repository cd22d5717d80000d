/*
 * Picks a box shape from the size of a number and writes just the components that shape sets.
 */
#include "game/run/player/collider_bands.h"

namespace game {

std::optional<ColliderBand> colliderBandOf(const ColliderBands& bands, std::int32_t value) {
    // Widest band first, so each test needs only its lower bound; negative values fall through to
    // none.
    if (value >= 1000) return bands.thousands;
    if (value >= 100) return bands.hundreds;
    if (value >= 10) return bands.tens;
    return std::nullopt;
}

void applyColliderBand(engine::BoxCollider& box, const ColliderBands& bands, std::int32_t value) {
    std::optional<ColliderBand> band = colliderBandOf(bands, value);
    if (!band) return;
    if (band->centerX) box.center.x = *band->centerX;
    if (band->centerY) box.center.y = *band->centerY;
    if (band->sizeX) box.size.x = *band->sizeX;
    if (band->sizeY) box.size.y = *band->sizeY;
}

}  // namespace game
