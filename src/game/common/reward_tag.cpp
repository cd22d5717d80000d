/*
 * Hands out a mutable reference to the tag held by the current world.
 */
#include "game/common/reward_tag.h"

#include "game/common/world_state.h"

namespace game {
namespace {

struct PendingRewardTag : engine::Service {
    std::string tag;
};

}  // namespace

std::string& Constants::WatchVideo() { return worldState<PendingRewardTag>().tag; }

}  // namespace game
