/*
 * Fires the player's bullets and applies the skill gates' changes to fire rate and range. Both
 * onFrame, paced by nextFireTime, and the PlayerShoot routine, paced by its own wait, fire through
 * shootfire, which takes bullets from the pool, stands them at the shoot points and then sets them
 * flying. The tweened ShootBullet works apart from the pool: it clones a template and destroys the
 * copy at the end of its flight. Skill changes arrive as events between onEnable and onDisable and
 * act on the fields that later shots read.
 */
#include "game/run/shooting/player_shoot_controller.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/common/world_state.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/bullet_pool_manager.h"

namespace game {

namespace {

/// The largest 32-bit int as the nearest float: in practice no upper bound at all.
constexpr float kNoUpperBound = 2147483648.0f;
constexpr float kLeastAttackRange = 10.0f;

// Pairs a shoot point with its yaw. The point is a pointer to member, so the constant table can
// serve whichever controller fires and reads that controller's field at each volley.
struct VolleySlot {
    engine::Ref<engine::Object> PlayerShootController::*point;
    float yaw;  ///< world degrees
};
/// Shoot points in the order bullets are taken from the pool; a volley of n uses the first n.
constexpr std::array<VolleySlot, 5> kVolley{{
    {&PlayerShootController::BulletShootPoint, 180.0f},
    {&PlayerShootController::BulletShootPoint2, 160.0f},
    {&PlayerShootController::BulletShootPoint3, 200.0f},
    {&PlayerShootController::BulletShootPoint4, 190.0f},
    {&PlayerShootController::BulletShootPoint5, 170.0f},
}};

/// Takes one bullet and stands it at `point`; its rotation turns to `yaw` at the tweens' next update.
engine::Object* placeBullet(engine::World& world, BulletPoolManager& pool, engine::Object& point, float yaw) {
    engine::Object* bullet = pool.GetBullet();
    if (!bullet) return nullptr;
    engine::tween::motion(world).rotate(*bullet, {0.0f, yaw, 0.0f}, 0.0f);
    bullet->transform().setPositionAndRotation(point.transform().position(), point.transform().rotation());
    return bullet;
}

// Kept as one service per world, so raisers and listeners that go through the accessors below meet
// on the same slots.
struct RunEventSlots : engine::Service {
    engine::Event<> gameStarted;
    engine::Event<float> onGetDigitNumber;
    engine::Event<GateControllerShooting::SkillTypes, float> onGetSkill;
};

}  // namespace

engine::Event<>& EventManager::GameStarted() { return worldState<RunEventSlots>().gameStarted; }
engine::Event<float>& EventManager::OnGetDigitNumber() {
    return worldState<RunEventSlots>().onGetDigitNumber;
}
engine::Event<GateControllerShooting::SkillTypes, float>& EventManager::OnGetSkill() {
    return worldState<RunEventSlots>().onGetSkill;
}

void PlayerShootController::onCreate() {
    if (!Instance) Instance = this;
}

// The listener holds a Ref instead of a bare pointer and tests it before use, so an event raised
// after the controller is gone does nothing.
void PlayerShootController::onEnable() {
    skillListener_ =
        EventManager::OnGetSkill().subscribe([self = engine::Ref<PlayerShootController>(this)](
                                                 GateControllerShooting::SkillTypes type, float amount) {
            if (self) self->SkillChange(type, amount);
        });
}

// Pairs with onEnable. If the listener stayed, each disable and enable would add another, and one
// gate would then change the rate or range several times.
void PlayerShootController::onDisable() {
    EventManager::OnGetSkill().unsubscribe(skillListener_);
    skillListener_ = 0;
}

void PlayerShootController::onFrame() {
    // One volley a frame at most: a pause shorter than a frame (or none) fires every frame.
    float now = world().time().time();
    if (!isShoot || now < nextFireTime) return;
    // Counted from this frame, not from the time that was due, so a late frame is not caught up
    // with extra volleys. With a pause of 0.75, a volley at 2.00 s puts the next at the first
    // frame from 2.75 s on.
    nextFireTime = now + _fireRate;
    shootfire();
}

void PlayerShootController::shootfire() {
    // Also keeps the index below within the five entries of kVolley and `fired`. The default count
    // of 0 stops here until something sets another.
    if (CurrentSpawnBullet != 1 && CurrentSpawnBullet != 3 && CurrentSpawnBullet != 5) return;
    BulletPoolManager* pool = BulletPoolManager::Instance.get();
    FAIL_NULL(pool);
    // Placed first, then set flying, so every bullet of a volley leaves from its own point.
    std::array<engine::Object*, 5> fired{};
    for (int i = 0; i < CurrentSpawnBullet; ++i) {
        engine::Object* point = (this->*kVolley[std::size_t(i)].point).get();
        if (!point) {
            engine::log::error("PlayerShootController: shoot point {} is missing", i + 1);
            // A missing point costs only its own bullet: the slot stays null and the launch loop
            // skips it.
            continue;
        }
        fired[std::size_t(i)] = placeBullet(world(), *pool, *point, kVolley[std::size_t(i)].yaw);
    }
    for (engine::Object* bullet : fired) {
        if (!bullet) continue;
        // The bullet still has its shoot point's rotation here, because the table's yaw is applied
        // only at the tweens' next update. The flight direction therefore comes from the point,
        // not from the yaw.
        if (auto* body = bullet->getComponent<engine::Rigidbody>())
            body->setVelocity(bullet->transform().forward() * BulletSpeed);
    }
}

void PlayerShootController::SkillChange(GateControllerShooting::SkillTypes skillType, float skillAmount) {
    switch (skillType) {
        case GateControllerShooting::SkillTypes::FireRate:
            ChangeFireRate(skillAmount);
            break;
        case GateControllerShooting::SkillTypes::Range:
            ChangeAttackRange(skillAmount);
            break;
    }
}

void PlayerShootController::ChangeFireRate(float skillAmount) {
    // _fireRate is a pause, so a positive amount shoots faster. From 0.75, an amount of 5 gives
    // 0.65, while 40 would give -0.05 and is held at the default floor of 0.075.
    _fireRate = std::clamp(_fireRate - skillAmount / 50.0f, _minFireRate, kNoUpperBound);
}

void PlayerShootController::ChangeAttackRange(float skillAmount) {
    // From 10, an amount of 10 gives 12; a negative amount shortens the range, but never below 10.
    _attackRange = std::clamp(_attackRange + skillAmount / 5.0f, kLeastAttackRange, kNoUpperBound);
}

void PlayerShootController::ShootBullet() {
    if (isShoot) return;
    isShoot = true;
    engine::log::debug("Shoooooooot");
    startRoutine(PlayerShoot());
}

engine::Routine PlayerShootController::PlayerShoot() {
    // The flag is tested only between waits, so after isShoot goes off the routine can linger up
    // to one pause before it ends, without another volley.
    while (isShoot) {
        NumberPlayer* player = NumberPlayer::Instance.get();
        if (player && player->IsShootFalse) {
            // Give the frame back while shooting is held, then test again.
            engine::log::debug("ShooooooootFalse");
            co_await engine::nextFrame();
            continue;
        }
        engine::log::debug("ShooooooootTrue");
        shootfire();
        // Reads _fireRate anew after each volley; a gate passed during a wait changes the
        // following one, not the wait under way.
        co_await engine::seconds(_fireRate);
    }
}

// The path follows world z whatever the rotation; the rotation turns the copy and, for two yaws,
// adds a sideways move.
void PlayerShootController::ShootBullet(glm::vec3 rotation) {
    FAIL_NULL(_bullet);
    engine::Object& shot = world().clone(*_bullet, transform().position(), engine::eulerToQuat(rotation));
    shot.setActive(true);
    auto& motion = engine::tween::motion(world());
    glm::vec3 start = shot.transform().position();
    engine::Ref<engine::Object> shotRef(shot);
    engine::Ref<engine::render::ParticleSystem> burst = bulletedestroyparticle;
    // Speed-based, so BulletSpeed is units per second and the time follows from the distance: a
    // range of 10 at speed 20 takes 0.5 s. The callback holds Refs because the shot or the
    // particle may be gone by then.
    motion.moveZ(shot, start.z + _attackRange, BulletSpeed)
        .speedBased()
        .ease(engine::tween::Ease::Linear)
        .onComplete([shotRef, burst] {
            if (!shotRef) return;
            if (burst) {
                burst->object().transform().setPosition(shotRef->transform().position());
                burst->object().setActive(true);
            }
            shotRef->world().destroy(*shotRef);
        });
    // The yaw as given: the side shots of a five-bullet fan also drift sideways.
    float yaw = rotation.y;
    // Exact comparison: 190 and 170 match, 189.9 does not. With range 10, yaw 190 moves x by +10
    // while z moves by +10, so the shot runs diagonally and both moves end together.
    if (yaw == 190.0f || yaw == 170.0f) {
        float side = yaw == 190.0f ? _attackRange : -_attackRange;
        motion.moveX(shot, start.x + side, BulletSpeed).speedBased().ease(engine::tween::Ease::Linear);
    }
}

// Leaves nextFireTime alone, so this extra shot does not put off the next automatic volley.
void PlayerShootController::Shoot() {
    BulletPoolManager* pool = BulletPoolManager::Instance.get();
    FAIL_NULL(pool);
    FAIL_NULL(BulletShootPoint);
    engine::Object* bullet = pool->GetBullet();
    if (!bullet) return;
    bullet->transform().setPositionAndRotation(BulletShootPoint->transform().position(),
                                               BulletShootPoint->transform().rotation());
    if (auto* body = bullet->getComponent<engine::Rigidbody>())
        body->setVelocity(bullet->transform().forward() * BulletSpeed);
}

// Counts from its own start: three bullets after 3 s, five after 6 s, overwriting whatever count
// was set meanwhile.
engine::Routine PlayerShootController::IncreaseBullets() {
    co_await engine::seconds(3.0f);
    CurrentSpawnBullet = 3;
    co_await engine::seconds(3.0f);
    CurrentSpawnBullet = 5;
}

}  // namespace game
