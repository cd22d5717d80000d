#pragma once
// Internal to engine/navigation: the Detour objects behind a NavMesh.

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

}  // namespace engine
