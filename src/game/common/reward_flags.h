#pragma once
// The rewarded buttons' flags: a button that pays through a flag rather than a reward tag clears
// every flag, sets its own and asks for the advert; the hub's reward dispatch pays by the flag
// that is set and clears it. The flags belong to the world (world_state.h), like the reward tag,
// so the rules of every mode reach them here and the hub keeps its old names for them.

namespace game {

struct RewardFlags {
    bool CompleteReward = false, is5xre = false, isincome = false, isincreases = false, IsrewAddition = false,
         ismultianyNo = false, IsCash = false, IsSkinSet = false, IsMagnet = false;
};

/// The current world's flags.
RewardFlags& rewardFlags();
/// Every flag cleared (GameManager::FalseAllBool).
void clearRewardFlags();

}  // namespace game
