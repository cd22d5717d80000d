/*
 * Ties an agent's place in the crowd to its enabled time and keeps its goal: setDestination stores
 * a point and passes it to Navigation, and the distance queries read through the slot.
 */
#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/navigation/navigation.h"

namespace engine {

void NavAgent::onEnable() { Navigation::of(world()).join(*this); }
void NavAgent::onDisable() {
    if (slot_.navigation) slot_.navigation->leave(*this);
}
void NavAgent::onDestroy() {
    if (slot_.navigation) slot_.navigation->leave(*this);
}

bool NavAgent::setDestination(glm::vec3 point) {
    Navigation& nav = Navigation::of(world());
    // A chase sets its goal every frame; a goal that has hardly moved was on the mesh before.
    bool nearLast = destination_ && glm::distance(*destination_, point) < Navigation::kResendDistance;
    if (!nearLast && nav.mesh() && !nav.mesh()->nearestPoint(point)) return false;
    destination_ = point;
    nav.sendDestination(*this);
    return true;
}

float NavAgent::remainingDistance() const {
    return slot_.navigation ? slot_.navigation->remainingDistance(*this) : 0.0f;
}

bool NavAgent::arrived() const {
    // isOnNavMesh comes first because remainingDistance gives 0 without a navigation, which would
    // count as arrived. The default stoppingDistance of 0 is raised to 0.1.
    return destination_ && isOnNavMesh() && remainingDistance() <= std::max(stoppingDistance, 0.1f);
}

}  // namespace engine
