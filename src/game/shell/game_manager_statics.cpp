// The hub's values that last as long as the world rather than one copy of the scene; the reward
// flags are the world's own (game/common/reward_flags.h), under the hub's names.

#include "game/common/reward_flags.h"
#include "game/common/world_state.h"
#include "game/shell/game_manager.h"

namespace game {
namespace {

struct HubLasting : engine::Service {
    bool IsSound = false, IsVfx = false;
    int LevelCounter = 0;
    int PannelCounter = 2;
};

HubLasting& lasting() { return worldState<HubLasting>(); }

}  // namespace

bool& GameManager::IsSound() { return lasting().IsSound; }
bool& GameManager::IsVfx() { return lasting().IsVfx; }
int& GameManager::LevelCounter() { return lasting().LevelCounter; }
int& GameManager::PannelCounter() { return lasting().PannelCounter; }
bool& GameManager::CompleteReward() { return rewardFlags().CompleteReward; }
bool& GameManager::is5xre() { return rewardFlags().is5xre; }
bool& GameManager::isincome() { return rewardFlags().isincome; }
bool& GameManager::isincreases() { return rewardFlags().isincreases; }
bool& GameManager::IsrewAddition() { return rewardFlags().IsrewAddition; }
bool& GameManager::ismultianyNo() { return rewardFlags().ismultianyNo; }
bool& GameManager::IsCash() { return rewardFlags().IsCash; }
bool& GameManager::IsSkinSet() { return rewardFlags().IsSkinSet; }
bool& GameManager::IsMagnet() { return rewardFlags().IsMagnet; }

}  // namespace game
