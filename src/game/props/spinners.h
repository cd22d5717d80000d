#pragma once
// Rotate: the spinning cutters, drills, fans and wheels of the track's props. Each frame the
// object turns about its own axes by rotationSpeed x frame time, once for every flag that is set
// (so `x` and `y` together cancel about the up axis). Degrees and seconds of game time.

#include "engine/core/world.h"

namespace game {

class Rotate : public engine::Component {
public:
    float rotationSpeed = 0;   ///< degrees per second
    bool x = false;            ///< about the local up axis, positive
    bool y = false;            ///< about the local down axis
    bool z = false;            ///< about the local back axis
    bool IsCutter = false;     ///< about the local z axis, positive
    bool IsIsDriller = false;  ///< about the local up axis, positive

protected:
    void onFrame() override;
};

}  // namespace game
