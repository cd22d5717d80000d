/*
 * Turns a player contact into lost hearts, a sound and particles, then switches the hazard's
 * collider off for a while. The collider's enabled state doubles as the record of that pause:
 * harmless() reads it, so the contact handler keeps no flag of its own. SpikesSet works apart from
 * this and only recolours its renderers from the current NumberPlayer.
 */
#include "game/run/track/obstacle_controller.h"

#include "engine/core/log.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/run/player/number_player.h"
#include "game/run/player/player_health.h"
#include "game/run/track/non_player_num.h"

namespace game {

void ObstacleController::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.object || !collision.object->compareTag(tags::Player)) return;
    // Several contacts of one step can reach the hazard before its collider is off.
    if (harmless()) return;
    // The hearts sit on the player's object; its collider may be on a child of it.
    auto* health = collision.object->getComponentInParent<PlayerHealth>();
    // Without a PlayerHealth the contact costs nothing and the hazard stays armed and silent.
    if (!health) return;
    auto* block = getComponent<NonPlayerNum>();
    if (block && block->IsNegativeNum)
        health->InstantDeath();
    else
        health->TakeHit();
    playKindSound();
    if (hitParticles) {
        hitParticles->object().transform().setPosition(transform().position());
        hitParticles->play();
    }
    startRoutine(stayHarmless());
}

void ObstacleController::playKindSound() const {
    if (objTag == "hammer")
        SoundManager::play(&SoundManager::hammer);
    else if (objTag == "spike")
        SoundManager::play(&SoundManager::spike);
    else if (objTag == "punch")
        SoundManager::play(&SoundManager::punch);
}

engine::Routine ObstacleController::stayHarmless() {
    // Held locally, so the collider switched back on is the one switched off, even if col changes
    // during the wait.
    engine::Ref<engine::Collider> collider = col;
    if (collider) collider->setEnabled(false);
    co_await engine::seconds(disableTime);
    if (collider) collider->setEnabled(true);
}

void SpikesSet::ChangeMaterial() {
    NumberPlayer* player = NumberPlayer::Instance.get();
    FAIL_NULL(player);
    for (auto& renderer : mesh)
        if (renderer) renderer->material = player->WhiteMaterial;
}

}  // namespace game
