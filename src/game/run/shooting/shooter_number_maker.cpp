/*
 * Runs one number bullet from the moment the pool shows it until it goes back. Enabling asks for
 * StartShooting, which copies the player's current number, builds its glyphs and fits the collider
 * to it. In flight, onFrame watches the range, while the trigger and collision handlers choose an
 * answer by the other object's tag. Most endings pass through returnToPool, which hides the object
 * and so brings on onDisable; the same object later starts over with a new number.
 */
#include "game/run/shooting/shooter_number_maker.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/run/player/collider_bands.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/bullet_pool_manager.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/run/track/gate_multiplier.h"
#include "game/run/track/non_player_num.h"
#include "game/run/track/number_block_rule.h"

namespace game {

void ShooterNumberMaker::onEnable() {
    SoundManager::play(&SoundManager::NumAddsound);
    invoke(METHOD(StartShooting), 0.0f);
}

void ShooterNumberMaker::onFirstFrame() {
    if (!NumbersList.empty())
        for (auto& t : NumbersList.front().AllDigits)
            if (t) t->setActive(false);
}

// Clears the pose of the last flight, so whoever takes the bullet from the pool must place it
// after it is shown.
void ShooterNumberMaker::onDisable() {
    transform().setPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
}

// Read at each enable because a pooled bullet still carries the number of its previous flight, and
// the player's may have changed since.
void ShooterNumberMaker::StartShooting() {
    NumberPlayer* player = NumberPlayer::Instance.get();
    FAIL_NULL(player);
    AddNum(player->number);
}

// `number` is set first because both the glyph row and the collider band are chosen from it. An
// incomplete row leaves the collider as it was.
void ShooterNumberMaker::AddNum(std::int32_t value) {
    number = value;
    GlyphRowParts parts = glyphRowParts(*this, PlusObject.get());
    GlyphRowResult built =
        buildGlyphRow(world(), parts, number, {.zeroShowsGlyph = true, .hideSubRowsOnPlain = true});
    if (built.complete) SetCollider();
}

void ShooterNumberMaker::SetCollider() {
    FAIL_NULL(AllNumberCollider);
    applyColliderBand(*AllNumberCollider, kBulletColliderBands, number);
}

void ShooterNumberMaker::AddSpacing() {
    spaceGlyphsAlongX(SpwaningList, transform().position(), spacingDistance);
}

engine::Routine ShooterNumberMaker::SwapChildren(int index1, int index2) {
    return swapChildrenAfterPause(numbersparent, index1, index2);
}

void ShooterNumberMaker::onFrame() {
    PlayerShootController* shooter = PlayerShootController::Instance.get();
    if (!shooter || !shooter->BulletShootPoint) return;
    // Straight-line distance from where the shoot point is now, not from where the bullet left.
    // With a range of 10, a bullet at 9.9 flies on and one at 10 goes back.
    float distance = glm::distance(transform().position(), shooter->BulletShootPoint->transform().position());
    if (distance < shooter->_attackRange) return;
    returnToPool();
    engine::log::debug("OutOfRange{}", distance);
}

void ShooterNumberMaker::returnToPool() {
    BulletPoolManager* pool = BulletPoolManager::Instance.get();
    FAIL_NULL(pool);
    pool->ReturnBullet(object());
}

void ShooterNumberMaker::hapticsNote() {
    // A stored 0 counts as haptics on; the method only writes a log line.
    if (engine::preferences(world()).getInt(prefs::Haptics) == 0) engine::log::debug("IsHapTicEnAbled");
}

// `where` is the cutter's position, so the burst appears at the cutter rather than at the bullet.
// The bullet goes back even when there is no player or particle to show.
void ShooterNumberMaker::hitCutter(glm::vec3 where) {
    engine::log::debug("Cutterbullet");
    NumberPlayer* player = NumberPlayer::Instance.get();
    if (player && player->bulletedestroyparticle) {
        engine::Object& burst = player->bulletedestroyparticle->object();
        burst.transform().setPosition(where);
        burst.setActive(true);
        player->bulletedestroyparticle->play();
    }
    returnToPool();
}

void ShooterNumberMaker::onTriggerEnter(engine::Collider& other) {
    // A bullet already handed back in this step (it met two things at once) takes no second hit.
    if (!object().activeSelf()) return;
    engine::Object& o = other.object();
    if (o.compareTag(tags::Cutter)) {
        hitCutter(o.transform().position());
    } else if (o.compareTag(tags::CompleteObstacle)) {
        returnToPool();
        // The first bullet to reach a valued finale wall suspends shooting; PlayerShoot then idles
        // frame by frame while the flag is set.
        if (NumberPlayer* player = NumberPlayer::Instance.get()) player->IsShootFalse = true;
    } else if (o.compareTag(tags::Gate)) {
        returnToPool();
        engine::log::debug("GateDestroy");
        hapticsNote();
    } else if (o.compareTag(tags::MultiplyGate)) {
        if (auto* gate = o.getComponent<GateMultiplier>(); gate && gate->ShootParticle)
            gate->ShootParticle->play();
        returnToPool();
        hapticsNote();
    } else if (o.compareTag(tags::NonPlayerNum)) {
        auto* block = o.getComponent<NonPlayerNum>();
        FAIL_NULL(block);
        // This branch does not return the bullet itself: what becomes of bullet and block is left
        // to bulletHitsBlock, and its result only decides the haptics note.
        if (bulletHitsBlock(*this, *block)) hapticsNote();
    } else if (o.compareTag(tags::Finish)) {
        engine::log::debug("FinsihHere");
    }
}

// Handles solid contacts, where a cutter gets the same answer as through a trigger. A bullet that
// hits a solid with another tag is not returned here and stays out until its range check or
// another contact ends it.
void ShooterNumberMaker::onCollisionEnter(const engine::Collision& collision) {
    if (!object().activeSelf() || !collision.object) return;
    if (collision.object->compareTag(tags::Cutter))
        hitCutter(collision.object->transform().position());
    else if (collision.object->compareTag(tags::Exploder))
        returnToPool();
}

}  // namespace game
