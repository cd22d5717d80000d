#pragma once
// Where the pointer points: rays from the scene's camera through a screen point, for the
// prototypes that pick and drag objects. Screen points are in the input's units (1080 wide,
// origin bottom-left); world units.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace game {

/// The ray from the first active camera through `screen`; none without a camera.
std::optional<engine::Ray> pointerRay(engine::World& world, glm::vec2 screen);
/// The point under `screen` that lies `depth` units in front of the camera along its view axis.
std::optional<glm::vec3> pointerAtDepth(engine::World& world, glm::vec2 screen, float depth);
/// The first active camera's position (world); none without a camera.
std::optional<glm::vec3> cameraPosition(engine::World& world);

}  // namespace game
