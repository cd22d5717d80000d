// Meshes made by code: the basic shapes content builds pieces from, and a helper to merge meshes.
// All are closed (every edge shared by two triangles), centred on the origin, with unit-ish sizes
// noted per function, outward normals and the winding of mesh_data.h. Object space, world units.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render::primitives {

/// Box of the given full size; hard edges (24 vertices).
MeshData cube(glm::vec3 size = glm::vec3(1.0f));
/// Sphere of the given radius; `segments` around, `rings` from pole to pole.
MeshData sphere(float radius = 0.5f, int segments = 16, int rings = 8);
/// Upright cylinder (y axis) of the given radius and full height, with caps.
MeshData cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
/// Upright capsule: full height includes both half-sphere ends.
MeshData capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 8);
/// A thin slab lying in xz, `size` wide (x) and long (z), `thickness` high: closed, unlike a quad.
MeshData plane(glm::vec2 size = glm::vec2(1.0f), float thickness = 0.02f);
/// Upright n-sided cone (pyramid for few sides); flat shaded.
MeshData cone(float radius = 0.5f, float height = 1.0f, int segments = 8);

/// Appends `src` transformed by `transform` to `dst`; with `color` set, every new vertex gets it.
void append(MeshData& dst, const MeshData& src, const glm::mat4& transform, const glm::vec4* color = nullptr);
/// Splits shared vertices so each triangle has its own, normals set to the face's: low-poly look.
MeshData flatShaded(const MeshData& src);

}  // namespace engine::render::primitives
