// The face triangulator on shapes small enough to reason about: the triangles must cover the
// polygon exactly (area kept, no flipped triangle) and use every vertex, holes included.
#include "engine/render/glyph/ear_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace engine::render::glyph {
namespace {

using Ring = std::vector<glm::vec2>;

// Corners run counter-clockwise, which gives a positive signed area. A hole is reversed so that
// its area comes out negative and can simply be added to the outer ring's.
Ring box(float x0, float y0, float x1, float y1, bool hole) {
    Ring r{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (hole) std::reverse(r.begin(), r.end());
    return r;
}

TEST(EarClip, CoversPolygonsWithHolesExactly) {
    struct Case {
        const char* name;
        std::vector<Ring> rings;
    };
    const Case cases[] = {
        {"square", {box(0, 0, 1, 1, false)}},
        {"comb",
         {{{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}}},
        {"one hole", {box(0, 0, 4, 4, false), box(1, 1, 3, 3, true)}},
        {"two holes side by side", {box(0, 0, 6, 3, false), box(1, 1, 2, 2, true), box(4, 1, 5, 2, true)}},
        {"holes stacked in line", {box(0, 0, 3, 7, false), box(1, 1, 2, 3, true), box(1, 4, 2, 6, true)}},
        {"hole beside a notch",
         {{{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {3, 2}, {3, 4}, {0, 4}}, box(1, 1, 2, 3, true)}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> tris = triangulate(c.rings);
        // The triangulator returns indices that count through the rings in the order given, so the
        // points are joined in that same order to look them up.
        std::vector<glm::vec2> pts;
        double want = 0;
        for (const Ring& r : c.rings) {
            pts.insert(pts.end(), r.begin(), r.end());
            // Hole rings subtract themselves here: for "one hole" the sum is 16 - 4 = 12.
            want += signedArea2(r) / 2;
        }
        ASSERT_EQ(tris.size() % 3, 0u) << c.name;
        double got = 0;
        std::set<uint32_t> used;
        for (size_t t = 0; t < tris.size(); t += 3) {
            double a = signedArea2({pts[tris[t]], pts[tris[t + 1]], pts[tris[t + 2]]}) / 2;
            // The area total alone could hide an overlap cancelled by a flipped triangle, so each
            // triangle must be positive too.
            EXPECT_GT(a, 0.0) << c.name << ": flat or flipped triangle";
            got += a;
            used.insert(tris.begin() + t, tris.begin() + t + 3);
        }
        EXPECT_NEAR(got, want, 1e-9) << c.name;
        // Indices run from 0 over all rings, so a set as large as the point list means no vertex
        // was skipped. For "one hole" that is 8 points, and the count below is 8 - 2 + 2 = 8
        // triangles.
        EXPECT_EQ(used.size(), pts.size()) << c.name;
        // Each hole costs two extra triangles through its bridge.
        EXPECT_EQ(tris.size() / 3, pts.size() - 2 + 2 * (c.rings.size() - 1)) << c.name;
    }
}

}  // namespace
}  // namespace engine::render::glyph
