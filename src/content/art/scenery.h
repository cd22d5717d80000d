// Scenery made by code: low-poly islands, trees, rocks, clouds and the sea around the track.
// Every mesh is flat shaded with vertex colours (one material of white draws them all), object
// space, y up, resting on y = 0 unless noted. Seeds make each piece differ and repeat exactly.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/mesh_data.h"

namespace content::scenery {

using MeshData = engine::render::MeshData;

struct Palette {
    glm::vec4 sand{0.965f, 0.843f, 0.545f, 1.0f};   // F6D78B
    glm::vec4 grass{0.482f, 0.839f, 0.318f, 1.0f};  // 7BD651
    glm::vec4 cliff{0.78f, 0.64f, 0.42f, 1.0f};
    glm::vec4 trunk{0.60f, 0.42f, 0.25f, 1.0f};
    glm::vec4 pine{0.18f, 0.68f, 0.36f, 1.0f};
    glm::vec4 blossom{1.0f, 0.62f, 0.78f, 1.0f};  // pink round trees
    glm::vec4 gold{1.0f, 0.83f, 0.28f, 1.0f};     // yellow round trees
    glm::vec4 rock{0.72f, 0.76f, 0.84f, 1.0f};
    glm::vec4 cloud{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 sea{0.110f, 0.753f, 0.918f, 1.0f};  // 1CC0EA
};

enum class TreeKind { Pine, Round };

MeshData tree(TreeKind kind, const glm::vec4& leaves, const Palette& palette = {}, float height = 2.0f);
/// A lumpy low boulder about `size` across.
MeshData rock(uint32_t seed, float size = 1.0f, const Palette& palette = {});
/// A flat puff of a few merged spheres, about 6 wide, centred on the origin.
MeshData cloud(uint32_t seed, const Palette& palette = {});
/// A hexagon-ish island of sand under grass, `radius` across its top, with trees and rocks on it.
/// Its top is at y = 0; the sand skirt reaches down to y = -1.2.
MeshData island(uint32_t seed, float radius = 4.0f, const Palette& palette = {});
/// The sea: a flat grid in xz (`cells` per side, so per-vertex fog stays smooth), at y = 0.
MeshData sea(glm::vec2 size, int cells, const Palette& palette = {});

}  // namespace content::scenery
