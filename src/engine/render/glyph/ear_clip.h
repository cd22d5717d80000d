// Ear clipping for glyph faces: one outer contour and its holes in, a triangle list out.
// Holes are bridged into the outer contour first (a zero-width cut to the nearest vertex the hole
// can see), so the clipper only ever sees one simple polygon. Works on plain points; no mesh here.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::render::glyph {

/// rings[0] is the outer contour, counter-clockwise (y up); the rest are its holes, clockwise.
/// Returns indices into the rings laid end to end (rings[0] first), three per triangle, each
/// triangle counter-clockwise in the plane. Every vertex is used; no triangle is degenerate
/// unless the input itself is (then one is logged).
std::vector<uint32_t> triangulate(const std::vector<std::vector<glm::vec2>>& rings);

/// Twice the signed area (positive when counter-clockwise), in the ring's units squared.
double signedArea2(const std::vector<glm::vec2>& ring);

}  // namespace engine::render::glyph
