/*
 * Fits an axis-aligned box around the positions, growing it from the first vertex; call it again
 * whenever positions change.
 */
#include "engine/render/mesh_data.h"

namespace engine::render {

void MeshData::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    boundsMin = boundsMax = positions.front();
    for (const glm::vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

}  // namespace engine::render
