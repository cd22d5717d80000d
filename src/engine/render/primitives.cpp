/*
 * Builds simple solids as MeshData, and joins or re-shades existing meshes. Round shapes come from
 * lathe(), which samples a surface function on a grid, with disc() closing flat ends; the cube and
 * the cone's sides are laid out face by face. The solids get their winding from addTriangle(),
 * which compares each triangle with an outward direction, so callers may pass corners in either
 * order. Solids are centred on the origin with y as their axis, and each public function leaves
 * the bounds up to date.
 */
#include "engine/render/primitives.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::render::primitives {
namespace {

void addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// Adds (a, b, c) counter-clockwise seen from `outward` (mesh_data.h): in our left-handed space
// its cross product then points against `outward`.
void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // For corners (0,0,0), (1,0,0), (0,1,0) and outward +z the cross product is +z, so b and c are
    // swapped. A triangle without area gives zero and keeps its order.
    if (glm::dot(n, outward) > 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of (segments + 1) x (rings + 1) vertices from a surface function; rows wrap around.
template <class F>
void lathe(MeshData& m, int segments, int rings, F&& surface) {
    // Indices are offset by what the mesh already holds, so several parts can go into one mesh.
    uint32_t base = uint32_t(m.positions.size());
    for (int r = 0; r <= rings; ++r) {
        // The last column lies on the first but has u = 1 instead of 0; sharing those vertices
        // would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            float u = float(s) / float(segments);
            float v = float(r) / float(rings);
            auto [p, n] = surface(u, v);
            addVertex(m, p, n, {u, v});
        }
    }
    // Rows are segments + 1 long: with 8 segments, at(2, 1) is base + 11.
    auto at = [&](int s, int r) { return base + uint32_t(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            uint32_t a = at(s, r), b = at(s + 1, r), c = at(s + 1, r + 1), d = at(s, r + 1);
            // Only the sign of a dot product with this sum matters, so it is not normalized.
            glm::vec3 out = m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d];
            // Degenerate triangles at the poles still share edges, so the mesh stays closed.
            addTriangle(m, a, b, c, out);
            addTriangle(m, a, c, d, out);
        }
    }
}

// `facing` is +1 or -1: it is the normal's y and thereby also decides the winding. The rim repeats
// its first vertex at the end, so the fan closes without wrapping indices.
void disc(MeshData& m, float radius, float y, int segments, float facing) {
    uint32_t center = uint32_t(m.positions.size());
    glm::vec3 n(0.0f, facing, 0.0f);
    addVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * float(s) / float(segments);
        addVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
        addTriangle(m, center, center + 1 + uint32_t(s), center + 2 + uint32_t(s), n);
}

glm::vec3 ring(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

}  // namespace

MeshData cube(glm::vec3 size) {
    MeshData m;
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            uint32_t base = uint32_t(m.positions.size());
            glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            // n picks the face, u and v span it. For size (2, 1, 1), corner (-1, -1) of the +x
            // face is (1, -1, -1) * (1, 0.5, 0.5) = (1, -0.5, -0.5). Faces share no vertices,
            // which keeps the edges hard.
            for (glm::vec2 c : corners) addVertex(m, (n + u * c.x + v * c.y) * h, n, c * 0.5f + 0.5f);
            addTriangle(m, base, base + 1, base + 2, n);
            addTriangle(m, base, base + 2, base + 3, n);
        }
    }
    m.computeBounds();
    return m;
}

MeshData sphere(float radius, int segments, int rings) {
    MeshData m;
    lathe(m, segments, rings, [&](float u, float v) {
        // theta runs from the bottom pole (v = 0, y = -radius) to the top one. At both, sin(theta)
        // shrinks the row to a point.
        float theta = glm::pi<float>() * v;
        glm::vec3 n = ring(glm::two_pi<float>() * u) * std::sin(theta);
        n.y = -std::cos(theta);
        return std::pair{n * radius, n};
    });
    m.computeBounds();
    return m;
}

MeshData cylinder(float radius, float height, int segments) {
    MeshData m;
    float h = height * 0.5f;
    // The wall has horizontal normals and the discs bring their own vertices with vertical ones,
    // so the rims shade as sharp edges.
    lathe(m, segments, 1, [&](float u, float v) {
        glm::vec3 n = ring(glm::two_pi<float>() * u);
        return std::pair{n * radius + glm::vec3(0.0f, v * height - h, 0.0f), n};
    });
    disc(m, radius, h, segments, 1.0f);
    disc(m, radius, -h, segments, -1.0f);
    m.computeBounds();
    return m;
}

MeshData capsule(float radius, float height, int segments, int rings) {
    MeshData m;
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below two
    // radii gives a plain sphere.
    float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    int half = std::max(rings / 2, 1);
    // One lathe over both caps and the straight middle, so no seam needs stitching.
    lathe(m, segments, 2 * half + 1, [&](float u, float v) {
        // Recovers the row number from v. The equator appears twice: with rings = 4, rows 2 and 3
        // both have t = 0.5 but are shifted down and up by `straight`, and the band between them
        // is the wall.
        int r = int(std::lround(v * float(2 * half + 1)));
        bool top = r > half;
        float t = top ? float(r - 1) / float(2 * half) : float(r) / float(2 * half);
        float theta = glm::pi<float>() * t;
        glm::vec3 n = ring(glm::two_pi<float>() * u) * std::sin(theta);
        n.y = -std::cos(theta);
        return std::pair{n * radius + glm::vec3(0.0f, top ? straight : -straight, 0.0f), n};
    });
    m.computeBounds();
    return m;
}

MeshData plane(glm::vec2 size, float thickness) {
    // Centred like the cube, so the upper surface lies at y = thickness / 2, not at 0.
    MeshData m = cube({size.x, thickness, size.y});
    return m;
}

MeshData cone(float radius, float height, int segments) {
    MeshData m;
    for (int s = 0; s < segments; ++s) {
        float a0 = glm::two_pi<float>() * float(s) / float(segments);
        float a1 = glm::two_pi<float>() * float(s + 1) / float(segments);
        glm::vec3 p0 = ring(a0) * radius, p1 = ring(a1) * radius, tip(0.0f, height, 0.0f);
        // The direction through the middle of this side. It serves as a provisional normal until
        // the winding is settled, and is replaced below.
        glm::vec3 out = ring(0.5f * (a0 + a1));
        uint32_t b = uint32_t(m.positions.size());
        for (glm::vec3 p : {p0, p1, tip}) addVertex(m, p - glm::vec3(0, height * 0.5f, 0), out, {0, 0});
        addTriangle(m, b, b + 1, b + 2, out + glm::vec3(0, 0.1f, 0));
        // Read back after addTriangle, which may have swapped two corners; with the final order
        // this cross product points outward. The pointer holds only until more indices are added.
        const uint32_t* t = &m.indices[m.indices.size() - 3];
        glm::vec3 n = glm::normalize(
            glm::cross(m.positions[t[2]] - m.positions[t[0]], m.positions[t[1]] - m.positions[t[0]]));
        for (int i = 0; i < 3; ++i) m.normals[b + uint32_t(i)] = n;
    }
    disc(m, radius, -height * 0.5f, segments, -1.0f);
    m.computeBounds();
    return m;
}

// `src` must not be `dst`, since the loop would then grow the list it is walking.
void append(MeshData& dst, const MeshData& src, const glm::mat4& transform, const glm::vec4* color) {
    uint32_t base = uint32_t(dst.positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. It
    // needs a transform that can be inverted, so no axis may be scaled to zero.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform, such as scale (-1, 1, 1), turns every triangle's winding around;
    // swapping two corners below turns it back.
    bool flip = glm::determinant(glm::mat3(transform)) < 0.0f;
    bool wantColors = color || !src.colors.empty() || !dst.colors.empty();
    // Colours must be absent or one per vertex. When the first coloured part arrives, vertices
    // already in `dst` are filled up with white.
    if (wantColors && dst.colors.size() < base) dst.colors.resize(base, glm::vec4(1.0f));
    for (size_t i = 0; i < src.positions.size(); ++i) {
        dst.positions.push_back(glm::vec3(transform * glm::vec4(src.positions[i], 1.0f)));
        dst.normals.push_back(glm::normalize(normalMatrix * src.normals[i]));
        dst.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : glm::vec2(0.0f));
        if (wantColors)
            dst.colors.push_back(color ? *color : i < src.colors.size() ? src.colors[i] : glm::vec4(1.0f));
    }
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
        uint32_t a = src.indices[i], b = src.indices[i + 1], c = src.indices[i + 2];
        if (flip) std::swap(b, c);
        dst.indices.insert(dst.indices.end(), {base + a, base + b, base + c});
    }
    dst.computeBounds();
}

// Gives every triangle three vertices of its own, so that one face normal can apply to all of
// them; a cube's 36 indices become 36 vertices.
MeshData flatShaded(const MeshData& src) {
    MeshData m;
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
        glm::vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = src.positions[src.indices[i + size_t(k)]];
        glm::vec3 n = glm::cross(p[2] - p[0], p[1] - p[0]);  // outward, see mesh_data.h
        float len = glm::length(n);
        // A triangle without area has no normal, so it gets straight up instead of a division by
        // zero.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
        for (int k = 0; k < 3; ++k) {
            uint32_t v = src.indices[i + size_t(k)];
            m.positions.push_back(p[k]);
            m.normals.push_back(n);
            m.uvs.push_back(v < src.uvs.size() ? src.uvs[v] : glm::vec2(0.0f));
            if (!src.colors.empty()) m.colors.push_back(src.colors[v]);
            m.indices.push_back(uint32_t(m.indices.size()));
        }
    }
    m.computeBounds();
    return m;
}

}  // namespace engine::render::primitives
