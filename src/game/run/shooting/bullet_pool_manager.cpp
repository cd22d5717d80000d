/*
 * Recycles number bullets through a queue and holds two small movers that use it or its bullets. A
 * bullet's shown or hidden state doubles as its in-use mark: GetBullet shows it, ReturnBullet
 * hides and queues it. Callers place the bullet after getting it, then set its velocity.
 */
#include "game/run/shooting/bullet_pool_manager.h"

#include "engine/core/log.h"
#include "game/run/shooting/player_shoot_controller.h"

namespace game {

void BulletPoolManager::onCreate() {
    Instance = this;
    for (int i = 0; i < poolSize; ++i) {
        engine::Object* bullet = makeBullet();
        // Without a template every further copy would fail too, so the fill stops at the first.
        if (!bullet) return;
        bullet->setActive(false);
        bullets.emplace_back(*bullet);
    }
}

engine::Object* BulletPoolManager::makeBullet() {
    FAIL_NULL(bulletPrefab, nullptr);
    return &world().clone(*bulletPrefab, &object());
}

engine::Object* BulletPoolManager::GetBullet() {
    while (!bullets.empty()) {
        engine::Ref<engine::Object> head = bullets.front();
        bullets.pop_front();
        if (!head || head->destroying()) continue;  // a bullet something else destroyed
        // Shown before it is handed out: ReturnBullet ignores hidden bullets, so one left hidden
        // would never get back into the queue.
        head->setActive(true);
        return head.get();
    }
    engine::Object* bullet = makeBullet();
    if (bullet) bullet->setActive(true);
    return bullet;
}

void BulletPoolManager::ReturnBullet(engine::Object& bullet) {
    // Both sides of one contact may hand the same bullet back; the second hand-back finds it hidden.
    if (!bullet.activeSelf()) return;
    bullet.setActive(false);
    bullets.emplace_back(bullet);
}

void Bullet::onPhysicsStep() {
    PlayerShootController* shooter = PlayerShootController::Instance.get();
    if (!rb || !shooter || !shooter->BulletShootPoint) return;
    rb->setVelocity(shooter->BulletShootPoint->transform().forward() * shooter->BulletSpeed *
                    world().time().deltaTime());
}

void Gun::onFrame() {
    float now = world().time().time();
    if (now < nextTimeToFire) return;
    // Set before the checks below, so a shot that fails also waits its full turn: at fireRate 2
    // that is 0.5 s.
    nextTimeToFire = now + 1.0f / fireRate;
    BulletPoolManager* pool = BulletPoolManager::Instance.get();
    FAIL_NULL(pool);
    FAIL_NULL(bulletSpawnPoint);
    engine::Object* bullet = pool->GetBullet();
    if (!bullet) return;
    bullet->transform().setPositionAndRotation(bulletSpawnPoint->transform().position(),
                                               bulletSpawnPoint->transform().rotation());
    if (auto* body = bullet->getComponent<engine::Rigidbody>())
        body->setVelocity(bullet->transform().forward() * 20.0f);
}

}  // namespace game
