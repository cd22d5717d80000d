#pragma once
// PlayerShootController: the player's auto-shooter. Each frame, while `isShoot` is on and the game
// clock has reached `nextFireTime`, it fires one volley of 1, 3 or 5 pooled number bullets from
// its shoot points and waits `_fireRate` seconds of game time. It keeps nothing stored: rewards,
// shop buttons and gates change only the live component, and a reload starts from the scene.
//
// Skill gates reach it only through EventManager::OnGetSkill (subscribed while enabled); every
// other writer sets the fields directly. Bullets read `_attackRange` and `BulletShootPoint`.
// Units: seconds of game time, world units, degrees.

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "game/run/track/gate_controller_shooting.h"

namespace game {

/// Event slots of the shooting run. They belong to the world (game/common/world_state.h), so a
/// listener left by a world that is gone is never called.
struct EventManager {
    static engine::Event<>& GameStarted();            ///< nothing raises it
    static engine::Event<float>& OnGetDigitNumber();  ///< nothing raises it
    /// A skill gate was passed: kind and amount.
    static engine::Event<GateControllerShooting::SkillTypes, float>& OnGetSkill();
};

class PlayerShootController : public engine::Component {
public:
    static inline engine::Ref<PlayerShootController> Instance;  ///< first created wins

    engine::Ref<engine::Object> _bullet;  ///< template of the tweened single shot only
    float _fireRate = 0.75f;              ///< seconds of game time between volleys
    float _minFireRate = 0.075f;          ///< seconds: the floor skill gates can bring it to
    float _attackRange = 10.0f;           ///< world units from BulletShootPoint a bullet may fly
    float BulletSpeed = 0.0f;             ///< world units per second of every fired bullet
    bool isShoot = true;                  ///< automatic fire on
    engine::Ref<engine::render::ParticleSystem> bulletedestroyparticle;  ///< where a single shot ends
    engine::Ref<engine::Object> BulletShootPoint;  ///< main point: volley centre and range origin
    engine::Ref<engine::Object> BulletShootPoint2, BulletShootPoint3, BulletShootPoint4, BulletShootPoint5;
    int CurrentSpawnBullet = 0;  ///< bullets per volley: 1, 3 or 5; others fire nothing
    float nextFireTime = 0.0f;   ///< game-clock seconds of the next volley

    /// One volley of CurrentSpawnBullet bullets.
    void shootfire();
    void SkillChange(GateControllerShooting::SkillTypes skillType, float skillAmount);
    /// _fireRate - amount / 50, kept within [_minFireRate, 2^31].
    void ChangeFireRate(float skillAmount);
    /// _attackRange + amount / 5, kept within [10, 2^31].
    void ChangeAttackRange(float skillAmount);
    void OnclickSetShoot(int x) { CurrentSpawnBullet = x; }
    /// Starts the routine fire loop PlayerShoot unless automatic fire is already on.
    void ShootBullet();
    /// A tweened single shot of a new copy of `_bullet`, not pooled (Euler degrees).
    void ShootBullet(glm::vec3 rotation);
    /// One pooled bullet from BulletShootPoint, placed as in a one-bullet volley.
    void Shoot();
    engine::Routine IncreaseBullets();
    engine::Routine PlayerShoot();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override { isShoot = true; }
    void onFrame() override;

private:
    engine::ListenerId skillListener_ = 0;
};

}  // namespace game
