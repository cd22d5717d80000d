#pragma once
// The physics of a world: a service that owns one Bullet world per scene, steps it inside each
// 0.02 s physics step, reports contacts to components, answers queries, and tells drawing where
// moving bodies stand between steps.
//
// Each physics step (Phase::PhysicsSimulate, after the components' onPhysicsStep):
//   1. colliders' fields, layers and transforms are read: a resize rebuilds the shape (no new
//      "enter"); a moved static gets a new broadphase box; a kinematic body that was written to,
//      and every movePosition, is swept with its shape shrunk by 0.03 and stopped at the first
//      static or kinematic solid that faces the move (the transform is corrected to the stop);
//   2. Bullet steps once, stepSimulation(0.02, 0);
//   3. a dynamic body that moved more than half its own size is swept from its old to its new pose
//      so it cannot jump over a thin trigger; dynamic poses are copied to their transforms;
//   4. contacts: a pair of colliders touches when a point of its manifold lies within 0.02 units
//      (ghost overlap lists and empty manifolds are not trusted), or when a sweep crossed it. The
//      touching pairs are diffed against the last step into enter, stay and exit, sorted (exits,
//      enters, stays; each by the colliders' creation order) and delivered to every component of
//      both objects, disabled ones too: onTrigger* when either collider is a trigger (triggers
//      touch triggers), onCollision* otherwise. Each event goes to a snapshot taken before its
//      first handler runs, so both sides hear it even when the first handler hid or destroyed
//      the other side.
//
// Leaving the world: a collider leaves when it is disabled, its object is hidden, or it is
// destroyed. Each of its contacts then ends with an exit to both sides. Exits of a collider that
// is only hidden or disabled are delivered after the next step (before that step's own
// changes; at once after the current event if contacts are being delivered); those of a collider
// being destroyed are delivered at once, while both sides still exist. Coming back raises a
// new "enter" at the next step if the shapes still touch.
//
// Each new scene gets a fresh Bullet world, so a run repeats bit for bit in one binary; objects
// kept across loads move into it with their contacts forgotten.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace physics {
struct Body;
struct Record;
}  // namespace physics

enum class QueryTriggers : uint8_t { Ignore, Collide };

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  ///< unit
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< null when the collider is static
    glm::vec3 point{0};              ///< world
    glm::vec3 normal{0};             ///< world, unit, out of the surface that was hit
    float distance = 0;              ///< units from the origin (for sweeps: how far the shape travelled)
};

/// A coloured segment for the debug overlay; world units, colour rgb 0..1.
struct DebugLine {
    glm::vec3 from{0}, to{0}, color{1};
};

struct PhysicsStats {
    uint64_t steps = 0;
    uint64_t enters = 0, stays = 0, exits = 0;  ///< contact events delivered (pairs, not handlers)
    double bulletSeconds = 0;                   ///< seconds spent inside stepSimulation (monotonic clock)
};

class Physics : public Service {
public:
    /// The physics of `world`; installs it (service and hooks) on first use.
    static Physics& of(World& world);
    explicit Physics(World& world);
    ~Physics() override;

    // --- Settings ---
    /// Whether layers a and b (0..31) meet; symmetric. All pairs meet by default.
    void setLayerCollision(int a, int b, bool collide);
    bool layerCollision(int a, int b) const;
    void setGravity(glm::vec3 gravity);  ///< world units/s²; default (0, -9.81, 0)
    glm::vec3 gravity() const { return gravity_; }

    // --- Queries (layerMask: bit per layer) ---
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e6f,
                                      uint32_t layerMask = ~0u,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e6f, uint32_t layerMask = ~0u,
                                      QueryTriggers triggers = QueryTriggers::Collide) {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, uint32_t layerMask = ~0u,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> overlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                      glm::quat rotation = {1, 0, 0, 0}, uint32_t layerMask = ~0u,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance, uint32_t layerMask = ~0u,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> boxCast(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                      glm::vec3 direction, float maxDistance, uint32_t layerMask = ~0u,
                                      QueryTriggers triggers = QueryTriggers::Collide);

    /// The ray through a screen point. `screen` in any units with y down (top-left origin), the
    /// same as `screenSize`; `viewProjection` maps world to clip space (OpenGL depth -1..1).
    static Ray screenRay(const glm::mat4& viewProjection, glm::vec2 screen, glm::vec2 screenSize);
    /// The same from a camera pose (world), a vertical field of view in degrees, looking along +z.
    static Ray screenRay(glm::vec3 cameraPosition, glm::quat cameraRotation, float fovDegrees,
                         glm::vec2 screen, glm::vec2 screenSize);

    // --- Debug drawing ---
    bool showColliders = false;  ///< debug lines of every collider's outline
    bool showContacts = false;   ///< debug lines of the last step's contact points, along the normals
    /// Filled each frame before drawing while either is on; empty otherwise.
    const std::vector<DebugLine>& debugLines() const { return debugLines_; }

    const PhysicsStats& stats() const { return stats_; }

    // --- Used by colliders and bodies ---
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void destroyCollider(Collider& collider);
    void rigidbodyChanged(Rigidbody& body);
    /// The Bullet body that carries `body`'s motion, after applying its fields; null if none.
    physics::Body* bodyOf(Rigidbody& body);
    physics::Body* bodyOf(const Collider& collider) const;
    /// As bodyOf, without applying the body's fields first (reads only).
    physics::Body* rawBodyOf(const Rigidbody& body) const;
    Rigidbody* rigidbodyOf(const Collider& collider) const;

    struct State;  ///< Bullet side, in physics.cpp

private:
    void simulate();
    void syncIn(struct physics::Record& r);
    bool syncFields(struct physics::Record& r, bool moved);
    void moveBody(struct physics::Record& r, Rigidbody& rb, bool toTransform);
    void syncOut(struct physics::Record& r);
    void gather();
    void deliver();
    void drawPoses();

    World* world_;
    std::unique_ptr<State> state_;
    glm::vec3 gravity_{0, -9.81f, 0};
    std::vector<DebugLine> debugLines_;
    PhysicsStats stats_;
    std::vector<int> hooks_;
    ListenerId unloadListener_ = 0, loadListener_ = 0;
};

}  // namespace engine
