// The hub's values that last as long as the world rather than one copy of the scene.

#include "game/common/world_state.h"
#include "game/shell/game_manager.h"

namespace game {
namespace {

struct HubLasting : engine::Service {
    bool IsSound = false, IsVfx = false;
    int LevelCounter = 0;
    bool CompleteReward = false, is5xre = false, isincome = false, isincreases = false, IsrewAddition = false,
         ismultianyNo = false, IsCash = false, IsSkinSet = false, IsMagnet = false;
};

HubLasting& lasting() { return worldState<HubLasting>(); }

}  // namespace

bool& GameManager::IsSound() { return lasting().IsSound; }
bool& GameManager::IsVfx() { return lasting().IsVfx; }
int& GameManager::LevelCounter() { return lasting().LevelCounter; }
bool& GameManager::CompleteReward() { return lasting().CompleteReward; }
bool& GameManager::is5xre() { return lasting().is5xre; }
bool& GameManager::isincome() { return lasting().isincome; }
bool& GameManager::isincreases() { return lasting().isincreases; }
bool& GameManager::IsrewAddition() { return lasting().IsrewAddition; }
bool& GameManager::ismultianyNo() { return lasting().ismultianyNo; }
bool& GameManager::IsCash() { return lasting().IsCash; }
bool& GameManager::IsSkinSet() { return lasting().IsSkinSet; }
bool& GameManager::IsMagnet() { return lasting().IsMagnet; }

}  // namespace game
