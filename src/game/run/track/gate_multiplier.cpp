/*
 * One trigger handler serves two gates, chosen by `IsBullet`. Bullets are handed back to the pool
 * on either path, but only the multiply path changes `Value` and its label. A player contact is
 * acted on here only for the bullet-count gate, which updates PlayerShootController, hides itself
 * and then notifies NumberPlayer.
 */
#include "game/run/track/gate_multiplier.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "game/common/game_number.h"
#include "game/common/sound_manager.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/run/shooting/target_hits.h"

namespace game {

std::int32_t GateMultiplier::applyTo(std::int32_t n) const {
    // A 32-bit float holds 24 significant bits, so large numbers lose their last digits even at
    // factor 1: 16777217 becomes 16777216.
    float product = Value * static_cast<float>(n);
    // NaN fails both comparisons below and would reach the cast; an infinite `Value` times 0
    // produces it.
    if (std::isnan(product)) return 0;
    // 2147483648 is 2^31 and exact as a float, while 2147483647 is not. Converting a float outside
    // the 32-bit range is undefined, so both limits are tested before the cast.
    if (product >= 2147483648.0f) return number::kMax;
    if (product <= -2147483648.0f) return number::kMin;
    return static_cast<std::int32_t>(product);  // truncates toward zero
}

std::string GateMultiplier::labelOf(float value) {
    // The largest finite float has 39 digits before the point, so with sign, point and two
    // decimals it still fits in 64.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return ec == std::errc() ? "x" + std::string(buffer, end) : std::string("x");
}

void GateMultiplier::onTriggerEnter(engine::Collider& other) {
    if (IsBullet) {
        if (run::isPlayerNumber(other)) passedByPlayer();
        if (run::isBullet(other)) bulletCountHit(other);
    } else if (run::isBullet(other)) {
        multiplyHit(other);
    }
}

void GateMultiplier::passedByPlayer() {
    if (PlayerShootController* shooter = PlayerShootController::Instance.get())
        shooter->CurrentSpawnBullet = BulletSpawnValue;
    else
        engine::log::error("GateMultiplier: no auto-shooter to take the volley size");
    object().setActive(false);
    if (NumberPlayer* player = NumberPlayer::Instance.get()) player->GetGate();
}

void GateMultiplier::bulletCountHit(engine::Collider& bullet) {
    run::returnBullet(bullet);
    SoundManager::play(&SoundManager::Shoot);
    if (ShootParticle) {
        ShootParticle->stop();
        ShootParticle->play();
    }
    playHitAnim();
}

void GateMultiplier::multiplyHit(engine::Collider& bullet) {
    run::returnBullet(bullet);
    Value += 0.1f;
    if (Textvalue) Textvalue->text = labelOf(Value);
    SoundManager::play(&SoundManager::Shoot);
}

void GateMultiplier::playHitAnim() { run::pulseScale(object(), currentScale, animTween); }

void RangeRew::onTriggerEnter(engine::Collider& other) {
    if (!run::isBullet(other)) return;
    if (BlastParticle) BlastParticle->play();
    run::returnBullet(other);
    SoundManager::play(&SoundManager::Shoot);
}

}  // namespace game
