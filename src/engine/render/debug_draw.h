// The overlay pass that draws what the named debug switches show (the switches are declared in
// engine/core/debug_switches.h with their help text); code that has something to show asks `debugOn(name)`,
// submits lines, boxes and spheres for this frame, and the render system hands them to the
// renderer once per frame (drawn on top, no depth test). World space throughout.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/debug_switches.h"
#include "engine/render/renderer.h"

namespace engine::render {

using DebugSwitch = debug::Switch;

/// Every switch, in declaration order.
std::span<DebugSwitch> debugSwitches();
bool debugOn(std::string_view name);
/// False for an unknown name.
bool setDebug(std::string_view name, bool on);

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

private:
    std::vector<LineVertex> lines_;
};

/// The process's overlay, filled during a frame and submitted by the render system.
DebugDraw& debugDraw();

}  // namespace engine::render
