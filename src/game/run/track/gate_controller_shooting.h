#pragma once
// GateControllerShooting: the skill gate of the shooting run. It shows an amount; every bullet
// that hits it adds 1 to the amount (a red, negative gate can be shot green), and when the player
// passes it hands its kind and amount to the auto-shooter through EventManager::OnGetSkill(), which
// turns them into a new fire rate or range. The gate stays in place and may be passed again.
// Contacts are told by layer (target_hits.h): the player's number on 11, a bullet on 8.

#include <optional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/ui/world_label.h"

namespace game {

class GateControllerShooting : public engine::Component {
public:
    enum class SkillTypes { FireRate = 0, Range = 1 };

    SkillTypes _skillType = SkillTypes::FireRate;
    float _skillAmount = 1;  ///< what the gate gives; normalised at creation (below)
    engine::Ref<engine::ui::WorldLabel> _gateText;
    static constexpr int _playerLayer = 11;
    static constexpr int _bulletDigitLayer = 8;
    engine::Ref<engine::render::MeshRenderer> _cubeRenderer;  ///< the gate's own, found at creation
    engine::Ref<engine::render::MeshRenderer> _poleRenderer;
    std::optional<engine::render::Material> Red, Green;  ///< negative and non-negative looks
    engine::Ref<engine::animation::Animator> Anim;       ///< states "Pop" and "GatePopinX"
    engine::Ref<engine::render::ParticleSystem> shootparticle;
    int AnimIndex = 0;         ///< picks the next hit animation
    bool IsBalancing = false;  ///< keep the designer's amount exactly

    /// The label ("+7", "-15", "+12.5") and the look from the amount.
    void SetTextAmount();
    /// Adds 1 to the amount without refreshing the label (scene controls may call it).
    void DigitHit(engine::Object& digit) { _skillAmount += 1; }
    /// Switches the animator on (not off, whatever its name says).
    void disableanimator();

    /// The amount a gate designed with `sceneAmount` starts with: below -30, -30, 25 and -20
    /// become -15; other positive amounts a whole number from 5 to 9 drawn from `random`; the
    /// rest stay. A gate set to +25 is a trap of the level design: it starts at -15.
    static float normalisedAmount(float sceneAmount, engine::Random& random);
    /// "+" and the amount for 0 or more, the amount alone below 0 (seven significant digits).
    static std::string labelOf(float amount);

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void onCreate() override;

private:
    void takeBullet(engine::Collider& bullet);
    void dress(const engine::render::Material& material);
};

}  // namespace game
