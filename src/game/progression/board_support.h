#pragma once
// What the merge boards share beyond their rules: their largest value, the run's number shown
// from it, and the hub's merge-panel flag. A missing hub or player number is logged and skipped;
// nothing is granted in its place. Events, sounds and adverts go through game/common/hub.h,
// SoundManager and game/services/advert_requests.h like every other rule's.

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"

namespace game::progression {

// --- Picking 3D pieces with the pointer ---

/// The ray from `camera` through a pointer position (screen units, 1080 wide, y up).
engine::Ray pointerRay(engine::World& world, const engine::render::Camera& camera, glm::vec2 screenPoint);
/// Where that ray crosses the depth (along the camera's view) of the world point `at`; `at` itself
/// when the ray runs away from the view.
glm::vec3 pointAtDepthOf(const engine::Ray& ray, const engine::render::Camera& camera, glm::vec3 at);
/// The first collider on the ray (triggers too) belongs to `object` or one of its children.
bool rayHits(engine::World& world, const engine::Ray& ray, const engine::Object& object);

/// Hub::IsMergePanel := false.
void closeMergePanel();
/// NumberPlayer::AddNum: the run's number shows `value`.
void showOnPlayer(std::int32_t value);

/// The largest value on a board (its tiles or boxes all keep a `Value`); 0 and a logged error
/// for a board with none.
template <class Pieces>
std::int32_t largestValue(const Pieces& pieces) {
    if (pieces.empty()) {
        engine::log::error("No images in the list");
        return 0;
    }
    std::int32_t best = 0;  // board values are never negative
    for (auto& piece : pieces)
        if (piece) best = std::max(best, piece->Value);
    engine::log::debug("MaxValue {}", best);
    return best;
}

}  // namespace game::progression
