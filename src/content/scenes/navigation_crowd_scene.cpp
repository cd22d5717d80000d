// The navigation crowd: two swarms of round walkers, blue and pink, spawn on a yard with a few
// walls, grow in, pair up member by member and chase each other over the baked navigation mesh,
// round the walls and through each other's ranks.

#include <fmt/format.h>

#include "content/art/art.h"
#include "content/art/palette.h"
#include "content/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"
#include "game/props/crowd_swarms.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;

Object& block(World& w, const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    Object& o = w.createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(size);
    auto& mr = o.addComponent<r::MeshRenderer>();
    mr.mesh = Art::get().cube;
    mr.material.color = color;
    mr.castShadow = true;
    o.addComponent<engine::BoxCollider>();
    return o;
}

/// A hidden member template under the swarm: a ball with an agent that chases.
Object& memberTemplate(World& w, Object& swarm, glm::vec4 color) {
    Object& member = w.createObject("Member", &swarm);
    member.transform().setLocalScale(glm::vec3(0.1f));
    auto& mr = member.addComponent<r::MeshRenderer>();
    mr.mesh = Art::get().sphere;
    mr.material.color = color;
    mr.castShadow = true;
    mr.outline = true;
    auto& agent = member.addComponent<engine::NavAgent>();
    agent.speed = 3.5f;
    agent.radius = 0.55f;
    agent.height = 1.3f;
    agent.baseOffset = 0.55f;
    member.addComponent<game::MoveAndDestroy>();
    member.setActive(false);
    return member;
}

}  // namespace

void buildNavigationCrowd(World& w, int perSwarm) {
    block(w, "Yard", {0, -0.5f, 0}, {48, 1, 48}, palette::Frost);
    // Walls between the two camps: the chase goes round them.
    block(w, "Wall", {-9, 1, 0}, {14, 2, 1}, palette::Gold.bottom);
    block(w, "Wall", {10, 1, 0}, {10, 2, 1}, palette::Gold.bottom);
    block(w, "Pillar", {0, 1, 7}, {2, 2, 2}, palette::Purple.bottom);
    block(w, "Pillar", {0, 1, -7}, {2, 2, 2}, palette::Purple.bottom);

    auto& surface = w.createObject("Navigation").addComponent<engine::NavMeshSurface>();
    surface.settings.agentRadius = 0.5f;
    surface.settings.agentHeight = 1.3f;
    w.createObject("Manager").addComponent<game::Manager>();

    const glm::vec4 colors[2] = {palette::Blue.bottom, palette::Pink.bottom};
    for (int s = 0; s < 2; ++s) {
        Object& swarm = w.createObject(s == 0 ? "Players" : "Enemies");
        swarm.transform().setPosition({0, 0, s == 0 ? -15.0f : 15.0f});
        auto& ai = swarm.addComponent<game::SwarmAi>();
        ai.player = memberTemplate(w, swarm, colors[s]);
        ai.sizeToSpawn = perSwarm;
        ai.isPlayer = s == 0;
        ai.targetScale = glm::vec3(1.1f);
    }

    fixedCamera(w, {0, 40, -27}, {55, 0, 0}, 60);
}

void registerNavigationCrowdScene(World& world) {
    world.registerScene("Navigation Crowd", [](World& w) { buildNavigationCrowd(w, 60); });
}

}  // namespace content
