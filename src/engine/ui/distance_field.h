#pragma once
// Signed distance fields of outlines, the way the interface's glyph atlas stores its glyphs: a
// byte per pixel, 128 on the outline, rising inside and falling outside, clamped `spread` pixels
// either side of it.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::ui {

/// One straight piece of a closed outline, from `a` to `b`, with its box.
struct EdgeSegment {
    glm::vec2 a, b, lo, hi;
    static EdgeSegment between(glm::vec2 a, glm::vec2 b) { return {a, b, glm::min(a, b), glm::max(a, b)}; }
};

/// Fills `h` rows of `w` bytes (row 0 on top, `stride` bytes apart) with the distance field of the
/// outline made of `segments` (nonzero winding), over the pixels from `lo` (the bottom-left corner
/// of the bottom row, in the outline's units of one pixel) up.
void fillDistances(const std::vector<EdgeSegment>& segments, glm::vec2 lo, int w, int h, uint8_t* out,
                   int stride, float spread);

}  // namespace engine::ui
