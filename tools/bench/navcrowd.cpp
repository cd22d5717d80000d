// Benchmark "navcrowd": the navigation crowd scene headless, two swarms of 60 chasing each other
// over the baked mesh, timed per frame of the whole world; then the same crowd run straight on
// Detour with no engine (same mesh, agents, pairs, goals and steps), and the ratio of the two.

#include <DetourCrowd.h>

#include <cstdio>
#include <glm/glm.hpp>
#include <vector>

#include "bench.h"
#include "content/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/navigation.h"
#include "game/props/crowd_swarms.h"

namespace bench {
namespace {

constexpr int kPerSwarm = 60;
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 60 * 15;  ///< measured: 15 s of the chase, from the pairing on

/// One agent of the bare run: where it starts and whom it chases (an index into the same list).
struct BareAgent {
    glm::vec3 start;
    int partner;
    const engine::NavAgent* source;
};

/// The members in crowd order, each with the index of its partner, as the manager paired them.
std::vector<BareAgent> pairs(const game::Manager& m) {
    std::vector<BareAgent> agents;
    size_t n = std::min(m.players.size(), m.enemies.size());
    for (size_t i = 0; i < n; ++i) {
        agents.push_back({m.players[i]->transform().position(), int(2 * i + 1),
                          m.players[i]->getComponent<engine::NavAgent>()});
        agents.push_back({m.enemies[i]->transform().position(), int(2 * i),
                          m.enemies[i]->getComponent<engine::NavAgent>()});
    }
    return agents;
}

/// The crowd straight on Detour: the same settings the engine gives each agent, goals resent when
/// they moved, a step per frame. Returns main-thread CPU seconds for `frames` frames.
double runBare(const engine::NavMesh& mesh, const std::vector<BareAgent>& agents, int frames) {
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(512, mesh.settings().agentRadius * 4, mesh.data().mesh);
    crowd->getEditableFilter(0)->setIncludeFlags(engine::kNavWalkable);
    std::vector<int> index;
    std::vector<glm::vec3> sent(agents.size(), glm::vec3(1e9f));
    for (const BareAgent& a : agents) {
        dtCrowdAgentParams p = engine::crowdParams(*a.source);
        glm::vec3 at = a.start - glm::vec3(0, a.source->baseOffset, 0);
        index.push_back(crowd->addAgent(&at.x, &p));
    }
    const float reach[3] = {2, 4, 2};
    double start = threadSeconds();
    for (int f = 0; f < frames; ++f) {
        for (size_t i = 0; i < agents.size(); ++i) {
            const float* q = crowd->getAgent(index[size_t(agents[i].partner)])->npos;
            // The engine's agents chase their partner's object, which stands baseOffset above it.
            glm::vec3 goal(q[0], q[1] + agents[size_t(agents[i].partner)].source->baseOffset, q[2]);
            if (glm::distance(goal, sent[i]) < engine::Navigation::kResendDistance) continue;
            dtPolyRef ref = 0;
            glm::vec3 nearest{0};
            crowd->getNavMeshQuery()->findNearestPoly(&goal.x, reach, crowd->getFilter(0), &ref, &nearest.x);
            if (!ref) continue;
            crowd->requestMoveTarget(index[i], ref, &nearest.x);
            sent[i] = goal;
        }
        crowd->update(kFrame, nullptr);
    }
    double seconds = threadSeconds() - start;
    dtFreeCrowd(crowd);
    return seconds;
}

}  // namespace

void navcrowd() {
    engine::World world;
    world.registerScene("navcrowd", [](engine::World& w) { content::buildNavigationCrowd(w, kPerSwarm); });
    world.loadSceneNow("navcrowd");
    world.frame(kFrame);
    engine::Navigation& nav = engine::Navigation::of(world);
    nav.waitForBake();
    if (!nav.mesh()) {
        std::printf("navcrowd: not measured (the mesh did not bake: %s)\n", nav.bakeError().c_str());
        return;
    }
    // Up to the pairing, 4 s after the manager's first frame.
    for (int i = 0; i < int(4.05f * 60); ++i) world.frame(kFrame);
    game::Manager* manager = game::Manager::instance.get();
    std::vector<BareAgent> agents = manager ? pairs(*manager) : std::vector<BareAgent>{};
    double start = threadSeconds();
    for (int i = 0; i < kFrames; ++i) world.frame(kFrame);
    double engineSeconds = threadSeconds() - start;
    std::printf("navcrowd: %.1f us/frame (%zu agents)\n", engineSeconds / kFrames * 1e6, agents.size());
    double bare = runBare(*nav.mesh(), agents, kFrames);
    if (bare > 0) printRatio("navcrowd/Detour", engineSeconds / bare, 1.3);
}

}  // namespace bench
