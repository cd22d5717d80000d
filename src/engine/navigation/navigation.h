#pragma once
// The navigation of a world: a service that owns the scene's baked mesh and the crowd of agents
// that walks on it. The bake gathers the walkable colliders on the main thread and builds the mesh
// on a worker; the crowd starts when it is ready. Each frame (Phase::Animate, after routines), the
// crowd takes the agents' new destinations, steps by the frame's scaled time and moves the agents'
// objects. A scene load drops the mesh and the crowd; the next scene bakes its own.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class NavAgent;
struct CrowdState;

class Navigation : public Service {
public:
    /// The navigation of `world`; installs it (service and hooks) on first use.
    static Navigation& of(World& world);
    explicit Navigation(World& world);
    ~Navigation() override;

    /// Gathers the walkable geometry now and bakes it on a worker; a later bake replaces it.
    void bake(const NavMeshSettings& settings = {}, uint32_t layerMask = ~0u);
    /// Uses a mesh baked elsewhere, at once.
    void setMesh(std::shared_ptr<const NavMesh> mesh);
    /// Blocks until a bake that is under way has ended (tests, tools).
    void waitForBake();
    bool baking() const { return pending_.valid(); }
    const NavMesh* mesh() const { return mesh_.get(); }
    /// Why the last bake made no mesh; empty after a good one.
    const std::string& bakeError() const { return error_; }

    /// A destination that moved less than this since it was last sent is not sent again: a chase
    /// that sets the goal every frame then replans only when the quarry has really moved.
    static constexpr float kResendDistance = 0.1f;  ///< units

    int maxAgents = 512;  ///< agents the crowd holds at once; read when the crowd starts

    // --- Used by NavAgent ---
    void join(NavAgent& agent);
    void leave(NavAgent& agent);
    void sendDestination(NavAgent& agent);
    float remainingDistance(const NavAgent& agent) const;

private:
    void update();
    void collectBake();
    void startCrowd();
    void addToCrowd(NavAgent& agent);
    void reset();

    World* world_;
    std::shared_ptr<const NavMesh> mesh_;
    std::future<NavMeshBake> pending_;
    std::string error_;
    std::unique_ptr<CrowdState> crowd_;
    std::vector<NavAgent*> waiting_;  ///< enabled before the crowd started
    std::vector<int> hooks_;
    ListenerId unloadListener_ = 0;
};

/// Placed in a scene whose agents walk: bakes the walkable colliders at its first frame, when the
/// whole scene stands, on a worker (the agents join once the mesh is ready).
class NavMeshSurface : public Component {
public:
    NavMeshSettings settings;
    uint32_t layerMask = ~0u;  ///< layers whose colliders are walked on or around

protected:
    void onFirstFrame() override { Navigation::of(world()).bake(settings, layerMask); }
};

}  // namespace engine
