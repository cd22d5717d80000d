// Shapes made by code: primitives must be closed and wound outward; breaking makes the pieces asked.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_break.h"
#include "engine/render/mesh_checks.h"
#include "engine/render/primitives.h"

namespace engine::render {
namespace {

using testing::closedAndOutward;

TEST(Primitives, AreClosedAndWoundOutward) {
    struct Case {
        const char* name;
        MeshData mesh;
        float volume;  // expected, world units cubed; 0 = unchecked
    };
    const float pi = 3.14159265f;
    // The capsule's 3 is its full length: two caps of radius 0.5 leave a cylinder of length 2, and
    // the caps together make one sphere. The plane is a thin box, 4 x 6 x 0.1 = 2.4.
    Case cases[] = {
        {"cube", primitives::cube({2, 3, 4}), 24.0f},
        {"sphere", primitives::sphere(1.0f, 24, 12), 4.0f / 3.0f * pi},
        {"cylinder", primitives::cylinder(1.0f, 2.0f, 32), 2.0f * pi},
        {"capsule", primitives::capsule(0.5f, 3.0f, 24, 12), pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f},
        {"plane", primitives::plane({4, 6}, 0.1f), 2.4f},
        {"cone", primitives::cone(1.0f, 2.0f, 64), 2.0f * pi / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.normals.size(), c.mesh.positions.size());
        EXPECT_TRUE(closedAndOutward(c.mesh));
        if (c.volume > 0.0f) {
            // The closedness check gives its volume only as message text, so it is summed again
            // here, negated for the left-handed winding.
            double v = 0.0;
            for (size_t t = 0; t + 2 < c.mesh.indices.size(); t += 3)
                v -= glm::dot(c.mesh.positions[c.mesh.indices[t]],
                              glm::cross(c.mesh.positions[c.mesh.indices[t + 1]],
                                         c.mesh.positions[c.mesh.indices[t + 2]])) /
                     6.0;
            EXPECT_NEAR(v, c.volume, c.volume * 0.06);  // faceted shapes fall a little short
        }
    }
}

TEST(Primitives, MirroredAppendKeepsTheWindingOutward) {
    MeshData m;
    // A scale of -1 on one axis has a negative determinant and turns every triangle inside out, so
    // the append has to reverse the index order to keep the faces outward.
    primitives::append(m, primitives::cube(), glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(closedAndOutward(m));
}

TEST(MeshBreaking, MakesExactlyTheFragmentCountAsked) {
    MeshData cube = primitives::cube();  // 12 triangles: 40 pieces forces a finer split
    glm::mat4 world = glm::translate(glm::mat4(1.0f), {0, -7, 20});
    // The counts lie on both sides of the cube's 12 triangles: at 12 each piece is one triangle,
    // beyond that triangles must be divided.
    for (int count : {1, 2, 7, 12, 40, 200}) {
        SCOPED_TRACE(count);
        BreakSettings s;
        s.fragments = count;
        MeshBreak pieces(cube, world, {0, -7, 19}, s);
        ASSERT_EQ(pieces.fragments().size(), size_t(count));
        size_t triangles = 0;
        for (const Fragment& f : pieces.fragments()) {
            EXPECT_FALSE(f.mesh.indices.empty());
            triangles += f.mesh.indices.size() / 3;
        }
        // Above 12 the split itself adds triangles, so the total is only known up to here.
        if (count <= 12) {
            EXPECT_EQ(triangles, 12u);  // no triangle lost or doubled
        }
    }
}

TEST(MeshBreaking, PiecesFlyFallAndEnd) {
    BreakSettings s;
    s.fragments = 6;
    s.lifetime = 1.0f;
    MeshBreak pieces(primitives::sphere(), glm::mat4(1.0f), {0, 0, -1}, s);
    // Copied by value, because update moves the pieces in place.
    float startY = pieces.fragments()[0].position.y;
    // 30 steps of 0.02 s make 0.6 s, inside the lifetime of 1 s; the next 30 reach 1.2 s, past it.
    // The pieces stay in the list after the end, which the last check needs.
    for (int i = 0; i < 30; ++i) pieces.update(0.02f);
    EXPECT_FALSE(pieces.done());
    for (int i = 0; i < 30; ++i) pieces.update(0.02f);
    EXPECT_TRUE(pieces.done());
    EXPECT_LT(pieces.fragments()[0].position.y, startY);  // gravity won after 1.2 s
}

// Zero pieces asked and a mesh without triangles are separate ways to have nothing; both must give
// an empty list, even when four pieces are wanted.
TEST(MeshBreaking, NothingToBreakGivesNoPieces) {
    BreakSettings s;
    s.fragments = 0;
    EXPECT_TRUE(MeshBreak(primitives::cube(), glm::mat4(1.0f), {}, s).fragments().empty());
    s.fragments = 4;
    EXPECT_TRUE(MeshBreak(MeshData{}, glm::mat4(1.0f), {}, s).fragments().empty());
}

}  // namespace
}  // namespace engine::render
