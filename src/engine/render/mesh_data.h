// Mesh data on the CPU side: what mesh builders (primitives, scenery, glyphs) produce and what
// the renderer uploads. Owns plain arrays only; data flows builder -> MeshData -> Mesh (GPU).
// Positions and normals are in object space; colours are linear RGBA 0..1, optional (empty or
// one per vertex). Winding: triangles are counter-clockwise seen from outside (GL's default front
// face; the renderer culls back faces). In our left-handed space that means cross(b - a, c - a)
// points INTO the surface, so the outward face normal is cross(c - a, b - a).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;  // optional: empty, or one per position
    std::vector<uint32_t> indices;  // triangle list

    // A range of `indices` drawn with its own material; empty means one sub-mesh of everything.
    struct SubMesh {
        uint32_t first = 0;  // first index in `indices`
        uint32_t count = 0;  // number of indices
    };
    std::vector<SubMesh> subMeshes;

    glm::vec3 boundsMin{0.0f};  // object space
    glm::vec3 boundsMax{0.0f};

    // Recomputes boundsMin/boundsMax from positions (zero box when empty).
    void computeBounds();
    uint32_t triangleCount() const { return static_cast<uint32_t>(indices.size() / 3); }
};

}  // namespace engine::render
