#pragma once
// WallsData: a valued brick wall at the end of a shooting track. Each bullet wears it down by its
// own number (the player's number when it was fired); a bullet worth at least what is left
// breaks it: the label hides, the bricks turn dynamic and scatter with a random push and spin,
// and the wall's trigger switches off. Bullets change nothing once the run is in its final state,
// and a broken wall never rebuilds.
//
// The bricks are the bodies of the wall and its children, found at the first frame and held
// kinematic until the break. Units: newton-seconds for the scatter impulses.

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/world_label.h"

namespace game {

class WallsData : public engine::Component {
public:
    std::int32_t Value = 0;                         ///< what is left of the wall
    engine::Ref<engine::ui::WorldLabel> ValueText;  ///< `Value` in the compact text form
    float maxForce = 15;                            ///< bound of each component of a brick's scatter impulse
    float torqueForce = 5;                          ///< bound of each component of a brick's spin impulse
    std::vector<engine::Ref<engine::Rigidbody>> brickRigidbodies;  ///< found at the first frame
    engine::Ref<engine::BoxCollider> collider;                     ///< its own trigger

    void SettextValues();
    void DisablePhysics() { setKinematic(true); }
    void EnablePhysics() { setKinematic(false); }
    /// Per brick in order: an impulse with x, y, z each drawn from [-maxForce, maxForce], then a
    /// torque impulse with each drawn from [-torqueForce, torqueForce].
    void ApplyRandomForce();

    bool broken() const { return broken_; }

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void onFirstFrame() override;

private:
    void setKinematic(bool kinematic);
    void breakWall();

    bool broken_ = false;
};

}  // namespace game
