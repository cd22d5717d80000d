#pragma once
// DestroyMesh marks an obstacle or a digit as breakable; ExplodeMesh hands its object's meshes to
// the scene's mesh-breaking effect (the render system), which throws fragments outward, and hides
// the object. The effect's radius, force and fragment count are the shared settings below:
// callers set them just before the call, as the run code does for each kind of break. The settings
// belong to the world (game/common/world_state.h): they last through scene reloads.

#include "engine/core/world.h"
#include "engine/render/mesh_break.h"

namespace game {

class DestroyMesh : public engine::Component {
public:
    /// The shared effect's settings (world units, seconds); read at each ExplodeMesh.
    static engine::render::BreakSettings& Effect();

    bool Istrigger = false;           ///< the player has broken through this obstacle
    bool IsCompleteObstacle = false;  ///< read by no rule
    bool IsLast = false;              ///< read by no rule

    /// Breaks every mesh on the object and its children and hides the object; on an object that
    /// is already hidden it does nothing.
    void ExplodeMesh();
};

/// Breaks `object` through its own DestroyMesh (added when content gave it none), with the
/// effect's current settings.
void breakObject(engine::Object& object);

}  // namespace game
