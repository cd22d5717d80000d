#pragma once
// Money hexagons at the end of a shooting track. A hexagon counts the bullets that hit it: its
// label counts down from `hexagonValue`, it shows its cracked look from half the hits on, and at
// 0 it breaks: the hexagon hides and the dollar inside (tstScrpt) jumps out and falls to the
// track, where the player's number collects it (layer 18). A hexagon of the infinite track
// (`IsInfinity`) pulses on every hit but never counts; the player's contact with it ends that
// track. Hits do not count while the player's shooting is paused or the run is in its final
// state, and a broken hexagon takes no further counted hits: bullets that reach it are only
// returned.
//
// HexaGoneData is a data holder of an older hexagon; no rule but its label uses it.
// Units: world units, seconds of game time, newtons.

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_label.h"

namespace game {

class MoneyHexagonListiner : public engine::Component {
public:
    engine::Ref<engine::Object> parent;          ///< where the dollar goes when the hexagon breaks
    engine::Ref<engine::Object> hexagon;         ///< the whole hexagon: pulsed on hits, hidden at the break
    engine::Ref<engine::Object> breakedHexagon;  ///< the cracked look
    engine::Ref<engine::ui::WorldLabel> numberText;
    int hexagonValue = 0;                                  ///< hits the hexagon takes
    engine::Ref<engine::Rigidbody> dollaryRb;              ///< the dollar inside; carries a tstScrpt
    engine::Ref<engine::render::ParticleSystem> particle;  ///< optional hit burst
    bool IsInfinity = false;                               ///< the infinite track's hexagon: hits never count
    int counter = 0;                                       ///< hits left
    engine::tween::Tween animTween;                        ///< the running grow half of the hit pulse

    void updateValue(int value);
    /// `hexagon` grows to 1.15 in 0.1 s and back to 1 (always 1, whatever the scene's scale).
    void playHitAnim();
    void stopHitTween() { animTween.kill(); }
    void getGunPower() {}

    bool broken() const { return broken_; }

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void onFirstFrame() override;

private:
    void countHit();
    void breakOpen();

    bool broken_ = false;
};

/// The dollar of a money hexagon. Enabled by the hexagon when it breaks: it jumps up at 5 to 9
/// units per second and is pushed down by 80 newtons on top of gravity until it lands on the
/// track ("Track").
class tstScrpt : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rigidbody;  ///< the dollar's body, found at creation
    bool IsCollided = false;                   ///< landed: no more push

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;
};

class HexaGoneData : public engine::Component {
public:
    std::int32_t Value = 0;
    engine::Ref<engine::ui::WorldLabel> ValueText;
    engine::Ref<engine::Object> Dollar, HexaGoneBox;
    engine::Ref<engine::BoxCollider> collider1, collider2;
    engine::Ref<engine::BoxCollider> collider3;  ///< its own, found at the first frame
    engine::Ref<engine::render::ParticleSystem> DollarParticle;
    engine::Ref<engine::animation::Animator> animator;  ///< its own, found at the first frame
    engine::Ref<HexaGoneData> box1, box2;
    bool IsDestroyed = false;

    /// `Value` on the label in the compact text form ("12.5K").
    void SettextValues();

protected:
    void onFirstFrame() override;
};

}  // namespace game
