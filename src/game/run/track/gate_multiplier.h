#pragma once
// GateMultiplier: the multiply gate of the shooting run, and, with `IsBullet` set, the
// bullet-count gate. Bullets that hit a multiply gate raise its factor by 0.1 (32-bit float
// arithmetic, kept on purpose: a 2.0 gate hit once reads x2.10 and turns 100 into 209); the
// player's contact rule then multiplies the player's number by `Value` (applyTo) and hides the
// gate. A bullet-count gate sets the auto-shooter's volley size when the player passes it, and
// only pulses when shot.
//
// RangeRew: the fire-rate pickup; it absorbs every bullet that reaches it. What the player's
// number does when it takes the pickup belongs to the player's contact rules, which read
// `FireRate` and `IsFree` here.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_label.h"

namespace game {

class GateMultiplier : public engine::Component {
public:
    float Value = 1;  ///< the multiply factor; read by the player numbers of both run modes
    engine::Ref<engine::render::ParticleSystem> ShootParticle;  ///< also played by the bullet's rule
    engine::Ref<engine::ui::WorldLabel> Textvalue;              ///< "x" and the factor, two decimals
    bool IsBullet = false;                                      ///< a bullet-count gate
    int BulletSpawnValue = 1;                                   ///< the volley size it gives: 1, 3 or 5
    glm::vec3 currentScale{1.0f};                               ///< rest scale for the hit pulse
    engine::tween::Tween animTween;                             ///< the running grow half of the pulse

    /// Grows to currentScale x 1.15 in 0.1 s and back in 0.1 s, restarting a pulse under way.
    void playHitAnim();
    void stopHitTween() { animTween.kill(); }

    /// The player's number after the gate: Value x number in 32-bit floats, truncated toward
    /// zero and kept within the 32-bit range.
    std::int32_t applyTo(std::int32_t number) const;
    /// "x" and the factor with exactly two decimals: "x1.10".
    static std::string labelOf(float value);

    void onTriggerEnter(engine::Collider& other) override;

private:
    void passedByPlayer();
    void bulletCountHit(engine::Collider& bullet);
    void multiplyHit(engine::Collider& bullet);
};

/// The fire-rate pickup (tag "RangeGateRew").
class RangeRew : public engine::Component {
public:
    engine::Ref<engine::render::ParticleSystem> BlastParticle;  ///< burst when a bullet hits it
    float FireRate = 0;   ///< seconds between volleys a free pickup sets when the player takes it
    bool IsFree = false;  ///< when clear the player's rule offers a rewarded advert instead

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
