/*
 * Cuts a mesh into a fixed number of pieces and flies them apart. The constructor does all the
 * splitting: it refines the mesh until there are enough triangles, picks seed triangles far from
 * each other, gives every other triangle to its nearest seed, and then turns each piece into a
 * fragment with a random push and spin. After that update() moves the fragments and ages the whole
 * break, while draw() uploads them on first use and frees them once the lifetime has passed. GPU
 * meshes are released through the renderer last drawn with, either in draw() or in the destructor.
 */
#include "engine/render/mesh_break.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

namespace engine::render {
namespace {

// Splits every triangle in four at its edge midpoints (new vertices per triangle: no welding).
MeshData subdivide(const MeshData& m) {
    MeshData out;
    auto add = [&](glm::vec3 p, glm::vec3 n, glm::vec2 uv, glm::vec4 c, bool colored) {
        out.positions.push_back(p);
        out.normals.push_back(n);
        out.uvs.push_back(uv);
        if (colored) out.colors.push_back(c);
        return uint32_t(out.positions.size() - 1);
    };
    // Colours are used only when there is one per position, so the colour lookups by vertex index
    // below stay in range.
    bool colored = m.colors.size() == m.positions.size();
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t v[6];
        for (int k = 0; k < 3; ++k) {
            uint32_t i = m.indices[t + size_t(k)];
            v[k] = add(m.positions[i], m.normals[i], i < m.uvs.size() ? m.uvs[i] : glm::vec2(0),
                       colored ? m.colors[i] : glm::vec4(1), colored);
        }
        for (int k = 0; k < 3; ++k) {
            uint32_t a = v[k], b = v[(k + 1) % 3];
            // The tiny vector keeps normalize from dividing by zero when the two corner normals
            // are exactly opposite.
            v[3 + k] = add((out.positions[a] + out.positions[b]) * 0.5f,
                           glm::normalize(out.normals[a] + out.normals[b] + glm::vec3(1e-6f)),
                           (out.uvs[a] + out.uvs[b]) * 0.5f,
                           colored ? (out.colors[a] + out.colors[b]) * 0.5f : glm::vec4(1), colored);
        }
        // v[3], v[4] and v[5] are the midpoints of edges 0-1, 1-2 and 2-0. The result is three
        // corner triangles and the middle one, all wound like the parent.
        out.indices.insert(out.indices.end(),
                           {v[0], v[3], v[5], v[3], v[1], v[4], v[5], v[4], v[2], v[3], v[4], v[5]});
    }
    return out;
}

glm::vec3 centroid(const MeshData& m, size_t tri) {
    return (m.positions[m.indices[tri * 3]] + m.positions[m.indices[tri * 3 + 1]] +
            m.positions[m.indices[tri * 3 + 2]]) /
           3.0f;
}

// Picks `count` triangles spread far apart (farthest-point sampling over centroids).
std::vector<size_t> pickSeeds(const std::vector<glm::vec3>& centres, int count) {
    // Needs at least `count` centres, and at least one. nearest[i] holds the distance from centre
    // i to its closest seed so far, so each round has to measure against the newest seed only.
    std::vector<size_t> seeds{0};
    std::vector<float> nearest(centres.size(), 1e30f);
    while (int(seeds.size()) < count) {
        size_t best = 0;
        float bestD = -1.0f;
        for (size_t i = 0; i < centres.size(); ++i) {
            nearest[i] = std::min(nearest[i], glm::distance(centres[i], centres[seeds.back()]));
            // Distance zero alone does not prove that i is a seed, as another triangle can share a
            // seed's centre. Such a twin may still be picked when nothing farther is left, because
            // bestD starts below zero.
            bool taken = nearest[i] == 0.0f && std::find(seeds.begin(), seeds.end(), i) != seeds.end();
            if (!taken && nearest[i] > bestD) bestD = nearest[i], best = i;
        }
        seeds.push_back(best);
    }
    return seeds;
}

}  // namespace

// Each subdivision multiplies the triangles by four until there is one for every piece: a
// 12-triangle cube asked for 20 pieces is cut once, to 48.
std::vector<MeshData> splitMesh(const MeshData& mesh, int count) {
    if (count < 1 || mesh.indices.size() < 3) return {};
    MeshData src = mesh;
    while (src.indices.size() / 3 < size_t(count)) src = subdivide(src);
    size_t tris = src.indices.size() / 3;
    std::vector<glm::vec3> centres(tris);
    for (size_t t = 0; t < tris; ++t) centres[t] = centroid(src, t);
    std::vector<size_t> seeds = pickSeeds(centres, count);
    std::vector<int> owner(tris, -1);
    for (size_t s = 0; s < seeds.size(); ++s) owner[seeds[s]] = int(s);  // every piece keeps its seed
    for (size_t t = 0; t < tris; ++t) {
        // Seeds must not be reassigned: of two seeds with the same centre, the strict comparison
        // below would give both triangles to the earlier one and leave the later piece empty.
        if (owner[t] >= 0) continue;
        float best = 1e30f;
        for (size_t s = 0; s < seeds.size(); ++s) {
            float d = glm::distance(centres[t], centres[seeds[s]]);
            if (d < best) best = d, owner[t] = int(s);
        }
    }
    std::vector<MeshData> pieces(seeds.size());
    bool colored = src.colors.size() == src.positions.size();
    for (size_t t = 0; t < tris; ++t) {
        MeshData& p = pieces[size_t(owner[t])];
        for (int k = 0; k < 3; ++k) {
            uint32_t i = src.indices[t * 3 + size_t(k)];
            p.positions.push_back(src.positions[i]);
            p.normals.push_back(src.normals[i]);
            p.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : glm::vec2(0));
            if (colored) p.colors.push_back(src.colors[i]);
            // Pieces share no vertices, so the indices simply count up: 0, 1, 2 and so on.
            p.indices.push_back(uint32_t(p.indices.size()));
        }
    }
    for (auto& p : pieces) p.computeBounds();
    return pieces;
}

MeshBreak::MeshBreak(const MeshData& mesh, const glm::mat4& world, glm::vec3 breakPoint,
                     const BreakSettings& settings)
    : settings_(settings) {
    std::mt19937 rng(settings.seed);
    auto rnd = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // The lengths of the matrix columns are the scale per axis. Dividing them out leaves a pure
    // rotation, which quat_cast needs, so no axis of `world` may have zero length.
    glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                    glm::length(glm::vec3(world[2])));
    glm::quat rotation = glm::quat_cast(glm::mat3(world) * glm::mat3(glm::scale(glm::mat4(1), 1.0f / scale)));
    for (MeshData& piece : splitMesh(mesh, settings.fragments)) {
        Fragment f;
        glm::vec3 centre = (piece.boundsMin + piece.boundsMax) * 0.5f;
        // Moves the piece's box centre to its origin, so that it spins about itself, and puts the
        // offset into f.position instead. The bounds have to follow.
        for (auto& p : piece.positions) p -= centre;
        piece.computeBounds();
        f.mesh = std::move(piece);
        f.position = glm::vec3(world * glm::vec4(centre, 1.0f));
        glm::vec3 away = f.position - breakPoint;
        float d = glm::length(away);
        glm::vec3 dir = d > 1e-4f ? away / d : glm::vec3(0, 1, 0);
        // With radius 2, a piece 0.5 away gets 0.75 of the force, and from 1.4 outward it stays at
        // the floor of 0.3.
        float falloff = std::clamp(1.0f - d / std::max(settings.radius, 1e-3f), 0.3f, 1.0f);
        f.velocity = dir * settings.force * falloff * rnd(0.7f, 1.2f) +
                     glm::vec3(rnd(-1, 1), settings.upward * rnd(0.6f, 1.2f), rnd(-1, 1));
        f.rotation = rotation;
        f.spinAxis = glm::normalize(glm::vec3(rnd(-1, 1), rnd(-1, 1), rnd(-1, 1)) + glm::vec3(0.01f));
        f.spin = rnd(0.3f, 1.0f) * settings.spinDegrees;
        f.scale = scale;
        fragments_.push_back(std::move(f));
    }
}

MeshBreak::~MeshBreak() {
    // Null when nothing was ever drawn, or when draw() has already freed the meshes.
    if (!uploadedTo_) return;
    for (Fragment& f : fragments_) uploadedTo_->release(f.gpu);
}

void MeshBreak::update(float dt) {
    age_ += dt;
    for (Fragment& f : fragments_) {
        f.velocity += settings_.gravity * dt;
        f.position += f.velocity * dt;
        f.rotation = glm::angleAxis(glm::radians(f.spin * dt), f.spinAxis) * f.rotation;
    }
}

void MeshBreak::draw(Renderer& renderer, const Material& material) {
    if (done()) {
        // Zeroing the ids and the pointer makes the release happen once, however often draw() is
        // called afterwards, and leaves the destructor nothing to do.
        if (uploadedTo_)
            for (Fragment& f : fragments_) uploadedTo_->release(f.gpu), f.gpu = 0;
        uploadedTo_ = nullptr;
        return;
    }
    // The destructor releases through this pointer, so the renderer must outlive the break, and
    // every draw must use the same one.
    uploadedTo_ = &renderer;
    float fadeStart = settings_.lifetime * 2.0f / 3.0f;
    // With lifetime 1.2 the shrinking starts at 0.8, and at age 1.0 the pieces have half their
    // size. done() has already returned for a lifetime of zero, so the divisor is positive here.
    float shrink = age_ < fadeStart ? 1.0f : 1.0f - (age_ - fadeStart) / (settings_.lifetime - fadeStart);
    Material m = material;
    m.doubleSided = true;  // pieces are open shells
    for (Fragment& f : fragments_) {
        if (!f.gpu) f.gpu = renderer.upload(f.mesh);
        glm::mat4 w = glm::translate(glm::mat4(1.0f), f.position) * glm::mat4_cast(f.rotation);
        renderer.draw(f.gpu, glm::scale(w, f.scale * shrink), m);
    }
}

}  // namespace engine::render
