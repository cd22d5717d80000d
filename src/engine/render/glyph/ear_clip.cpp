#include "engine/render/glyph/ear_clip.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"

namespace engine::render::glyph {
namespace {

using P = glm::dvec2;

// Twice the smallest ear area clipped, in digit units squared: flatter ears wait until their
// neighbours change, so no sliver reaches the mesh.
constexpr double kMinEarArea2 = 1e-7;

double cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double orient(P a, P b, P c) { return cross(b - a, c - b); }

// Proper crossing only: shared end points and touching do not count, so a bridge may end on a
// vertex that other edges also use.
bool segmentsCross(P a, P b, P c, P d) {
    double d1 = orient(a, b, c), d2 = orient(a, b, d), d3 = orient(c, d, a), d4 = orient(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Is direction dir inside the material wedge at vertex b (material on the left of a->b->c)?
bool insideWedge(P a, P b, P c, P dir) {
    P e1 = c - b, e2 = a - b;
    if (cross(e1, e2) >= 0) return cross(e1, dir) > 0 && cross(dir, e2) > 0;
    return cross(e1, dir) > 0 || cross(dir, e2) > 0;
}

struct Polygon {
    const std::vector<P>* pts;
    std::vector<uint32_t> ids;  // a closed walk through pts; bridges repeat vertices
    P at(size_t k) const { return (*pts)[ids[k % ids.size()]]; }
};

bool crossesAny(const std::vector<P>& pts, const std::vector<uint32_t>& walk, P a, P b) {
    for (size_t k = 0; k < walk.size(); ++k) {
        P c = pts[walk[k]], d = pts[walk[(k + 1) % walk.size()]];
        if (segmentsCross(a, b, c, d)) return true;
    }
    return false;
}

// Cuts hole `h` into `outer` along the shortest bridge that crosses nothing.
bool bridgeHole(Polygon& outer, const std::vector<uint32_t>& hole,
                const std::vector<std::vector<uint32_t>>& others) {
    const auto& pts = *outer.pts;
    size_t m = 0;
    for (size_t k = 1; k < hole.size(); ++k)
        if (pts[hole[k]].x > pts[hole[m]].x) m = k;
    P hm = pts[hole[m]];
    P hPrev = pts[hole[(m + hole.size() - 1) % hole.size()]], hNext = pts[hole[(m + 1) % hole.size()]];
    std::vector<size_t> order(outer.ids.size());
    std::iota(order.begin(), order.end(), 0);
    auto dist = [&](size_t k) { return glm::length(outer.at(k) - hm); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dist(a) < dist(b); });
    size_t n = outer.ids.size();
    for (size_t v : order) {
        P pv = outer.at(v);
        if (pv == hm) continue;
        if (!insideWedge(outer.at(v + n - 1), pv, outer.at(v + 1), hm - pv)) continue;
        if (!insideWedge(hPrev, hm, hNext, pv - hm)) continue;
        if (crossesAny(pts, outer.ids, pv, hm) || crossesAny(pts, hole, pv, hm)) continue;
        bool blocked = false;
        for (const auto& o : others) blocked = blocked || crossesAny(pts, o, pv, hm);
        if (blocked) continue;
        std::vector<uint32_t> walk(outer.ids.begin(), outer.ids.begin() + v + 1);
        for (size_t k = 0; k <= hole.size(); ++k) walk.push_back(hole[(m + k) % hole.size()]);
        walk.insert(walk.end(), outer.ids.begin() + v, outer.ids.end());
        outer.ids = std::move(walk);
        return true;
    }
    return false;
}

bool isEar(const std::vector<P>& pts, const std::vector<uint32_t>& ids, const std::vector<int>& prev,
           const std::vector<int>& next, int b) {
    P pa = pts[ids[prev[b]]], pb = pts[ids[b]], pc = pts[ids[next[b]]];
    if (orient(pa, pb, pc) <= kMinEarArea2) return false;
    for (int k = next[next[b]]; k != prev[b]; k = next[k]) {
        P p = pts[ids[k]];
        if (p == pa || p == pb || p == pc) continue;
        // A point a hair outside still blocks: clipping past it would leave a sliver behind.
        const double e = -kMinEarArea2;
        if (orient(pa, pb, p) >= e && orient(pb, pc, p) >= e && orient(pc, pa, p) >= e) return false;
    }
    return true;
}

std::vector<uint32_t> clipEars(const std::vector<P>& pts, const std::vector<uint32_t>& ids) {
    int n = static_cast<int>(ids.size());
    std::vector<int> prev(n), next(n);
    for (int k = 0; k < n; ++k) prev[k] = (k + n - 1) % n, next[k] = (k + 1) % n;
    std::vector<uint32_t> tris;
    tris.reserve(3 * n);
    int cur = 0, left = n, sinceClip = 0;
    while (left > 3) {
        bool stuck = sinceClip > left;
        if (stuck || isEar(pts, ids, prev, next, cur)) {
            if (stuck) log::warn("glyph face: no ear left, clipping a bad one ({} vertices left)", left);
            tris.insert(tris.end(), {ids[prev[cur]], ids[cur], ids[next[cur]]});
            next[prev[cur]] = next[cur];
            prev[next[cur]] = prev[cur];
            cur = prev[cur];
            --left;
            sinceClip = 0;
        } else {
            cur = next[cur];
            ++sinceClip;
        }
    }
    tris.insert(tris.end(), {ids[prev[cur]], ids[cur], ids[next[cur]]});
    return tris;
}

}  // namespace

double signedArea2(const std::vector<glm::vec2>& ring) {
    double a = 0;
    for (size_t k = 0; k < ring.size(); ++k) {
        P p = ring[k], q = ring[(k + 1) % ring.size()];
        a += cross(p, q);
    }
    return a;
}

std::vector<uint32_t> triangulate(const std::vector<std::vector<glm::vec2>>& rings) {
    std::vector<P> pts;
    std::vector<std::vector<uint32_t>> walks;
    for (const auto& ring : rings) {
        std::vector<uint32_t> walk;
        for (glm::vec2 p : ring) walk.push_back(static_cast<uint32_t>(pts.size())), pts.emplace_back(p);
        walks.push_back(std::move(walk));
    }
    if (walks.empty() || walks[0].size() < 3) return {};
    Polygon outer{&pts, walks[0]};
    // Bridge the rightmost holes first: their bridges are short and rarely block the others.
    std::vector<size_t> holes(walks.size() - 1);
    std::iota(holes.begin(), holes.end(), 1);
    auto maxX = [&](size_t h) {
        double x = -1e300;
        for (uint32_t i : walks[h]) x = std::max(x, pts[i].x);
        return x;
    };
    std::sort(holes.begin(), holes.end(), [&](size_t a, size_t b) { return maxX(a) > maxX(b); });
    for (size_t i = 0; i < holes.size(); ++i) {
        std::vector<std::vector<uint32_t>> others;
        for (size_t j = i + 1; j < holes.size(); ++j) others.push_back(walks[holes[j]]);
        if (!bridgeHole(outer, walks[holes[i]], others))
            log::warn("glyph face: a hole found no bridge and is left out");
    }
    return clipEars(pts, outer.ids);
}

}  // namespace engine::render::glyph
