#pragma once
// What a collider asks the physics for: a plain description of one convex shape in the space of
// its object (before the object's scale). Colliders fill it; the physics builds Bullet shapes
// from it and compares it each step to see a resize. Knows nothing of objects or of Bullet.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Hull };

struct ShapeSpec {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0};            ///< object-local units: where the shape's middle sits
    glm::vec3 size{1};              ///< Box: full edge lengths (object-local units; sign ignored)
    float radius = 0.5f;            ///< Sphere, Capsule: object-local units
    float height = 2.0f;            ///< Capsule: end to end, caps included
    int axis = 1;                   ///< Capsule: 0 = x, 1 = y, 2 = z
    std::vector<glm::vec3> points;  ///< Hull: object-local points; their convex hull is the shape

    bool operator==(const ShapeSpec&) const = default;
};

}  // namespace engine
