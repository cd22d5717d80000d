// Queries: rays (with layers and triggers), overlaps, shape casts, screen rays, collider bounds
// and nearest points.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// The numbers the tests expect come from this layout. Wall is 1 thick around z 10, so its near
// face is at 9.5; the trigger Zone around z 5 begins at 4.5; Ball reaches from x 4 to 6, clear of
// any ray along z. The constructor ends with one physics step, so each query runs on a world that
// has stepped with these colliders.
struct Scene : PhysicsWorld {
    Collider *wall, *zone, *ball;
    Scene() {
        Object& w = object("Wall", {0, 0, 10});
        wall = &box(w, {4, 4, 1});
        Object& z = object("Zone", {0, 0, 5});
        z.setLayer(3);
        zone = &box(z, {4, 4, 1}, true);
        Object& b = object("Ball", {5, 0, 0});
        ball = &sphere(b, 1);
        steps(1);
    }
};

struct RayCase {
    const char* name;
    uint32_t layerMask;
    QueryTriggers triggers;
    const char* hit;  ///< name of the collider's object, or "" for none
    float distance;
};

class Rays : public ::testing::TestWithParam<RayCase> {};

TEST_P(Rays, HitTheNearestAcceptedCollider) {
    const RayCase& c = GetParam();
    Scene s;
    // The ray meets Zone first and Wall behind it, so a case reaches Wall only when its mask or
    // trigger mode drops Zone, which sits on layer 3.
    auto hit = s.physics.raycast({0, 0, 0}, {0, 0, 1}, 50, c.layerMask, c.triggers);
    if (!*c.hit) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    // The ray starts at z 0 and runs along +z, so the hit's z equals its distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rays,
    ::testing::Values(RayCase{"triggersHit", ~0u, QueryTriggers::Collide, "Zone", 4.5f},
                      RayCase{"triggersIgnored", ~0u, QueryTriggers::Ignore, "Wall", 9.5f},
                      RayCase{"layerMasked", ~(1u << 3), QueryTriggers::Collide, "Wall", 9.5f},
                      RayCase{"nothingInMask", 1u << 5, QueryTriggers::Collide, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Queries, OverlapsAndCasts) {
    Scene s;
    // The centres are 1.5 apart and the radii add up to 1.6, so they just touch; at 2.5 apart they
    // don't.
    EXPECT_EQ(s.physics.overlapSphere({5, 0, 1.5f}, 0.6f), std::vector<Collider*>{s.ball});
    EXPECT_TRUE(s.physics.overlapSphere({5, 0, 2.5f}, 0.6f).empty());
    // The second argument holds half sizes: 7.5 ± 2.6 spans z 4.9 to 10.1 and cuts into both
    // boxes. The comparison also fixes the order of the results, Wall before Zone.
    EXPECT_EQ(s.physics.overlapBox({0, 0, 7.5f}, {1, 1, 2.6f}), (std::vector<Collider*>{s.wall, s.zone}));
    EXPECT_EQ(s.physics.overlapBox({0, 0, 7.5f}, {1, 1, 2.6f}, {1, 0, 0, 0}, ~0u, QueryTriggers::Ignore),
              std::vector<Collider*>{s.wall});
    auto cast = s.physics.sphereCast({5, 0, -5}, 0.5f, {0, 0, 1}, 20);
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->collider, s.ball);
    // The cast sphere touches when its centre is 0.5 + 1 short of Ball's, at z -1.5, which is 3.5
    // from the start at -5.
    EXPECT_NEAR(cast->distance, 3.5f, 0.02f);
    auto boxHit = s.physics.boxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 0}, {0, 0, 1}, 20, ~0u,
                                    QueryTriggers::Ignore);
    ASSERT_TRUE(boxHit);
    EXPECT_EQ(boxHit->collider, s.wall);
    // The box's front face leads its centre by 0.5, so the centre travels 9.5 - 0.5.
    EXPECT_NEAR(boxHit->distance, 9.0f, 0.02f);
}

TEST(Queries, BoundsAndClosestPoint) {
    Scene s;
    Bounds b = s.wall->bounds();
    EXPECT_NEAR(b.min.x, -2, 1e-4f);
    EXPECT_NEAR(b.max.z, 10.5f, 1e-4f);
    glm::vec3 outside = s.ball->closestPoint({5, 0, 3});
    EXPECT_NEAR(outside.z, 1, 1e-4f);
    glm::vec3 inside{5.2f, 0.1f, 0};
    // A point inside the collider comes back unchanged, hence the exact comparison.
    EXPECT_EQ(s.ball->closestPoint(inside), inside);
    EXPECT_NEAR(s.wall->closestPoint({3, 0, 0}).x, 2, 1e-4f);
}

TEST(Queries, ScreenRaysFromMatrixAndPoseAgree) {
    glm::vec3 eye{0, 5, -10};
    glm::quat rot = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -5, 10)), {0, 1, 0});
    glm::vec2 size{1080, 1920};
    glm::mat4 view = glm::lookAtLH(eye, glm::vec3(0), {0, 1, 0});
    glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), size.x / size.y, 0.1f, 100.0f);
    for (glm::vec2 p : {glm::vec2(540, 960), glm::vec2(0, 0), glm::vec2(1080, 1500)}) {
        Ray a = Physics::screenRay(proj * view, p, size);
        Ray b = Physics::screenRay(eye, rot, 60, p, size);
        // A dot product near 1 means the same direction only for unit vectors, so this checks
        // their length too. The rays' origins are not compared.
        EXPECT_NEAR(glm::dot(a.direction, b.direction), 1, 1e-4f);
    }
    Ray centre = Physics::screenRay(eye, rot, 60, {540, 960}, size);
    EXPECT_NEAR(glm::length(glm::cross(centre.direction, glm::normalize(-eye))), 0, 1e-4f);
    Ray top = Physics::screenRay(eye, rot, 60, {540, 0}, size);
    EXPECT_GT(top.direction.y, centre.direction.y);  // screen y grows downward
}

}  // namespace
}  // namespace engine::test
