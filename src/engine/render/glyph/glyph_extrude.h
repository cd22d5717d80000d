// Turns rounded glyph faces into a closed, bevelled solid: front face, a rounded bevel that
// leans outward to the side walls, the side walls and a flat back. Plain data in, MeshData out.
//
// Object space: x right, y up, the front face at z = 0 looking toward -z (the camera), the back
// at z = depth. Triangles follow MeshData's winding. uvs.x is the height for a vertical gradient
// (y / gradientHeight), uvs.y the flank shade: 1 on the front face, falling over the bevel to
// sideShade on the walls and backShade on the back, so the renderer can darken the flanks.
#pragma once

#include <vector>

#include "engine/render/glyph/glyph_outline.h"
#include "engine/render/mesh_data.h"

namespace engine::render::glyph {

struct ExtrudeSettings {
    float depth = 0.38f;           // front to back, digit units
    float bevel = 0.068f;          // outward reach of the bevel and its depth, digit units
    int bevelSegments = 2;         // 0: straight walls, no bevel
    float gradientHeight = 1.38f;  // digit units; uvs.x = y / gradientHeight
    float sideShade = 0.62f;
    float backShade = 0.5f;
};

/// Appends the solid of each face to `mesh` (bounds are not touched).
void extrudeFaces(const std::vector<FacePolygon>& faces, const ExtrudeSettings& s, MeshData& mesh);

}  // namespace engine::render::glyph
