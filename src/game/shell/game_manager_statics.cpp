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
};

HubLasting& lasting() { return worldState<HubLasting>(); }

}  // namespace

bool& GameManager::IsSound() { return lasting().IsSound; }
bool& GameManager::IsVfx() { return lasting().IsVfx; }
int& GameManager::LevelCounter() { return lasting().LevelCounter; }

}  // namespace game
