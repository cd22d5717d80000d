#pragma once
// ObstacleController: a hazard of the shooting track that costs the player hearts. When the
// player ("Player") runs into it, it takes one heart through the player's PlayerHealth, or all of
// them when the hazard carries a negative numbered block; it plays its kind's sound and its hit
// particles, then stays harmless for `disableTime` seconds of game time (its collider off).
//
// SpikesSet: the data of a spike row that the player's contact rules read (the push-back distance).
// The movers that animate hazards on their own are in hazard_movers.h.

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"

namespace game {

class ObstacleController : public engine::Component {
public:
    std::string objTag;  ///< picks the sound: "hammer", "spike" or "punch"; others are silent
    engine::Ref<engine::render::ParticleSystem> hitParticles;  ///< optional, played at the hazard
    float disableTime = 1;                                     ///< seconds of game time harmless
    engine::Ref<engine::Collider> col;                         ///< its own collider, found at the first frame

    /// Harmless: its collider is off after a hit.
    bool harmless() const { return col && !col->enabled(); }

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void onFirstFrame() override { col = getComponent<engine::Collider>(); }

private:
    void playKindSound() const;
    engine::Routine stayHarmless();
};

class SpikesSet : public engine::Component {
public:
    std::vector<engine::Ref<engine::render::MeshRenderer>> mesh;
    int value = 0;  ///< world units the player is pushed back when it hits the row

    /// Every renderer takes the player number's WhiteMaterial.
    void ChangeMaterial();
};

}  // namespace game
