// Breaking a mesh into flying fragments (a brick wall hit, a number smashed). Owns the fragments'
// meshes and their simple flight: gravity, spin, a push away from the break point, gone after a
// while. World space: fragments start where the mesh stood, as given by its world matrix.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/renderer.h"

namespace engine::render {

struct BreakSettings {
    int fragments = 8;    // exactly this many pieces are made (the mesh is split finer if needed)
    float radius = 2.0f;  // world units: pieces beyond this from the break point are pushed less
    float force = 8.0f;   // world units per second, outward speed at the break point
    float upward = 4.0f;  // world units per second added upward
    glm::vec3 gravity{0.0f, -25.0f, 0.0f};  // world units per second squared
    float spinDegrees = 540.0f;             // degrees per second, at most
    float lifetime = 1.2f;                  // seconds; pieces shrink away over the last third
    uint32_t seed = 1;
};

struct Fragment {
    MeshData mesh;       // object space around the fragment's own centre
    glm::vec3 position;  // world
    glm::vec3 velocity;  // world units per second
    glm::quat rotation;
    glm::vec3 spinAxis;
    float spin;       // degrees per second
    glm::vec3 scale;  // the original object's scale
    MeshId gpu = 0;   // uploaded on first draw
};

class MeshBreak {
public:
    /// Splits `mesh` (drawn with `world`) into settings.fragments pieces pushed from `breakPoint`
    /// (world). An empty mesh or a count below 1 gives no fragments.
    MeshBreak(const MeshData& mesh, const glm::mat4& world, glm::vec3 breakPoint,
              const BreakSettings& settings = {});
    ~MeshBreak();
    MeshBreak(const MeshBreak&) = delete;
    MeshBreak& operator=(const MeshBreak&) = delete;

    void update(float dt);  // seconds
    bool done() const { return age_ >= settings_.lifetime; }
    const std::vector<Fragment>& fragments() const { return fragments_; }
    /// Draws live fragments (uploading them once); frees them from `renderer` when done.
    void draw(Renderer& renderer, const Material& material);

private:
    BreakSettings settings_;
    std::vector<Fragment> fragments_;
    float age_ = 0.0f;
    Renderer* uploadedTo_ = nullptr;
};

/// The split alone: `count` non-empty pieces of `mesh`, grouped by nearness (object space).
std::vector<MeshData> splitMesh(const MeshData& mesh, int count);

}  // namespace engine::render
