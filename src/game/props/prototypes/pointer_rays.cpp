/*
 * Turns a screen point into a world ray or a world point by way of the scene's camera.
 * pointerAtDepth builds on pointerRay, and callers must handle an empty result, which a missing
 * camera gives.
 */
#include "game/props/prototypes/pointer_rays.h"

#include <glm/geometric.hpp>

#include "engine/render/components.h"

namespace game {

std::optional<engine::Ray> pointerRay(engine::World& world, glm::vec2 screen) {
    auto* camera = world.findObjectOfType<engine::render::Camera>();
    if (!camera) return std::nullopt;
    const engine::Input& input = world.input();
    glm::vec2 size{input.screenWidth(), input.screenHeight()};
    engine::render::CameraView view = camera->view();
    // screenRay counts y down from the top.
    return engine::Physics::screenRay(view.position, view.rotation, view.fovYDegrees,
                                      {screen.x, size.y - screen.y}, size);
}

std::optional<glm::vec3> pointerAtDepth(engine::World& world, glm::vec2 screen, float depth) {
    auto ray = pointerRay(world, screen);
    auto* camera = world.findObjectOfType<engine::render::Camera>();
    if (!ray || !camera) return std::nullopt;
    glm::vec3 forward = camera->view().rotation * glm::vec3(0, 0, 1);
    float along = glm::dot(ray->direction, forward);
    if (along <= 1e-6f) return std::nullopt;
    // Depth is measured along the view axis, so a slanted ray has to run further: with along =
    // 0.8, a depth of 4 is reached at 5. A ray square to the axis was turned away above.
    return ray->at(depth / along);
}

std::optional<glm::vec3> cameraPosition(engine::World& world) {
    auto* camera = world.findObjectOfType<engine::render::Camera>();
    if (!camera) return std::nullopt;
    return camera->view().position;
}

}  // namespace game
