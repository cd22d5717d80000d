#pragma once
// The pending reward tag: every rewarded button stores its tag here just before it asks for the
// advert; GameManager::GaveReward pays it once and clears it.

#include <string>

#include "engine/core/world.h"

namespace game {

class Constants : public engine::Component {
public:
    static inline std::string WatchVideo;
};

}  // namespace game
