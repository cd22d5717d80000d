// Every numeral mesh must be a closed, outward-facing solid within its triangle budget, sized to
// the digit band, with the holes of its face intact.
#include "engine/render/glyph/glyph_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

namespace engine::render {
namespace {

// The library is loaded once for the whole suite and shared by its tests, which only read from it.
// The fixture owns the raw pointer taken out of the smart pointer and deletes it at the end. A
// failed load leaves it null, so each test asserts on it first.
class GlyphLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { lib = GlyphLibrary::load().release(); }
    static void TearDownTestSuite() { delete lib; }
    static GlyphLibrary* lib;
};
GlyphLibrary* GlyphLibraryTest::lib = nullptr;

constexpr NumeralStyle kStyles[] = {NumeralStyle::Latin, NumeralStyle::EasternArabic,
                                    NumeralStyle::Devanagari};
constexpr GlyphLod kLods[] = {GlyphLod::Player, GlyphLod::Track, GlyphLod::Bullet};

std::string label(NumeralStyle s, char32_t ch, GlyphLod lod) {
    char text[48];
    std::snprintf(text, sizeof text, "style %d U+%04X lod %d", int(s), unsigned(ch), int(lod));
    return text;
}

// Vertices at the same place are one corner of the solid (faces and walls keep their own normals).
std::vector<uint32_t> weld(const MeshData& m) {
    // Keys are positions rounded to a grid of 1e-5, since floats that should be equal may differ
    // in their last bits: 0.38 becomes 38000. The first vertex at a place gets the next free id;
    // for later ones emplace inserts nothing and hands back the id already there.
    std::map<std::tuple<long, long, long>, uint32_t> ids;
    std::vector<uint32_t> out;
    for (glm::vec3 p : m.positions) {
        auto k = std::make_tuple(std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5));
        out.push_back(ids.emplace(k, uint32_t(ids.size())).first->second);
    }
    return out;
}

// Left-handed space: a triangle that is counter-clockwise seen from outside has its
// right-handed cross product pointing inward, so the outward normal is the negated cross.
glm::dvec3 outwardArea(const MeshData& m, size_t t) {
    glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
               c = m.positions[m.indices[t + 2]];
    // The length of the result is the triangle's area, hence the half. Doubles keep the small
    // areas and the volume sum accurate.
    return -0.5 * glm::cross(b - a, c - a);
}

// The ASSERT macros return from this helper only, so the calling test carries on with its next
// check after a fatal failure here.
void expectClosedSolid(const MeshData& m, const std::string& what) {
    ASSERT_FALSE(m.indices.empty()) << what;
    ASSERT_EQ(m.positions.size(), m.normals.size()) << what;
    ASSERT_EQ(m.positions.size(), m.uvs.size()) << what;
    // One sum tests all three coordinates: a NaN or an infinity in any of them makes the sum
    // non-finite, and opposite infinities add up to NaN.
    for (glm::vec3 p : m.positions) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << what;
    std::vector<uint32_t> corner = weld(m);
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    double volume = 0;
    int wrongNormals = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
        glm::dvec3 area = outwardArea(m, t);
        // A sliver with no area has no usable direction, which would make the normal check below
        // meaningless.
        ASSERT_GT(glm::length(area), 1e-8)
            << what << ": degenerate triangle " << t / 3 << " at " << m.positions[i[0]].x << " "
            << m.positions[i[0]].y << " " << m.positions[i[0]].z << " n.z " << m.normals[i[0]].z;
        // The three vertex normals are summed, so a smoothed vertex may lean away from its own
        // triangle as long as the average still faces outward.
        glm::dvec3 n = glm::dvec3(m.normals[i[0]] + m.normals[i[1]] + m.normals[i[2]]);
        if (glm::dot(n, area) <= 0) ++wrongNormals;
        // This is the signed volume of the tetrahedron from the origin to the triangle. Any of the
        // three vertices would do, as the area vector is perpendicular to the triangle's plane.
        // Over a closed surface the sum is the enclosed volume, wherever the origin lies.
        volume += glm::dot(glm::dvec3(m.positions[i[0]]), area) / 3.0;
        // Edges are counted between welded corners, not raw indices; otherwise the seam between a
        // face and a wall, which have separate vertices, would look open.
        for (int k = 0; k < 3; ++k) ++directed[{corner[i[k]], corner[i[(k + 1) % 3]]}];
    }
    // In a closed surface with consistent winding, two neighbours run along their shared edge in
    // opposite directions, so each directed edge occurs once and its reverse exists.
    for (const auto& [edge, count] : directed) {
        ASSERT_EQ(count, 1) << what << ": directed edge used twice (winding flips)";
        ASSERT_TRUE(directed.count({edge.second, edge.first})) << what << ": open edge";
    }
    EXPECT_GT(volume, 0.0) << what << ": faces point inward";
    EXPECT_EQ(wrongNormals, 0) << what << ": vertex normals disagree with the winding";
}

TEST_F(GlyphLibraryTest, EveryGlyphIsAClosedSolidWithinBudget) {
    ASSERT_NE(lib, nullptr);
    for (NumeralStyle s : kStyles)
        for (char32_t ch : GlyphLibrary::characters(s)) {
            std::string counts;
            for (GlyphLod lod : kLods) {
                const MeshData& m = lib->get(s, ch, lod).mesh;
                expectClosedSolid(m, label(s, ch, lod));
                EXPECT_LE(m.triangleCount(), glyphTriangleBudget(lod)) << label(s, ch, lod);
                counts += " " + std::to_string(m.triangleCount());
            }
            std::printf("style %d U+%04X triangles%s\n", int(s), unsigned(ch), counts.c_str());
        }
}

// Holes of the front face, from its Euler characteristic: V - E + F = pieces - holes.
int frontFaceHoles(const MeshData& m, int pieces) {
    std::vector<uint32_t> corner = weld(m);
    std::set<uint32_t> verts;
    std::set<std::pair<uint32_t, uint32_t>> edges;
    int faces = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t* i = &m.indices[t];
        // The front face lies at z = 0 and looks towards -z. Testing the first vertex is enough to
        // leave out bevels, walls and the back.
        if (m.normals[i[0]].z > -0.999f || m.positions[i[0]].z != 0.0f) continue;
        ++faces;
        for (int k = 0; k < 3; ++k) {
            uint32_t a = corner[i[k]], b = corner[i[(k + 1) % 3]];
            verts.insert(a);
            // Ordering the ends makes the edge undirected, so one shared by two triangles is
            // counted once. A plain square has V 4, E 5, F 2, which gives 1 and no hole; a square
            // ring has V 8, E 16, F 8, which gives 0 and thus one hole.
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    }
    return pieces - (int(verts.size()) - int(edges.size()) + faces);
}

TEST_F(GlyphLibraryTest, FacesKeepTheirHoles) {
    ASSERT_NE(lib, nullptr);
    // Each character listed is a single connected shape, which the pieces argument of 1 below
    // relies on. One drawn in separate parts would need its own piece count.
    const std::pair<char32_t, int> cases[] = {{U'0', 1}, {U'1', 0}, {U'4', 1}, {U'6', 1}, {U'7', 0},
                                              {U'8', 2}, {U'9', 1}, {U'B', 2}, {U'.', 0}};
    for (auto [ch, holes] : cases)
        for (GlyphLod lod : kLods)
            EXPECT_EQ(frontFaceHoles(lib->get(NumeralStyle::Latin, ch, lod).mesh, 1), holes)
                << label(NumeralStyle::Latin, ch, lod);
}

TEST_F(GlyphLibraryTest, DigitsFillTheSameBandInEveryStyle) {
    ASSERT_NE(lib, nullptr);
    const MeshData& zero = lib->get(NumeralStyle::Latin, U'0', GlyphLod::Player).mesh;
    glm::vec3 size = zero.boundsMax - zero.boundsMin;
    EXPECT_NEAR(size.y, 1.38f, 0.06f);
    EXPECT_NEAR(size.x, 0.92f, 0.15f);
    EXPECT_NEAR(size.z, 0.38f, 1e-4f);
    for (NumeralStyle s : kStyles)
        for (GlyphLod lod : kLods) {
            // The extremes are taken over all ten digits of a style, so a single digit may be
            // shorter than the band as long as others reach its bottom and top.
            float lo = 1e9f, hi = -1e9f;
            // Plain ASCII digits are asked for in every style; the library maps them to the
            // style's own numerals.
            for (char ch = '0'; ch <= '9'; ++ch) {
                const GlyphMesh& g = lib->get(s, char32_t(ch), lod);
                lo = std::min(lo, g.mesh.boundsMin.y);
                hi = std::max(hi, g.mesh.boundsMax.y);
                EXPECT_GT(g.advance, 0.3f) << label(s, char32_t(ch), lod);
                EXPECT_GE(g.mesh.boundsMin.z, 0.0f);
            }
            // Rounding may shave a thin tail a little.
            EXPECT_NEAR(lo, 0.0f, 0.05f) << label(s, U'0', lod);
            EXPECT_NEAR(hi, 1.38f, 0.05f) << label(s, U'0', lod);
        }
}

TEST_F(GlyphLibraryTest, CharactersResolveAcrossStyles) {
    ASSERT_NE(lib, nullptr);
    // The lookup returns a reference, so equal addresses mean that both requests reach the very
    // same stored glyph, not merely one that looks alike.
    auto same = [&](NumeralStyle a, char32_t ca, NumeralStyle b, char32_t cb) {
        return &lib->get(a, ca, GlyphLod::Track) == &lib->get(b, cb, GlyphLod::Track);
    };
    EXPECT_TRUE(same(NumeralStyle::EasternArabic, U'7', NumeralStyle::EasternArabic, 0x0667));
    EXPECT_TRUE(same(NumeralStyle::Devanagari, U'3', NumeralStyle::Devanagari, 0x0969));
    EXPECT_TRUE(same(NumeralStyle::Devanagari, U'K', NumeralStyle::Latin, U'K'));
    EXPECT_TRUE(same(NumeralStyle::Latin, 0x2212, NumeralStyle::Latin, U'-'));
    EXPECT_FALSE(same(NumeralStyle::EasternArabic, U'7', NumeralStyle::Latin, U'7'));
    // An unknown character is no error: the lookup still returns a glyph, whose mesh is empty.
    EXPECT_FALSE(lib->has(NumeralStyle::Latin, U'x'));
    EXPECT_TRUE(lib->get(NumeralStyle::Latin, U'x', GlyphLod::Player).mesh.indices.empty());
}

TEST(GlyphLibraryLoad, MissingFontFolderFallsBackToTheSystemFonts) {
    auto lib = GlyphLibrary::load("/nonexistent/fonts");
    ASSERT_NE(lib, nullptr);
    // Since a missing glyph comes back as an empty mesh, a non-null library proves little; asking
    // for a real numeral shows that a font was found.
    EXPECT_FALSE(lib->get(NumeralStyle::EasternArabic, U'5', GlyphLod::Bullet).mesh.indices.empty());
}

}  // namespace
}  // namespace engine::render
