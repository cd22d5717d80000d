// The overlay pass that draws what the named debug switches show (engine/core/debug/debug_switches.h):
// code that has something to show asks `debug::on(name)`, submits lines, boxes and spheres for
// this frame, and the render system hands them to the renderer once per frame (drawn on top, no
// depth test). World space throughout.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/render/renderer.h"

namespace engine::render {

/// This frame's debug shapes.
class DebugDraw {
public:
    void line(glm::vec3 a, glm::vec3 b, glm::vec4 color);
    void box(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, glm::vec4 color);
    void sphere(glm::vec3 center, float radius, glm::vec4 color, int segments = 16);
    void cross(glm::vec3 center, float size, glm::vec4 color);
    /// Hands this frame's lines to the renderer and clears them.
    void submit(Renderer& renderer);
    size_t lineCount() const { return lines_.size() / 2; }
    /// This frame's lines so far, two vertices each.
    const std::vector<LineVertex>& lineVertices() const { return lines_; }

private:
    std::vector<LineVertex> lines_;
};

/// The process's overlay, filled during a frame and submitted by the render system.
DebugDraw& debugDraw();

}  // namespace engine::render
