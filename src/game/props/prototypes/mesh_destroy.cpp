/*
 * Cuts a mesh by clipping its triangles against a random plane, once for each side. DestroyMesh
 * copies the mesh into one part, and each cascade replaces every part with two from GenerateMesh,
 * which sends triangles through clipTriangle and the cut edges on to AddEdge. A part built with
 * AddTriangle must pass through FillArrays before it is cut again, tested with empty() or made
 * into an object, because those steps read the lists without the leading underscore. The edge
 * fields of MeshDestroy carry the cap's state from one triangle to the next, so the two sides have
 * to be generated one after the other.
 */
#include "game/props/prototypes/mesh_destroy.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"

namespace game {

namespace {

using PartMesh = MeshDestroy::PartMesh;

engine::Bounds boundsOf(const std::vector<glm::vec3>& points) {
    if (points.empty()) return {};
    // Starting from the first point, not from zero, keeps the origin out of the box when the
    // points all lie away from it.
    engine::Bounds b{points[0], points[0]};
    for (glm::vec3 p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

/// The whole mesh as the first part, one triangle list per sub-mesh.
PartMesh wholeMesh(const engine::render::MeshData& mesh) {
    PartMesh part;
    part.Vertices = mesh.positions;
    part.Normals = mesh.normals;
    // Normals and UVs are brought to the length of the positions, so one index is valid in all
    // three lists when clipTriangle reads them.
    part.Normals.resize(mesh.positions.size(), glm::vec3(0, 1, 0));
    part.UV = mesh.uvs;
    part.UV.resize(mesh.positions.size(), glm::vec2(0));
    auto range = [&](uint32_t first, uint32_t count) {
        return std::vector<int>(mesh.indices.begin() + first, mesh.indices.begin() + first + count);
    };
    // A mesh without sub-meshes becomes a single list. Rounding down to whole triangles drops a
    // loose tail: 10 indices give 9.
    if (mesh.subMeshes.empty()) part.Triangles.push_back(range(0, uint32_t(mesh.indices.size() / 3 * 3)));
    for (const auto& sub : mesh.subMeshes) part.Triangles.push_back(range(sub.first, sub.count / 3 * 3));
    part.Bounds = boundsOf(part.Vertices);
    return part;
}

/// The plane's distance along a ray from `from` toward `to`, as a share of the way.
float crossing(const MeshDestroy::Plane& plane, glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    float along = glm::dot(d, plane.normal);
    if (std::abs(along) < 1e-12f) return 0;
    // With normal (0, 1, 0) and distance -2, going from y = 0 to y = 4 gives -(0 - 2) / 4 = 0.5,
    // halfway. The clamp keeps rounding from placing the cut beyond either end of the edge.
    return std::clamp(-(glm::dot(from, plane.normal) + plane.distance) / along, 0.0f, 1.0f);
}

}  // namespace

void PartMesh::AddTriangle(size_t subMesh, glm::vec3 v1, glm::vec3 v2, glm::vec3 v3, glm::vec3 n1,
                           glm::vec3 n2, glm::vec3 n3, glm::vec2 uv1, glm::vec2 uv2, glm::vec2 uv3) {
    if (_Triangles.size() <= subMesh) _Triangles.resize(subMesh + 1);
    // Corners are not shared between triangles: each call appends three of its own, so with 6
    // vertices present the new indices are 6, 7 and 8.
    int base = int(_Verticies.size());
    _Verticies.insert(_Verticies.end(), {v1, v2, v3});
    _Normals.insert(_Normals.end(), {n1, n2, n3});
    _UVs.insert(_UVs.end(), {uv1, uv2, uv3});
    _Triangles[subMesh].insert(_Triangles[subMesh].end(), {base, base + 1, base + 2});
}

void PartMesh::FillArrays() {
    Vertices = _Verticies;
    Normals = _Normals;
    UV = _UVs;
    Triangles = _Triangles;
    Bounds = boundsOf(Vertices);
}

bool PartMesh::empty() const {
    for (const auto& t : Triangles)
        if (!t.empty()) return false;
    return true;
}

void PartMesh::MakeGameobject(MeshDestroy& original) {
    engine::World& world = original.world();
    engine::Transform& from = original.transform();
    engine::Object& o = world.createObject(original.object().name());
    o.transform().setPositionAndRotation(from.position(), from.rotation());
    o.transform().setLocalScale(from.localScale());
    auto mesh = std::make_shared<engine::render::MeshData>();
    mesh->positions = Vertices;
    mesh->normals = Normals;
    mesh->uvs = UV;
    for (const auto& list : Triangles) {
        // The start is taken before the indices are appended. An empty list still gets an entry,
        // which keeps the later lists at their original sub-mesh index.
        mesh->subMeshes.push_back({uint32_t(mesh->indices.size()), uint32_t(list.size())});
        mesh->indices.insert(mesh->indices.end(), list.begin(), list.end());
    }
    mesh->computeBounds();
    Bounds = {mesh->boundsMin, mesh->boundsMax};
    auto& drawn = o.addComponent<engine::render::MeshRenderer>();
    if (auto* source = original.getComponent<engine::render::MeshRenderer>()) {
        drawn.material = source->material;
        drawn.subMaterials = source->subMaterials;
    }
    drawn.mesh = std::move(mesh);
    o.addComponent<engine::MeshCollider>().points = Vertices;
    o.addComponent<engine::Rigidbody>();
    auto& again = o.addComponent<MeshDestroy>();
    again.CutCascades = original.CutCascades;
    again.ExplodeForce = original.ExplodeForce;
    again.madeThisFrame_ = true;
    GameObject = o;
}

void MeshDestroy::onFrame() {
    // The flag is read and cleared before the test, so it holds back just one onFrame of a new
    // piece, in which the press that made it may still read as down.
    bool made = madeThisFrame_;
    madeThisFrame_ = false;
    if (!made && world().input().mouseButtonDown(0)) DestroyMesh();
}

void MeshDestroy::DestroyMesh() {
    auto* renderer = getComponent<engine::render::MeshRenderer>();
    FAIL_IF(!renderer || !renderer->mesh, "MeshDestroy: the object has no mesh to cut");
    std::vector<PartMesh> parts{wholeMesh(*renderer->mesh)};
    engine::Random& random = world().random();
    // Each cascade doubles the list, so 2 cascades give 4 parts, some perhaps empty. With 0 the
    // whole mesh becomes a single piece.
    for (int c = 0; c < CutCascades; ++c) {
        std::vector<PartMesh> subParts;
        for (const PartMesh& part : parts) {
            engine::Bounds b = part.Bounds;
            // The widened box gives a flat part some thickness to pick a point from. It also lets
            // the plane miss the part, which leaves one of the two sides empty.
            b.min -= glm::vec3(0.25f);
            b.max += glm::vec3(0.25f);
            glm::vec3 point{random.range(b.min.x, b.max.x), random.range(b.min.y, b.max.y),
                            random.range(b.min.z, b.max.z)};
            glm::vec3 n = random.insideUnitSphere();
            // A vector this close to zero has no usable direction to normalize, so the up axis
            // stands in.
            if (glm::length(n) < 1e-4f) n = {0, 1, 0};
            Plane plane{glm::normalize(n), 0};
            // This makes the plane pass through the point: for normal (0, 1, 0) and a point at y =
            // 3 the distance is -3, and 3 - 3 = 0.
            plane.distance = -glm::dot(plane.normal, point);
            subParts.push_back(GenerateMesh(part, plane, true));
            subParts.push_back(GenerateMesh(part, plane, false));
        }
        parts = std::move(subParts);
    }
    for (PartMesh& part : parts) {
        // A side the plane left nothing on makes no piece: an empty hull would be no body at all.
        if (part.empty()) continue;
        part.MakeGameobject(*this);
        // GameObject is set by MakeGameobject, so the push can only come after it.
        if (auto* rb = part.GameObject->getComponent<engine::Rigidbody>())
            rb->addForceAtPosition(part.Bounds.center() * ExplodeForce, transform().position());
    }
    // The destruction comes last because every piece copies its name, pose, materials and settings
    // from this object.
    world().destroy(object());
}

MeshDestroy::PartMesh MeshDestroy::GenerateMesh(const PartMesh& original, const Plane& plane, bool left) {
    PartMesh part;
    for (size_t i = 0; i < original.Triangles.size(); ++i) {
        const std::vector<int>& triangles = original.Triangles[i];
        // Each sub-mesh, on each side, starts a cap fan of its own. A corner left over from an
        // earlier pass would tie this cap to another cut.
        edgeSet = false;
        for (size_t j = 0; j + 2 < triangles.size(); j += 3)
            clipTriangle(original, i, &triangles[j], plane, left, part);
    }
    part.FillArrays();
    return part;
}

void MeshDestroy::clipTriangle(const PartMesh& original, size_t subMesh, const int* tri, const Plane& plane,
                               bool left, PartMesh& part) {
    const auto& v = original.Vertices;
    const auto& n = original.Normals;
    const auto& uv = original.UV;
    bool side[3];
    // A corner exactly on the plane does not count as positive, so it belongs to the side with
    // left = false and no triangle is kept whole by both sides.
    for (int k = 0; k < 3; ++k) side[k] = plane.getSide(v[size_t(tri[k])]) == left;
    int count = int(side[0]) + int(side[1]) + int(side[2]);
    if (count == 0) return;
    if (count == 3) {
        size_t a = size_t(tri[0]), b = size_t(tri[1]), c = size_t(tri[2]);
        part.AddTriangle(subMesh, v[a], v[b], v[c], n[a], n[b], n[c], uv[a], uv[b], uv[c]);
        return;
    }
    // The corner on its own side of the plane, and the two edges from it that the plane crosses.
    int single = side[1] == side[2] ? 0 : side[0] == side[2] ? 1 : 2;
    // Taking the other two corners in cyclic order preserves the triangle's winding in everything
    // built from them below.
    size_t s = size_t(tri[single]), s1 = size_t(tri[(single + 1) % 3]), s2 = size_t(tri[(single + 2) % 3]);
    float t1 = crossing(plane, v[s], v[s1]), t2 = crossing(plane, v[s], v[s2]);
    glm::vec3 p1 = glm::mix(v[s], v[s1], t1), p2 = glm::mix(v[s], v[s2], t2);
    glm::vec3 np1 = glm::mix(n[s], n[s1], t1), np2 = glm::mix(n[s], n[s2], t2);
    glm::vec2 uv1 = glm::mix(uv[s], uv[s1], t1), uv2 = glm::mix(uv[s], uv[s2], t2);
    // The cap must face away from the kept material: the left piece lies on the positive side, so
    // its cap looks along the negative normal.
    AddEdge(subMesh, part, left ? -plane.normal : plane.normal, p1, p2, uv1, uv2);
    if (count == 1) {
        part.AddTriangle(subMesh, v[s], p1, p2, n[s], np1, np2, uv[s], uv1, uv2);
        return;
    }
    // Here the single corner is the one cut off. What remains is the quad p1, s1, s2, p2, split
    // along the line from p1 to s2.
    part.AddTriangle(subMesh, p1, v[s1], v[s2], np1, n[s1], n[s2], uv1, uv[s1], uv[s2]);
    part.AddTriangle(subMesh, p1, v[s2], p2, np1, n[s2], np2, uv1, uv[s2], uv2);
}

void MeshDestroy::AddEdge(size_t subMesh, PartMesh& part, glm::vec3 normal, glm::vec3 vertex1,
                          glm::vec3 vertex2, glm::vec2 uv1, glm::vec2 uv2) {
    // The first cut edge only supplies the fan's shared corner. Its own triangle would have no
    // area, as that corner lies on it, so its second end can be dropped.
    if (!edgeSet) {
        edgeSet = true;
        edgeVertex = vertex1;
        edgeUV = uv1;
        return;
    }
    // The plane through the three points, facing out of the triangle as this space winds it
    // (outward is cross(c - a, b - a), see mesh_data.h).
    glm::vec3 out = glm::cross(vertex2 - edgeVertex, vertex1 - edgeVertex);
    float len = glm::length(out);
    if (len < 1e-9f) return;  // the three points lie on a line: no cap triangle
    edgePlane.normal = out / len;
    edgePlane.distance = -glm::dot(edgePlane.normal, edgeVertex);
    // A point one normal away from the shared corner shows which way the triangle faces in its
    // present order. If it is on the negative side, the last two corners are swapped.
    bool facing = edgePlane.getSide(edgeVertex + normal);
    part.AddTriangle(subMesh, edgeVertex, facing ? vertex1 : vertex2, facing ? vertex2 : vertex1, normal,
                     normal, normal, edgeUV, uv1, uv2);
}

}  // namespace game
