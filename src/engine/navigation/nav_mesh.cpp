/*
 * Turns the world's box colliders into triangles, bakes those into a Detour mesh and answers
 * nearest-point and path queries on it. gatherWalkableGeometry collects the boxes; bakeNavMesh
 * checks the geometry and has one NavMeshBaker run configure, voxelise, regions and detour in that
 * order, since each step reads what the earlier ones left in the baker's fields. A step that fails
 * returns a message, which ends the bake and comes back with a null mesh.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/physics/collider.h"

namespace engine {

void NavGeometry::addBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size) {
    glm::vec3 h = glm::abs(size) * 0.5f;
    int base = int(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign on x, y and z: i = 5 gives +h.x, -h.y, +h.z. kFaces
        // relies on this numbering.
        glm::vec3 corner = center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(glm::vec3(localToWorld * glm::vec4(corner, 1)));
    }
    // Each face as two triangles, wound so that Recast's normal (cross(b - a, c - a)) points out of
    // the box: Recast reads an upward normal as floor.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    glm::vec3 middle = glm::vec3(localToWorld * glm::vec4(center, 1));
    for (const auto& f : kFaces) {
        int q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
        glm::vec3 a = vertices[size_t(q[0])], b = vertices[size_t(q[1])], c = vertices[size_t(q[2])];
        // a and c are opposite corners, so their midpoint is the face's centre, also after
        // rotation and scaling.
        glm::vec3 faceCentre = (a + c) * 0.5f;
        bool outward = glm::dot(glm::cross(b - a, c - a), faceCentre - middle) >= 0;
        // kFaces winds inward for an unmirrored box, so its faces are turned here, while a
        // mirroring scale has already turned them. Swapping the second and fourth corners reverses
        // the winding and keeps q[0]-q[2] as the shared diagonal.
        if (!outward) std::swap(q[1], q[3]);
        indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
}

// Takes active, enabled, solid boxes only. A layer counts when its bit is set in layerMask: layer
// 3 needs the value 8. Walls belong in here too, as they block the floor they stand on.
NavGeometry gatherWalkableGeometry(World& world, uint32_t layerMask) {
    NavGeometry geometry;
    for (BoxCollider* box : world.findObjectsOfType<BoxCollider>()) {
        if (box->isTrigger || !(layerMask & (1u << box->object().layer()))) continue;
        geometry.addBox(box->transform().localToWorld(), box->center, box->size);
    }
    return geometry;
}

NavMesh::NavMesh(std::unique_ptr<NavMeshData> data, NavMeshSettings settings)
    : data_(std::move(data)), settings_(settings) {}
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const {
    const dtNavMesh* mesh = data_->mesh;
    int count = 0;
    // Slots of the tile table may be empty; a tile without a header holds no polygons.
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

std::optional<glm::vec3> NavMesh::nearestPoint(glm::vec3 point, glm::vec3 reach) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest{0};
    dtStatus s = data_->query->findNearestPoly(&point.x, &reach.x, &data_->filter, &ref, &nearest.x);
    // Detour reports success even when no polygon lies within reach (half extents around the
    // point), so ref has to be tested as well.
    if (dtStatusFailed(s) || !ref) return std::nullopt;
    return nearest;
}

// Returns the corners of the path with both ends moved onto the mesh, or an empty list when either
// end is too far from it or no complete path is found.
std::vector<glm::vec3> NavMesh::findPath(glm::vec3 from, glm::vec3 to) const {
    const glm::vec3 reach{2, 4, 2};
    dtNavMeshQuery& q = *data_->query;
    dtPolyRef start = 0, end = 0;
    glm::vec3 a{0}, b{0};
    q.findNearestPoly(&from.x, &reach.x, &data_->filter, &start, &a.x);
    q.findNearestPoly(&to.x, &reach.x, &data_->filter, &end, &b.x);
    if (!start || !end) return {};
    constexpr int kMaxPolys = 256;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    q.findPath(start, end, &a.x, &b.x, &data_->filter, polys, &polyCount, kMaxPolys);
    // When the goal cannot be reached, or the path outgrows kMaxPolys, Detour still hands back a
    // partial path. Its last polygon is then not the goal's, and the partial path is dropped.
    if (polyCount == 0 || polys[polyCount - 1] != end) return {};
    float corners[kMaxPolys * 3];
    int cornerCount = 0;
    q.findStraightPath(&a.x, &b.x, polys, polyCount, corners, nullptr, nullptr, &cornerCount, kMaxPolys);
    std::vector<glm::vec3> path;
    for (int i = 0; i < cornerCount; ++i)
        path.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
}

/// The Recast pipeline from triangles to a Detour mesh, freeing what it allocates on every path.
struct NavMeshBaker {
    const NavGeometry& geometry;
    const NavMeshSettings& s;
    // False switches off Recast's log and timers; failures are told through the returned messages.
    rcContext ctx{false};
    rcConfig cfg{};
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* poly = nullptr;
    rcPolyMeshDetail* detail = nullptr;

    ~NavMeshBaker() {
        // Recast's free functions accept null, so a bake that stopped halfway is cleaned up the
        // same way.
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }

    void configure() {
        cfg.cs = s.cellSize;
        cfg.ch = s.cellHeight;
        cfg.walkableSlopeAngle = s.maxSlope;
        // Units become whole cells, rounded toward the stricter side: height and radius up, climb
        // down. With cells 0.25 high, a height of 2 gives 8 and a climb of 0.4 gives 1 (from 1.6).
        cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
        cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
        cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
        cfg.maxEdgeLen = int(12 / s.cellSize);
        cfg.maxSimplificationError = 1.3f;
        // Region areas count cells, not units: with a cellSize of 0.3, 64 cells cover 5.76 square
        // units.
        cfg.minRegionArea = 8 * 8;
        cfg.mergeRegionArea = 20 * 20;
        // Detour accepts at most 6 vertices per polygon.
        cfg.maxVertsPerPoly = 6;
        cfg.detailSampleDist = s.cellSize * 6;
        cfg.detailSampleMaxError = s.cellHeight;
        // Needs at least one vertex. The grid size below follows from these bounds and cfg.cs, so
        // both must be set before it.
        rcCalcBounds(&geometry.vertices[0].x, int(geometry.vertices.size()), cfg.bmin, cfg.bmax);
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    }

    std::string voxelise() {
        solid = rcAllocHeightfield();
        if (!solid ||
            !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return "the voxel grid could not be made";
        int triangles = int(geometry.indices.size() / 3);
        // Zero means not walkable; the marking call below changes only triangles within the slope
        // limit. Steeper ones are still voxelised, as obstacles.
        std::vector<unsigned char> areas(size_t(triangles), 0);
        const float* verts = &geometry.vertices[0].x;
        int vertCount = int(geometry.vertices.size());
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, geometry.indices.data(),
                                triangles, areas.data());
        if (!rcRasterizeTriangles(&ctx, verts, vertCount, geometry.indices.data(), areas.data(), triangles,
                                  *solid, cfg.walkableClimb))
            return "the triangles could not be voxelised";
        // This filter makes low obstacles walkable, such as kerbs within the climb. It runs first
        // so that the next two, which remove ledges and spots without headroom, judge those spans
        // too.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        return {};
    }

    std::string regions() {
        compact = rcAllocCompactHeightfield();
        if (!compact ||
            !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
            return "the walkable spans could not be compacted";
        // Pulls the floor back from walls and edges by the agent's radius, so that paths can treat
        // the agent as a point. It must precede the regions, which are built from what is left.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
            return "the walkable area could not be eroded";
        if (!rcBuildDistanceField(&ctx, *compact) ||
            !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
            return "the walkable regions could not be built";
        contours = rcAllocContourSet();
        if (!contours ||
            !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
            return "the region outlines could not be traced";
        poly = rcAllocPolyMesh();
        if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
            return "the polygons could not be built";
        detail = rcAllocPolyMeshDetail();
        if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *compact, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *detail))
            return "the height detail could not be built";
        // The calls above can succeed without producing one polygon, for example when every
        // surface is too steep.
        if (poly->npolys == 0) return "nothing in the geometry is walkable";
        return {};
    }

    NavMeshBake detour() {
        // The query filter tests flags, not areas, and Recast leaves the flags at zero: without
        // this loop no polygon would pass the filter.
        for (int i = 0; i < poly->npolys; ++i)
            poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kNavWalkable : 0;
        dtNavMeshCreateParams p{};
        p.verts = poly->verts;
        p.vertCount = poly->nverts;
        p.polys = poly->polys;
        p.polyAreas = poly->areas;
        p.polyFlags = poly->flags;
        p.polyCount = poly->npolys;
        p.nvp = poly->nvp;
        p.detailMeshes = detail->meshes;
        p.detailVerts = detail->verts;
        p.detailVertsCount = detail->nverts;
        p.detailTris = detail->tris;
        p.detailTriCount = detail->ntris;
        // These three are in world units, unlike their counterparts in cfg, which are in cells.
        p.walkableHeight = s.agentHeight;
        p.walkableRadius = s.agentRadius;
        p.walkableClimb = s.agentMaxClimb;
        rcVcopy(p.bmin, poly->bmin);
        rcVcopy(p.bmax, poly->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        unsigned char* bytes = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&p, &bytes, &size))
            return {nullptr, "the Detour mesh data could not be made"};
        auto data = std::make_unique<NavMeshData>();
        data->mesh = dtAllocNavMesh();
        // DT_TILE_FREE_DATA hands bytes to the mesh, which frees them with its tile. If there is
        // no mesh to take them, they are freed here.
        if (!data->mesh || dtStatusFailed(data->mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
            if (!data->mesh) dtFree(bytes);
            return {nullptr, "the Detour mesh could not be set up"};
        }
        data->query = dtAllocNavMeshQuery();
        // 2048 caps the nodes of one search. A search that runs out ends in a partial path, which
        // findPath answers with an empty list.
        if (!data->query || dtStatusFailed(data->query->init(data->mesh, 2048)))
            return {nullptr, "the path query could not be set up"};
        data->filter.setIncludeFlags(kNavWalkable);
        return {std::shared_ptr<const NavMesh>(new NavMesh(std::move(data), s)), {}};
    }
};

NavMeshBake bakeNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings) {
    if (geometry.empty()) return {nullptr, "no walkable geometry to bake"};
    // configure divides by both cell sizes and converts the results to int, so zero must not get
    // that far. A radius or climb of zero is allowed and becomes 0 cells.
    if (settings.cellSize <= 0 || settings.cellHeight <= 0 || settings.agentHeight <= 0)
        return {nullptr, "cell sizes and the agent's height must be above zero"};
    NavMeshBaker baker{geometry, settings};
    baker.configure();
    if (std::string e = baker.voxelise(); !e.empty()) return {nullptr, e};
    if (std::string e = baker.regions(); !e.empty()) return {nullptr, e};
    // The Detour data is a copy, so the mesh outlives the Recast stages freed with the baker.
    return baker.detour();
}

}  // namespace engine
