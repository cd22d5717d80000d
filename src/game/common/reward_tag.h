#pragma once
// The pending reward tag: every rewarded button stores its tag here just before it asks for the
// advert (the tags are named in tags.h, game::rewards); GameManager::GaveReward pays it once and
// clears it (a tag whose target is missing waits for an advert that can pay it). The tag belongs
// to the world (see world_state.h): it outlives scene reloads, and a new world starts with none.

#include <string>

#include "engine/core/world.h"

namespace game {

class Constants : public engine::Component {
public:
    /// The current world's pending tag; empty while none is pending.
    static std::string& WatchVideo();
};

}  // namespace game
