// Scenery made by code must be solid: a rock with a hole or turned inside out shows the sky
// through it, and its outline (drawn from the hull) breaks.
#include "content/art/scenery.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_checks.h"

namespace content {
namespace {

using engine::render::testing::closedAndOutward;

TEST(Scenery, RocksAreClosedAndWoundOutward) {
    struct Case {
        uint32_t seed;
        float size;  // world units across
    };
    const Case cases[] = {{3, 1.0f}, {8, 2.5f}, {22, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        engine::render::MeshData rock = scenery::rock(c.seed, c.size);
        EXPECT_EQ(rock.normals.size(), rock.positions.size());
        EXPECT_TRUE(closedAndOutward(rock));
    }
}

}  // namespace
}  // namespace content
