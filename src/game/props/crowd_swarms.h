#pragma once
// Two swarms that chase each other over the navigation mesh. Each SwarmAi clones its member
// template around itself and grows the members in; the Manager then pairs the two lists member by
// member, and each member's MoveAndDestroy steers its NavAgent toward its partner every frame.
//
// Data flow: SwarmAi fills its own `players` and the manager's `players` or `enemies`; the
// manager reads both lists once, 4 s after its first frame, and sets every member's `target`;
// MoveAndDestroy reads its target's position each frame and hands it to the agent.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tween/easing.h"

namespace game {

class Manager : public engine::Component {
public:
    static inline engine::Ref<Manager> instance;  ///< set at every creation: the last one wins

    std::vector<engine::Ref<engine::Object>> players;  ///< filled by the player swarm
    std::vector<engine::Ref<engine::Object>> enemies;  ///< filled by the other swarm

    /// Pairs players[i] with enemies[i] for every i the two lists share: each chases the other.
    void SetTarget();

protected:
    void onCreate() override { instance = this; }
    void onFirstFrame() override { invoke(METHOD(SetTarget), 4.0f); }
};

class SwarmAi : public engine::Component {
public:
    engine::Ref<engine::Object> player;  ///< member template (kept hidden; its clones are shown)
    int sizeToSpawn = 0;
    bool isPlayer = false;                             ///< members join the manager's players, else enemies
    std::vector<engine::Ref<engine::Object>> players;  ///< the members spawned
    glm::vec3 targetScale{2, 2, 2};
    float animationTime = 1.0f;  ///< seconds of the grow tween
    engine::tween::Ease easeType = engine::tween::Ease::OutElastic;

protected:
    void onFirstFrame() override { startRoutine(spawn()); }

private:
    engine::Routine spawn();
    void spawnMembers();
};

/// On a member: chases `target` over the mesh with the member's own agent.
class MoveAndDestroy : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    engine::Ref<engine::NavAgent> agent;

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace game
