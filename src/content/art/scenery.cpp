/*
 * Builds low-poly meshes on the CPU from primitives, coloured per vertex out of a palette. The
 * builders shape a part around the origin, place it with at() and merge it into one mesh; island
 * also merges in whole trees and a rock. Flat shading comes last where it is used, after the
 * shapes are final. Each seeded call owns its generator, so calls share no state, but the order of
 * draws is part of the result: one draw more or less changes what follows it.
 */
#include "content/art/scenery.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/render/primitives.h"

namespace content::scenery {
namespace {

namespace primitives = engine::render::primitives;
using primitives::append;

glm::mat4 at(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f)) {
    // The scale acts first and the move second, so p is where the part's origin lands whatever its
    // scale.
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}

// The standard fixes the numbers mt19937 yields but not how this distribution maps them, so a
// seed's exact shape can differ between standard libraries.
float uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

// Pushes each vertex in or out along its direction from the centre: a lumpy, hand-made look.
// The push depends on the position alone, so vertices that share a place (seams, poles) stay
// together and the mesh stays closed.
void jitter(MeshData& m, std::mt19937& rng, float amount) {
    uint32_t salt = rng();
    for (auto& p : m.positions) {
        glm::ivec3 q = glm::ivec3(glm::round(p * 1000.0f));
        uint32_t h =
            salt ^ (uint32_t(q.x) * 73856093u) ^ (uint32_t(q.y) * 19349663u) ^ (uint32_t(q.z) * 83492791u);
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        // The remainder 0..2000 maps to k between 1 - amount and 1 + amount: at 0.25, a remainder
        // of 0 gives 0.75, 1000 gives 1 and 2000 gives 1.25. Height takes half of that change.
        // Normals are not updated here, so callers flat shade afterwards.
        float k = 1.0f + amount * (float(h % 2001u) / 1000.0f - 1.0f);
        p = glm::vec3(p.x * k, p.y * (1.0f + 0.5f * (k - 1.0f)), p.z * k);
    }
}

}  // namespace

MeshData tree(TreeKind kind, const glm::vec4& leaves, const Palette& palette, float height) {
    MeshData m;
    float trunkH = height * 0.35f;
    append(m, primitives::cylinder(0.12f * height, trunkH, 5), at({0, trunkH * 0.5f, 0}), &palette.trunk);
    if (kind == TreeKind::Pine) {
        for (int i = 0; i < 3; ++i) {
            // At height 2 the trunk is 0.7 tall, the radii are 0.84, 0.64 and 0.44, and the cones
            // are placed at y 1.08, 1.46 and 1.84, half a cone height apart, so they overlap.
            float r = height * (0.42f - 0.1f * float(i));
            float h = height * 0.38f;
            append(m, primitives::cone(r, h, 7), at({0, trunkH + h * 0.5f + float(i) * h * 0.5f, 0}),
                   &leaves);
        }
    } else {
        append(m, primitives::sphere(height * 0.38f, 7, 4), at({0, trunkH + height * 0.3f, 0}), &leaves);
    }
    MeshData flat = primitives::flatShaded(m);
    return flat;
}

MeshData rock(uint32_t seed, float size, const Palette& palette) {
    std::mt19937 rng(seed);
    MeshData m = primitives::sphere(0.5f * size, 6, 4);
    // Runs before the lift below, because the push is measured from the origin and must start from
    // the sphere's centre.
    jitter(m, rng, 0.25f);
    for (auto& p : m.positions) p.y = p.y * 0.7f + 0.25f * size;  // squat, resting near y = 0
    m.colors.assign(m.positions.size(), palette.rock);
    return primitives::flatShaded(m);
}

MeshData cloud(uint32_t seed, const Palette& palette) {
    std::mt19937 rng(seed);
    MeshData m;
    int puffs = 3 + int(seed % 3);
    for (int i = 0; i < puffs; ++i) {
        float x = (float(i) - float(puffs - 1) * 0.5f) * 1.6f;
        // Three to five puffs stand 1.6 apart, three of them at x -1.6, 0 and 1.6, and the one at
        // index puffs / 2 is enlarged. The braces below evaluate left to right, so the y draw
        // precedes the z draw.
        float r = uniform(rng, 1.1f, 1.8f) * (i == puffs / 2 ? 1.3f : 1.0f);
        append(m, primitives::sphere(r, 8, 5),
               at({x, uniform(rng, -0.2f, 0.3f), uniform(rng, -0.4f, 0.4f)}, {1.0f, 0.75f, 0.9f}),
               &palette.cloud);
    }
    return m;  // smooth shaded: clouds read soft
}

MeshData island(uint32_t seed, float radius, const Palette& palette) {
    std::mt19937 rng(seed);
    MeshData m;
    int sides = 6 + int(seed % 3);
    // Once placed, the skirt spans y -1.2 to -0.2 and the grass about -0.5 to 0, so they overlap
    // without a gap.
    MeshData skirt = primitives::cylinder(radius * 1.18f, 1.0f, sides);
    MeshData top = primitives::cylinder(radius, 0.5f, sides);
    // A cylinder's cap ring is its widest: tapering the skirt's foot gives the sloped beach.
    for (auto& p : skirt.positions)
        if (p.y < 0.0f) p *= glm::vec3(0.85f, 1.0f, 0.85f);
    jitter(top, rng, 0.08f);
    append(m, skirt, at({0, -0.7f, 0}), &palette.sand);
    append(m, top, at({0, -0.25f, 0}), &palette.grass);
    int trees = 2 + int(rng() % 4);
    for (int i = 0; i < trees; ++i) {
        float a = uniform(rng, 0.0f, glm::two_pi<float>());
        float d = uniform(rng, 0.0f, radius * 0.6f);
        TreeKind kind = rng() % 2 ? TreeKind::Pine : TreeKind::Round;
        // The second draw happens only for round trees, so the kind chosen also shifts the numbers
        // later pieces get.
        const glm::vec4& leaves =
            kind == TreeKind::Pine ? palette.pine : (rng() % 2 ? palette.blossom : palette.gold);
        append(m, tree(kind, leaves, palette, uniform(rng, 1.8f, 3.0f)),
               at({d * std::cos(a), 0.0f, d * std::sin(a)}));
    }
    if (rng() % 2) {
        float a = uniform(rng, 0.0f, glm::two_pi<float>());
        append(m, rock(seed * 7 + 1, 1.0f, palette),
               at({radius * 0.75f * std::cos(a), 0, radius * 0.75f * std::sin(a)}));
    }
    return primitives::flatShaded(m);
}

MeshData sea(glm::vec2 size, int cells, const Palette& palette) {
    MeshData m;
    // At least one cell, since the count divides the coordinates below.
    cells = std::max(cells, 1);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            glm::vec2 t(float(x) / float(cells), float(z) / float(cells));
            m.positions.push_back({(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y});
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back(t);
            m.colors.push_back(palette.sea);
        }
    }
    // Matches the order the vertices were pushed in, x fastest: with 2 cells a row holds 3
    // vertices, so (2, 1) is 5.
    auto idx = [&](int x, int z) { return uint32_t(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Counter-clockwise seen from above: a, then +x, then +z.
            m.indices.insert(m.indices.end(), {idx(x, z), idx(x + 1, z), idx(x + 1, z + 1), idx(x, z),
                                               idx(x + 1, z + 1), idx(x, z + 1)});
        }
    }
    m.computeBounds();
    return m;
}

}  // namespace content::scenery
