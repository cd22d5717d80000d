#pragma once
// Early trials of the crowd finale, kept for the scenes that place them: a figure that heads for
// the first enemy or man the scene search finds, a detector that takes an enemy out with itself,
// and a counted row of stick men. The crowd tags are the finale's: "PlayerNo" for the player's men,
// "EnemyNo" for enemies. World units, seconds of game time.

#include <string_view>

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/common/ui_types.h"

namespace game {

/// Each frame its body's velocity points at the first object tagged "EnemyNo", at `moveSpeed`.
class CharacterController3D : public engine::Component {
public:
    float moveSpeed = 5;  ///< world units per second
    engine::Ref<engine::Rigidbody> rb;

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// Each frame its body's velocity points at the first object tagged "PlayerNo"; a collision with
/// one destroys both.
class EnemyController3D : public engine::Component {
public:
    float moveSpeed = 5;  ///< world units per second
    engine::Ref<engine::Rigidbody> rb;

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// A trigger of an object tagged "EnemyNo" hides that object and this one.
class CollisionDetector : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

/// A row of stick men under this object, counted on a label.
class DummyStickman : public engine::Component {
public:
    engine::Ref<engine::Object> Player;
    int NumberofStickmans = 0;  ///< children minus one (the first child is not a stick man)
    engine::Ref<Label> CounterTxt;
    engine::Ref<engine::Object> StickMAn;  ///< the template of one figure
    float DistanceFactor = 1, radius = 1;  ///< not used

    /// `number` more figures at this object, then the count again.
    void MakeStickman(int number);
    /// Walks the children of Player; changes nothing.
    void FormatStickman();

protected:
    void onFirstFrame() override;

private:
    void count();
};

/// The body's velocity toward `target` at `speed` (zero when they are 0.00001 or less apart).
void headFor(engine::Rigidbody& body, const engine::Object& self, const engine::Object& target, float speed);

}  // namespace game
