#pragma once
// The hearts of the shooting run's player, and the ways a lost run restarts.
//
// PlayerHealth (on the player's number): hazards take one heart per hit (TakeHit) or all of them
// (InstantDeath). Each lost heart plays its particle and the heart sound. With no heart left the
// mover stops, the number breaks into pieces and, 2 s later, the restart panel shows with game
// time frozen (time scale 0). Its restart button sets the time scale back to 1 first, shows an
// interstitial when the advert controller exists, and reloads the active scene. Death is final
// within the scene: further hits are ignored.
//
// RestartPanelControl: a simpler restart panel whose button the scene wires to
// OnRestartButtonClicked. PlayerCrash: reloads the scene at once on touching an obstacle.
// PlayerDestruction: lays out, recolours and breaks a list of parts (no code calls it).
// Units: seconds of game time.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw.h"
#include "game/common/ui_types.h"

namespace game {

class PlayerHealth : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Image>> hearts;  ///< heart i is full while i < currentHealth
    engine::ui::SpriteId fullHeart = 0, emptyHeart = 0;
    engine::Ref<engine::Object> RestartPanel;
    engine::Ref<Button> restartButton;
    std::vector<engine::Ref<engine::render::ParticleSystem>> heartParticles;  ///< one per heart
    float particleDuration = 1;  ///< seconds a lost heart's particle emits
    engine::Ref<engine::AudioSource> heartAudioSource;
    const engine::AudioClip* heartHitClip = nullptr;
    int currentHealth = 0;  ///< hearts left; the number of hearts at the first frame
    bool isDead = false;

    void ValidateArrays();
    void UpdateHeartsUI();
    /// One heart; the last one kills.
    void TakeHit();
    /// Every heart at once.
    void InstantDeath();
    /// Once: breaks the number, schedules the panel 2 s later, wires the restart button.
    void Die();
    /// Shows the panel and freezes game time (time scale 0); a delayed call by name.
    void ShowRestartPanel();
    void OnRestartPressed();
    void ResetHealth();

protected:
    void onFirstFrame() override;

private:
    void playHeartEffect(int index);
    void stopMover();
    engine::Routine stopEmitting(engine::Ref<engine::render::ParticleSystem> particles);
    engine::Routine reloadNextFrame();
};

class RestartPanelControl : public engine::Component {
public:
    engine::Ref<engine::Object> RestartPanel;
    engine::Ref<Button> RestartButton;

    void ShowRestartPanel();
    /// Hides the panel, shows an interstitial and reloads the active scene 0.5 s of game time
    /// later, setting the time scale back to 1 first so a frozen panel still restarts.
    void OnRestartButtonClicked();
    /// The reload, a delayed call by name (it still fires while the panel is hidden).
    void ReloadActiveScene();

protected:
    /// Removes the listeners code added to the button; the scene's own stay.
    void onEnable() override;
};

class PlayerCrash : public engine::Component {
public:
    std::string obstacleTag = "Obstacle";

    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    void crashInto(const engine::Object& other);
};

class PlayerDestruction : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> numberParts;
    std::optional<engine::render::Material> destroyMaterial;

    /// Lays the parts out along world X, centred here, 1 unit apart (each part as wide as its mesh).
    void AddSpacing();
    void ReplaceMat();
    void BreakMesh();
};

}  // namespace game
