#pragma once
// How the playtest bot learns a moving hazard: as a player watches a hammer swing a few times
// before running under it. Each frame of game time adds the hazard's box (its collider's world
// bounds) to a short history; from time to time the history is searched for the rhythm of the
// motion (the shortest shift at which the last second and a half of boxes repeats). The box at a moment ahead
// is then the box seen a whole number of rhythms before it. Until a rhythm shows, every box seen so far
// counts, which keeps the bot away from the whole sweep.
//
// Units: world units, seconds of game time; one sample per frame of 1/60 s.

#include <deque>
#include <optional>

#include "engine/core/scene/handle.h"
#include "engine/physics/collider.h"

namespace game {
class ObstacleController;
}

namespace playtest {

class HazardWatch {
public:
    explicit HazardWatch(game::ObstacleController& hazard);

    game::ObstacleController* hazard() const;
    /// Adds this frame's box (the last one again while the hazard is harmless after a hit).
    void sample();
    /// Whether the hazard may overlap the box `lo`-`hi` (world) `seconds` from now.
    bool mayOverlap(glm::vec3 lo, glm::vec3 hi, float seconds) const;
    /// Every box seen so far, merged.
    engine::Bounds sweep() const;
    /// Samples in one rhythm of the motion, once found.
    std::optional<int> period() const { return period_; }

private:
    void findPeriod();
    /// The box `ahead` samples from now, or none when the rhythm is not known.
    std::optional<engine::Bounds> predicted(int ahead) const;

    engine::Ref<game::ObstacleController> hazard_;
    std::deque<engine::Bounds> history_;  ///< oldest first
    std::optional<int> period_;
    int samplesSinceSearch_ = 0;
};

}  // namespace playtest
