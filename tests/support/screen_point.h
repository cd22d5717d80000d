#pragma once
// Where a world point shows on the screen through a camera: screen units (1080 wide), origin at
// the bottom left, as the pointer's positions are given to Input.

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/render/components.h"

namespace testsupport {

inline glm::vec2 screenOf(engine::World& world, const engine::render::Camera& camera, glm::vec3 p) {
    engine::render::CameraView view{camera.transform().position(), camera.transform().rotation(),
                                    camera.fovYDegrees};
    float height = world.input().screenHeight();
    glm::vec4 clip = view.projection(engine::Input::kScreenWidth / height) * view.view() * glm::vec4(p, 1);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1) * 0.5f * engine::Input::kScreenWidth, (ndc.y + 1) * 0.5f * height};
}

}  // namespace testsupport
