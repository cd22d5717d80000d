/*
 * Spawns two swarms and makes their members chase each other. Each SwarmAi waits 3 s, clones its
 * members and adds them to a list on the Manager, which pairs the lists 4 s after its own first
 * frame. Swarms must therefore have spawned by then, as the pairing is not repeated.
 */
#include "game/props/crowd_swarms.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace game {

void Manager::SetTarget() {
    // A swarm that spawned fewer members than the other leaves the surplus unpaired.
    if (players.size() != enemies.size())
        engine::log::warn("swarms: {} players and {} enemies; pairing {}", players.size(), enemies.size(),
                          std::min(players.size(), enemies.size()));
    size_t pairs = std::min(players.size(), enemies.size());
    for (size_t i = 0; i < pairs; ++i) {
        engine::Object* p = players[i].get();
        engine::Object* e = enemies[i].get();
        // A pair with a missing half is skipped whole, so the remaining member keeps the target it
        // had.
        if (!p || !e) continue;
        if (auto* chaser = p->getComponent<MoveAndDestroy>()) chaser->target = e;
        if (auto* chaser = e->getComponent<MoveAndDestroy>()) chaser->target = p;
        engine::log::debug("SetTargetHere");
    }
}

engine::Routine SwarmAi::spawn() {
    co_await engine::seconds(3);
    spawnMembers();
    co_await engine::seconds(1);
    for (auto& member : players)
        if (member) engine::tween::motion(world()).scale(*member, targetScale, animationTime).ease(easeType);
}

void SwarmAi::spawnMembers() {
    FAIL_NULL(player);
    Manager* manager = Manager::instance.get();
    glm::vec3 centre = transform().position();
    for (int i = 0; i < sizeToSpawn; ++i) {
        glm::vec3 p = world().random().insideUnitSphere();
        // Only x and z of the random point are used, spreading members up to 8 units around the
        // swarm at a fixed height.
        glm::vec3 at{centre.x + 8 * p.x, 0.65f, centre.z + 8 * p.z};
        engine::Object& member = world().clone(*player, at, glm::quat(1, 0, 0, 0), &object());
        member.setActive(true);
        players.push_back(member);
        if (manager) (isPlayer ? manager->players : manager->enemies).push_back(member);
    }
    if (!manager && sizeToSpawn > 0)
        engine::log::warn("swarms: no Manager in the scene; the members stay unpaired");
}

void MoveAndDestroy::onFirstFrame() {
    agent = getComponent<engine::NavAgent>();
    // A provisional target until SetTarget assigns a partner; run after the pairing, this line
    // would overwrite it.
    if (engine::Object* parent = object().parent()) target = parent->child(0);
}

void MoveAndDestroy::onFrame() {
    if (target && agent) agent->setDestination(target->transform().position());
}

}  // namespace game
