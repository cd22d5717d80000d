#include "engine/render/glyph/glyph_extrude.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/glyph/ear_clip.h"

namespace engine::render::glyph {
namespace {

// Offset points closer than this merge: where a concave curve tightens under the bevel its
// points converge, and keeping them apart would leave slivers. Digit units.
constexpr float kMergeDistance = 0.0025f;

// A contour at one level of the bevel. Offset points that converge share a group, and each level
// only merges groups of the level before it, so neighbouring levels always stitch.
struct Level {
    std::vector<int> groupOf;           // contour vertex -> group
    std::vector<glm::vec2> position;    // per group, digit units
    std::vector<glm::vec2> sideNormal;  // per group, unit, outward in the plane
};

struct ContourFrame {
    std::vector<glm::vec2> offsetDir;   // outward, scaled so an offset d keeps edges d away
    std::vector<glm::vec2> sideNormal;  // outward unit bisector
};

glm::vec2 edgeNormal(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = b - a;
    float len = glm::length(d);
    return len > 0.0f ? glm::vec2(d.y, -d.x) / len : glm::vec2(0.0f);
}

ContourFrame frameOf(const Contour& c) {
    size_t n = c.size();
    ContourFrame f{std::vector<glm::vec2>(n), std::vector<glm::vec2>(n)};
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 nPrev = edgeNormal(c[(i + n - 1) % n], c[i]);
        glm::vec2 nNext = edgeNormal(c[i], c[(i + 1) % n]);
        glm::vec2 sum = nPrev + nNext;
        glm::vec2 bis = glm::length(sum) > 1e-6f ? glm::normalize(sum) : nNext;
        f.sideNormal[i] = bis;
        f.offsetDir[i] = bis / std::max(glm::dot(bis, nNext), 0.35f);
    }
    return f;
}

Level firstLevel(const Contour& c, const ContourFrame& f) {
    Level l;
    for (size_t i = 0; i < c.size(); ++i) l.groupOf.push_back(static_cast<int>(i));
    l.position = c;
    l.sideNormal = f.sideNormal;
    return l;
}

// Averages the offset points of each group; `starts` marks the first vertex of every group.
Level groupLevel(const ContourFrame& f, const std::vector<glm::vec2>& q, const std::vector<bool>& starts,
                 size_t first) {
    size_t n = q.size();
    Level l;
    l.groupOf.assign(n, -1);
    std::vector<int> members;
    for (size_t k = 0; k < n; ++k) {
        size_t i = (first + k) % n;
        if (starts[i]) {
            l.position.emplace_back(0.0f);
            l.sideNormal.emplace_back(0.0f);
            members.push_back(0);
        }
        int g = static_cast<int>(l.position.size()) - 1;
        l.groupOf[i] = g;
        l.position[g] += q[i];
        l.sideNormal[g] += f.sideNormal[i];
        ++members[g];
    }
    for (size_t g = 0; g < l.position.size(); ++g) {
        l.position[g] /= static_cast<float>(members[g]);
        float len = glm::length(l.sideNormal[g]);
        l.sideNormal[g] = len > 1e-6f ? l.sideNormal[g] / len : glm::vec2(1.0f, 0.0f);
    }
    return l;
}

// The next level out, offset by d. Groups that come too close, or whose edge turns against the
// face's edge (the offset folded over in a tight concave bend), merge with the group before.
// None when the contour collapses (fewer than three groups are left).
std::optional<Level> nextLevel(const Contour& c, const ContourFrame& f, const Level& prev, float d) {
    size_t n = c.size();
    std::vector<glm::vec2> q(n);
    for (size_t i = 0; i < n; ++i) q[i] = c[i] + f.offsetDir[i] * d;
    std::vector<bool> starts(n);
    for (size_t i = 0; i < n; ++i) starts[i] = prev.groupOf[i] != prev.groupOf[(i + n - 1) % n];
    for (size_t pass = 0; pass < n; ++pass) {
        size_t first = std::find(starts.begin(), starts.end(), true) - starts.begin();
        if (first == n) return std::nullopt;
        Level l = groupLevel(f, q, starts, first);
        size_t groups = l.position.size();
        bool clean = true;
        for (size_t i = 0; i < n; ++i) {
            if (!starts[i] || groups < 2) continue;
            int g = l.groupOf[i], gp = l.groupOf[(i + n - 1) % n];
            glm::vec2 e = l.position[g] - l.position[gp];
            glm::vec2 faceEdge = c[i] - c[(i + n - 1) % n];
            if (glm::length(e) <= kMergeDistance || glm::dot(e, faceEdge) <= 0.0f) {
                starts[i] = false;
                clean = false;
            }
        }
        if (clean) return groups >= 3 ? std::optional<Level>(std::move(l)) : std::nullopt;
    }
    return std::nullopt;
}

struct Builder {
    const ExtrudeSettings& s;
    MeshData& mesh;

    uint32_t vertex(glm::vec2 p, float z, glm::vec3 normal, float shade) {
        mesh.positions.emplace_back(p, z);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(p.y / s.gradientHeight, shade);
        return static_cast<uint32_t>(mesh.positions.size() - 1);
    }
    uint32_t ring(const Level& l, float z, float tilt, float shade) {
        uint32_t base = static_cast<uint32_t>(mesh.positions.size());
        for (size_t g = 0; g < l.position.size(); ++g)
            vertex(l.position[g], z,
                   glm::normalize(glm::vec3(l.sideNormal[g] * std::sin(tilt), -std::cos(tilt))), shade);
        return base;
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

    // Walls between two levels of one contour; `inner` lies nearer the front.
    void stitch(const Level& inner, uint32_t innerBase, const Level& outer, uint32_t outerBase) {
        size_t n = inner.groupOf.size();
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            uint32_t a0 = inner.groupOf[i], a1 = inner.groupOf[j];
            uint32_t b0 = outer.groupOf[i], b1 = outer.groupOf[j];
            if (a0 == a1) continue;
            tri(innerBase + a0, outerBase + b1, innerBase + a1);
            if (b0 != b1) tri(innerBase + a0, outerBase + b0, outerBase + b1);
        }
    }
    // A flat cap through the groups of each ring; `front` faces -z, otherwise +z.
    void cap(const std::vector<const Level*>& rings, float z, bool front) {
        std::vector<std::vector<glm::vec2>> pts;
        for (const Level* l : rings) pts.push_back(l->position);
        uint32_t base = static_cast<uint32_t>(mesh.positions.size());
        for (const auto& r : pts)
            for (glm::vec2 p : r)
                vertex(p, z, {0.0f, 0.0f, front ? -1.0f : 1.0f}, front ? 1.0f : s.backShade);
        std::vector<uint32_t> t = triangulate(pts);
        for (size_t k = 0; k + 2 < t.size(); k += 3)
            front ? tri(base + t[k], base + t[k + 1], base + t[k + 2])
                  : tri(base + t[k], base + t[k + 2], base + t[k + 1]);
    }
};

// Levels of every contour of a face, front to side; none if any contour collapses.
std::optional<std::vector<std::vector<Level>>> bevelLevels(const std::vector<const Contour*>& contours,
                                                           const ExtrudeSettings& s) {
    std::vector<std::vector<Level>> all;
    for (const Contour* c : contours) {
        ContourFrame f = frameOf(*c);
        std::vector<Level> levels{firstLevel(*c, f)};
        for (int j = 1; j <= s.bevelSegments; ++j) {
            float theta = 1.5707964f * static_cast<float>(j) / static_cast<float>(s.bevelSegments);
            auto l = nextLevel(*c, f, levels.back(), s.bevel * std::sin(theta));
            if (!l) return std::nullopt;
            levels.push_back(std::move(*l));
        }
        all.push_back(std::move(levels));
    }
    return all;
}

void extrudeFace(const FacePolygon& face, const ExtrudeSettings& s, MeshData& mesh) {
    std::vector<const Contour*> contours{&face.outer};
    for (const auto& h : face.holes) contours.push_back(&h);
    auto levels = bevelLevels(contours, s);
    ExtrudeSettings flat = s;
    bool bevelled = levels.has_value();
    if (!bevelled) {
        log::debug("glyph: a contour collapses under the bevel; that face gets straight walls");
        flat.bevelSegments = 0;
        levels = bevelLevels(contours, flat);
    }
    const ExtrudeSettings& e = bevelled ? s : flat;
    Builder b{e, mesh};
    int k = e.bevelSegments;
    std::vector<const Level*> front, back;
    for (const auto& ls : *levels) {
        // Bevel normals tilt from nearly the face's to nearly the wall's: rounded, with a hint of
        // an edge at both ends.
        std::vector<uint32_t> bases;
        for (int j = 0; j <= k && k > 0; ++j) {
            float t = static_cast<float>(j) / static_cast<float>(k);
            float theta = 1.5707964f * t;
            float z = e.bevel * (1.0f - std::cos(theta));
            bases.push_back(b.ring(ls[j], z, 0.15f + 1.27f * t, 1.0f + (e.sideShade - 1.0f) * t));
            if (j > 0) b.stitch(ls[j - 1], bases[j - 1], ls[j], bases[j]);
        }
        const Level& side = ls.back();
        float top = k > 0 ? e.bevel : 0.0f;
        uint32_t wallTop = b.ring(side, top, 1.5707964f, e.sideShade);
        uint32_t wallBottom = b.ring(side, e.depth, 1.5707964f, e.sideShade);
        b.stitch(side, wallTop, side, wallBottom);
        front.push_back(&ls.front());
        back.push_back(&side);
    }
    b.cap(front, 0.0f, true);
    b.cap(back, e.depth, false);
}

}  // namespace

void extrudeFaces(const std::vector<FacePolygon>& faces, const ExtrudeSettings& s, MeshData& mesh) {
    for (const auto& face : faces) extrudeFace(face, s, mesh);
}

}  // namespace engine::render::glyph
