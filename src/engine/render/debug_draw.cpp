/*
 * Breaks each shape into line segments, stored as vertex pairs in one list that grows until submit
 * draws and empties it. Shapes added after submit therefore wait for the next one.
 */
#include "engine/render/debug_draw.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::render {

void DebugDraw::line(glm::vec3 a, glm::vec3 b, glm::vec4 color) {
    lines_.push_back({a, color});
    lines_.push_back({b, color});
}

void DebugDraw::box(glm::vec3 center, glm::vec3 h, glm::quat rotation, glm::vec4 color) {
    glm::vec3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = center + rotation * (h * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
    // Corners one bit apart share an edge. Drawing only from the corner whose bit is clear gives
    // each of the 12 edges once.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) line(c[i], c[i | bit], color);
}

void DebugDraw::sphere(glm::vec3 center, float radius, glm::vec4 color, int segments) {
    // Three rings, one around each axis, so 16 segments cost 48 lines. The last segment ends at a
    // full turn, which closes the ring.
    for (int axis = 0; axis < 3; ++axis) {
        for (int s = 0; s < segments; ++s) {
            auto point = [&](int k) {
                float a = glm::two_pi<float>() * float(k) / float(segments);
                glm::vec3 p(0.0f);
                p[(axis + 1) % 3] = std::cos(a) * radius;
                p[(axis + 2) % 3] = std::sin(a) * radius;
                return center + p;
            };
            line(point(s), point(s + 1), color);
        }
    }
}

void DebugDraw::cross(glm::vec3 c, float size, glm::vec4 color) {
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 d(0.0f);
        d[axis] = size * 0.5f;
        line(c - d, c + d, color);
    }
}

void DebugDraw::submit(Renderer& renderer) {
    renderer.drawLines(lines_, false);
    lines_.clear();
}

DebugDraw& debugDraw() {
    static DebugDraw overlay;
    return overlay;
}

}  // namespace engine::render
