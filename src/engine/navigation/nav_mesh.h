#pragma once
// A navigation mesh: the walkable floor of a scene as polygons that agents can plan paths over.
//
// Data flows one way: walkable geometry (world triangles, gathered from colliders on the main
// thread) -> bakeNavMesh (pure, safe on a worker) -> NavMesh (immutable once made, shared by the
// scene's crowd and queries). The Recast and Detour types stay in this module's .cpp files.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

/// How agents and the voxel grid are sized for a bake. World units and degrees.
struct NavMeshSettings {
    float cellSize = 0.25f;      ///< units across a voxel (x and z)
    float cellHeight = 0.1f;     ///< units up a voxel
    float agentRadius = 0.5f;    ///< units kept clear of walls
    float agentHeight = 2.0f;    ///< units of headroom an agent needs
    float agentMaxClimb = 0.4f;  ///< units of step an agent walks up
    float maxSlope = 45.0f;      ///< degrees; steeper ground is not walkable
};

/// World triangles to bake from: three indices per triangle into `vertices`.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    /// Appends a box (world corners of a unit cube mapped by `localToWorld`, centre and size local).
    void addBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size);
    bool empty() const { return indices.empty(); }
};

/// The solid, non-trigger box colliders of the active objects whose layer is in `layerMask`.
NavGeometry gatherWalkableGeometry(World& world, uint32_t layerMask = ~0u);

struct NavMeshData;  ///< the Detour mesh, in nav_mesh.cpp

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    int polygonCount() const;
    /// The point of the mesh nearest to `point`, searched within `reach` units (up and across).
    std::optional<glm::vec3> nearestPoint(glm::vec3 point, glm::vec3 reach = {2, 4, 2}) const;
    /// The corners of the shortest path from one point to another, both ends included; empty
    /// when either end is off the mesh or no path joins them.
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to) const;
    const NavMeshSettings& settings() const { return settings_; }

    NavMeshData& data() const { return *data_; }

private:
    friend struct NavMeshBaker;
    NavMesh(std::unique_ptr<NavMeshData> data, NavMeshSettings settings);
    std::unique_ptr<NavMeshData> data_;
    NavMeshSettings settings_;
};

/// The mesh, or why there is none.
struct NavMeshBake {
    std::shared_ptr<const NavMesh> mesh;
    std::string error;  ///< empty when `mesh` is set
};

/// Builds the mesh from world triangles. Touches no world state: run it on a worker.
NavMeshBake bakeNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings = {});

}  // namespace engine
