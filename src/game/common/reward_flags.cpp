/*
 * Holds one set of reward flags per world, created on first access.
 */
#include "game/common/reward_flags.h"

#include "game/common/world_state.h"

namespace game {
namespace {

struct LastingRewardFlags : engine::Service {
    RewardFlags flags;
};

}  // namespace

RewardFlags& rewardFlags() { return worldState<LastingRewardFlags>().flags; }

// Overwrites the flags in place, so references already handed out see the reset.
void clearRewardFlags() { rewardFlags() = RewardFlags{}; }

}  // namespace game
