#pragma once
// A navigation agent: an object that walks over the scene's navigation mesh toward a destination,
// steering around walls and around the other agents of the crowd.
//
// Data flow: content and components set the plain fields and the destination; the scene's
// Navigation (navigation.h) moves the agent in the crowd once per frame, after the components'
// frame and the routines, and then writes the object's position (and turn) from the crowd. An
// agent that is enabled before the mesh is baked waits where it stands and joins once it is.

#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/scene/component.h"

namespace engine {

class Navigation;

/// Where an agent stands in the crowd; a copy (a clone) starts outside it.
struct NavSlot {
    int index = -1;
    Navigation* navigation = nullptr;
    NavSlot() = default;
    NavSlot(const NavSlot&) {}
    NavSlot& operator=(const NavSlot&) { return *this; }
};

class NavAgent : public Component {
public:
    float speed = 3.5f;          ///< units/s at most
    float acceleration = 8.0f;   ///< units/s²
    float radius = 0.5f;         ///< units kept from other agents
    float height = 2.0f;         ///< units
    float baseOffset = 0.0f;     ///< units the object's origin stands above the mesh
    float stoppingDistance = 0;  ///< units from the destination at which it counts as arrived
    bool updateRotation = true;  ///< turns the object to face where it walks

    /// Walks toward the mesh point nearest `point`; false (and the old goal kept) when `point` is
    /// not near the mesh. Before the mesh is ready the goal is kept and sent once the agent joins.
    bool setDestination(glm::vec3 point);
    std::optional<glm::vec3> destination() const { return destination_; }
    /// Units still to walk along the path; 0 without a destination.
    float remainingDistance() const;
    /// A destination is set and the agent stands within stoppingDistance of it (0.1 at least).
    bool arrived() const;
    /// In the crowd, on the mesh.
    bool isOnNavMesh() const { return slot_.index >= 0; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Navigation;
    NavSlot slot_;
    std::optional<glm::vec3> destination_;
    bool destinationSent_ = false;
    glm::vec3 sentGoal_{0};  ///< the destination as last sent to the crowd
};

}  // namespace engine
