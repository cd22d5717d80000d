/*
 * Keeps a Detour crowd in step with the engine's agents. Agents are held in waiting_ while no
 * crowd runs and in crowd slots once one does; slot_.index names the slot, and -1 means none. The
 * update hook polls the running bake, and a finished mesh goes through setMesh to startCrowd,
 * which seats the waiting agents. After that each update sends goals, steps Detour and copies
 * positions back to the transforms. The crowd keeps a raw pointer into the mesh, so it must be
 * freed before the mesh is let go.
 */
#include "engine/navigation/navigation.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_data.h"

namespace engine {

/// The Detour crowd of the current mesh, and which agent stands at each of its slots.
struct CrowdState {
    dtCrowd* crowd = nullptr;
    std::vector<NavAgent*> agents;  ///< by crowd index; null where free
    ~CrowdState() { dtFreeCrowd(crowd); }
};

namespace {
const float kReach[3] = {2, 4, 2};  ///< units searched around a point for the mesh
}  // namespace

dtCrowdAgentParams crowdParams(const NavAgent& agent) {
    // Zeroed first, so queryFilterType is 0 and the agent uses filter 0, the one startCrowd sets
    // up.
    dtCrowdAgentParams p{};
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
    // ahead for path shortcuts.
    p.collisionQueryRange = agent.radius * 12;
    p.pathOptimizationRange = agent.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    return p;
}

Navigation& Navigation::of(World& world) {
    if (Navigation* n = world.service<Navigation>()) return *n;
    return world.addService(std::make_unique<Navigation>(world));
}

Navigation::Navigation(World& world) : world_(&world) {
    hooks_.push_back(world.addHook(Phase::Animate, [this] { update(); }));
    unloadListener_ = world.onSceneUnloading.subscribe([this] { reset(); });
}

// The hook and the listener both capture this, so neither may outlive the object.
Navigation::~Navigation() {
    for (int id : hooks_) world_->removeHook(id);
    world_->onSceneUnloading.unsubscribe(unloadListener_);
}

void Navigation::reset() {
    // With the index at -1, a later leave or sendDestination returns early instead of using a slot
    // number from a freed crowd.
    if (crowd_)
        for (NavAgent* a : crowd_->agents)
            if (a) a->slot_.index = -1;
    crowd_.reset();
    mesh_.reset();
    pending_ = {};
    waiting_.clear();
}

void Navigation::bake(const NavMeshSettings& settings, uint32_t layerMask) {
    auto geometry = std::make_shared<NavGeometry>(gatherWalkableGeometry(*world_, layerMask));
    // The worker shares ownership of the geometry, so nothing it reads depends on this object.
    // Assigning pending_ lets go of an earlier bake, whose result is then never collected.
    pending_ = Workers::shared().run([geometry, settings] { return bakeNavMesh(*geometry, settings); });
}

void Navigation::waitForBake() {
    if (pending_.valid()) pending_.wait();
    collectBake();
}

void Navigation::collectBake() {
    // A zero wait only polls, so a frame is never held up by the bake.
    if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() leaves the future invalid, so each result is taken once and baking() turns false. A
    // failed bake keeps the current mesh and crowd.
    NavMeshBake result = pending_.get();
    error_ = result.error;
    if (!result.mesh) {
        log::error("navigation: {}", error_);
        return;
    }
    setMesh(std::move(result.mesh));
}

void Navigation::setMesh(std::shared_ptr<const NavMesh> mesh) {
    // The agents of the old crowd wait to join the new one where they stand.
    if (crowd_)
        for (NavAgent* a : crowd_->agents)
            if (a) {
                a->slot_.index = -1;
                waiting_.push_back(a);
            }
    crowd_.reset();
    mesh_ = std::move(mesh);
    if (mesh_) startCrowd();
}

void Navigation::startCrowd() {
    crowd_ = std::make_unique<CrowdState>();
    crowd_->crowd = dtAllocCrowd();
    float maxRadius = mesh_->settings().agentRadius * 4;
    if (!crowd_->crowd || !crowd_->crowd->init(maxAgents, maxRadius, mesh_->data().mesh)) {
        log::error("navigation: the crowd could not be set up");
        // waiting_ is still untouched here, so its agents get another chance with the next mesh.
        crowd_.reset();
        return;
    }
    // Set before any agent joins, because addAgent already looks for the agent's polygon through
    // this filter.
    crowd_->crowd->getEditableFilter(0)->setIncludeFlags(kNavWalkable);
    crowd_->agents.assign(size_t(maxAgents), nullptr);
    std::vector<NavAgent*> waiting = std::move(waiting_);
    waiting_.clear();
    for (NavAgent* a : waiting) addToCrowd(*a);
}

void Navigation::join(NavAgent& agent) {
    agent.slot_.navigation = this;
    if (crowd_)
        addToCrowd(agent);
    else if (std::find(waiting_.begin(), waiting_.end(), &agent) == waiting_.end())
        waiting_.push_back(&agent);
}

void Navigation::addToCrowd(NavAgent& agent) {
    // The crowd works with points on the floor, so baseOffset comes off here and update puts it
    // back.
    glm::vec3 at = agent.transform().position() - glm::vec3(0, agent.baseOffset, 0);
    dtCrowdAgentParams p = crowdParams(agent);
    int index = crowd_->crowd->addAgent(&at.x, &p);
    FAIL_IF(index < 0, "navigation: the agent is off the mesh or the crowd is full");
    agent.slot_.index = index;
    crowd_->agents[size_t(index)] = &agent;
    // A new slot has no target, so a goal sent to an earlier crowd must be sent again.
    agent.destinationSent_ = false;
    sendDestination(agent);
}

void Navigation::leave(NavAgent& agent) {
    // The agent may still be waiting or already hold a slot; both cases are handled.
    std::erase(waiting_, &agent);
    if (!crowd_ || agent.slot_.index < 0) return;
    crowd_->crowd->removeAgent(agent.slot_.index);
    crowd_->agents[size_t(agent.slot_.index)] = nullptr;
    agent.slot_.index = -1;
}

void Navigation::sendDestination(NavAgent& agent) {
    if (!crowd_ || agent.slot_.index < 0 || !agent.destination_) return;
    const dtCrowdAgent* a = crowd_->crowd->getAgent(agent.slot_.index);
    glm::vec3 goal = *agent.destination_;
    // The goal is compared with the last one sent, not with last frame's, so slow drift adds up:
    // at 0.04 units a frame, 0.04 and 0.08 are skipped and 0.12 is sent. A failed target is
    // retried even if the goal stands still.
    if (agent.destinationSent_ && a->targetState != DT_CROWDAGENT_TARGET_FAILED &&
        glm::distance(goal, agent.sentGoal_) < kResendDistance)
        return;
    dtPolyRef ref = 0;
    glm::vec3 nearest{0};
    crowd_->crowd->getNavMeshQuery()->findNearestPoly(&goal.x, kReach, crowd_->crowd->getFilter(0), &ref,
                                                      &nearest.x);
    // Nothing is recorded when no polygon is near, so the next update tries again.
    if (!ref) return;
    crowd_->crowd->requestMoveTarget(agent.slot_.index, ref, &nearest.x);
    agent.destinationSent_ = true;
    // The goal as asked for is kept, not the snapped point; otherwise a goal well off the mesh
    // would look moved every frame.
    agent.sentGoal_ = goal;
}

// Zero also means no crowd, no destination or a failed path, so it does not prove arrival. From
// (0,0,0) with one corner at (3,0,0) and the target at (3,0,4), the result is 3 + 4 = 7.
float Navigation::remainingDistance(const NavAgent& agent) const {
    if (!crowd_ || agent.slot_.index < 0 || !agent.destination_) return 0;
    const dtCrowdAgent* a = crowd_->crowd->getAgent(agent.slot_.index);
    if (a->targetState == DT_CROWDAGENT_TARGET_NONE || a->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return 0;
    // Along the corners the agent steers by, then straight on to the goal.
    glm::vec3 from(a->npos[0], a->npos[1], a->npos[2]);
    float total = 0;
    for (int i = 0; i < a->ncorners; ++i) {
        glm::vec3 corner(a->cornerVerts[i * 3], a->cornerVerts[i * 3 + 1], a->cornerVerts[i * 3 + 2]);
        total += glm::distance(from, corner);
        from = corner;
    }
    return total + glm::distance(from, glm::vec3(a->targetPos[0], a->targetPos[1], a->targetPos[2]));
}

void Navigation::update() {
    collectBake();
    if (!crowd_) return;
    float dt = world_->time().deltaTime();
    for (NavAgent* a : crowd_->agents)
        if (a) sendDestination(*a);
    // Goals are sent even while time stands still; only movement stops.
    if (dt <= 0) return;
    crowd_->crowd->update(dt, nullptr);
    for (NavAgent* agent : crowd_->agents) {
        if (!agent) continue;
        const dtCrowdAgent* a = crowd_->crowd->getAgent(agent->slot_.index);
        Transform& t = agent->transform();
        t.setPosition(glm::vec3(a->npos[0], a->npos[1] + agent->baseOffset, a->npos[2]));
        glm::vec2 flat(a->vel[0], a->vel[2]);
        // The limit is on squared speed, so below 0.1 units a second the agent keeps its heading
        // rather than jittering. The angle is measured from +Z: a velocity along +X gives atan2(1,
        // 0), a yaw of 90 degrees.
        if (agent->updateRotation && glm::dot(flat, flat) > 0.01f)
            t.setRotation(glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0, 1, 0)));
    }
}

}  // namespace engine
