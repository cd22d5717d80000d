/*
 * Settles one bullet hit: the checks for the final state and held shooting come first, then the
 * block's kind picks a branch. IsCompNum is tested before IsNegativeNum, so a block with both
 * flags acts as blocking. Both subtracting branches use d, the bullet's value minus the block's:
 * its sign decides the outcome and its magnitude is the new value.
 */
#include "game/run/track/number_block_rule.h"

#include "engine/core/log.h"
#include "game/common/game_number.h"
#include "game/common/sound_manager.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/shooter_number_maker.h"
#include "game/run/track/non_player_num.h"

namespace game {

namespace {

/// A blocking block: broken when the bullet exceeds it, else worn down to the difference.
void hitBlocking(NonPlayerNum& block, std::int32_t b) {
    std::int32_t d = number::subtract(b, block.number);
    // Bullet 12 on block 10 gives 2 and breaks it; bullet 10 gives 0, so the block stays and shows
    // 0.
    if (d >= 1) {
        block.BreakNumbers();
        SoundManager::play(&SoundManager::BrickSound);
        return;
    }
    block.AddNum(number::absolute(d));
    engine::log::debug("NegativeNum{}", d);
    SoundManager::play(&SoundManager::Shoot);
}

/// A negative block holds its magnitude; past zero it turns plain.
void hitNegative(NonPlayerNum& block, std::int32_t b) {
    std::int32_t d = number::subtract(b, block.number);
    block.AddNum(number::absolute(d));
    engine::log::debug("NegativeNum{}", d);
    if (d >= 1) {
        // Cleared first, because ChangeIntoPositive rebuilds through AddNum, which would still
        // pass on the minus sign.
        block.IsNegativeNum = false;
        block.ChangeIntoPositive();
    }
}

}  // namespace

bool bulletHitsBlock(ShooterNumberMaker& bullet, NonPlayerNum& block) {
    NumberPlayer* player = NumberPlayer::Instance.get();
    bool shootingHeld = player && player->IsShootFalse;
    if (player && player->IsCompleteFinal) {
        bullet.returnToPool();
        return false;
    }
    if (!shootingHeld && block.ShootParticle) block.ShootParticle->play();
    if (block.IsCompNum) {
        if (shootingHeld) {
            bullet.returnToPool();
            return false;
        }
        hitBlocking(block, bullet.number);
    } else {
        SoundManager::play(&SoundManager::Shoot);
        if (block.IsNegativeNum) {
            hitNegative(block, bullet.number);
        } else {
            engine::log::debug("TriggerWithRewNum");
            block.AddNum(number::add(block.number, bullet.number));
        }
    }
    bullet.returnToPool();
    return true;
}

}  // namespace game
