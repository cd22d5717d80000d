/*
 * Contacts are sorted by the layer of the touched object, and a bullet is resolved to the object
 * carrying its ShooterNumberMaker before it is read or handed to BulletPoolManager. The hit pulse
 * is separate from this: two tweens in a row, the first left in a handle the caller owns.
 */
#include "game/run/shooting/target_hits.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/common/tags.h"
#include "game/run/shooting/bullet_pool_manager.h"
#include "game/run/shooting/shooter_number_maker.h"

namespace game::run {

bool isBullet(const engine::Collider& other) { return other.object().layer() == layers::Bullet; }

bool isPlayerNumber(const engine::Collider& other) { return other.object().layer() == layers::PlayerNumber; }

engine::Object& bulletObject(engine::Collider& other) {
    // The hit box may sit on a child of the pooled object; the pool wants the pooled object.
    if (auto* bullet = other.object().getComponentInParent<ShooterNumberMaker>()) return bullet->object();
    return other.object();
}

std::int32_t bulletNumber(engine::Collider& other) {
    auto* bullet = other.object().getComponentInParent<ShooterNumberMaker>();
    return bullet ? bullet->number : 0;
}

void returnBullet(engine::Collider& other) {
    BulletPoolManager* pool = BulletPoolManager::Instance.get();
    FAIL_NULL(pool);
    pool->ReturnBullet(bulletObject(other));
}

void pulseScale(engine::Object& object, glm::vec3 rest, engine::tween::Tween& held) {
    held.kill();
    engine::tween::TweenSet& motion = engine::tween::motion(object.world());
    engine::Ref<engine::Object> target = &object;
    // The scale aims at a multiple of `rest`, not of the current scale, so rapid hits cannot add
    // up: with `rest` 1 the peak stays 1.15. The Ref is tested again when the grow ends because
    // the target may be gone by then.
    held = motion.scale(object, rest * 1.15f, 0.1f).onComplete([target, rest] {
        if (engine::Object* o = target.get()) engine::tween::motion(o->world()).scale(*o, rest, 0.1f);
    });
}

}  // namespace game::run
