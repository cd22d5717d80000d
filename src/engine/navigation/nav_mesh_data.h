#pragma once
// Internal to engine/navigation (and the benchmark that runs the crowd straight on Detour): the
// Detour objects behind a NavMesh, and the crowd settings of an agent.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

struct NavMeshData {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;  ///< main thread only
    dtQueryFilter filter;

    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

/// The one polygon flag the bake sets: walkable.
inline constexpr unsigned short kNavWalkable = 1;

class NavAgent;
/// How the crowd steers an agent, from the agent's fields.
dtCrowdAgentParams crowdParams(const NavAgent& agent);

}  // namespace engine
