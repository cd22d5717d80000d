#pragma once
// The endless track's segment spawner: places segment templates one after another along z, and
// removes the oldest. Nothing in the game calls its placement operations; the scene that carries
// it decides when they run. InifiniteControl only holds a list of segments for the scene.
//
// Positions are world units; segments lie at the fixed x and y of the endless track's rig.

#include <vector>

#include "engine/core/world.h"

namespace game {

class TrackManager : public engine::Component {
public:
    static constexpr glm::vec3 kSegmentOrigin{7.588902f, -8.91436f, 0};  ///< x and y of every segment
    static constexpr int kCycle = 9;                                     ///< templates spawn() cycles through

    engine::Ref<engine::Object> player;
    std::vector<engine::Ref<engine::Object>> trackPrefabs;
    float trackLength = 10.0f;                              ///< units along z per segment
    std::vector<engine::Ref<engine::Object>> activeTracks;  ///< oldest first
    float spawnZPosition = 0;
    float playerZPosition = 0;  ///< the player's z at the first frame
    int counter = 0;            ///< next template of spawn()

    /// A clone of a random template at spawnZPosition, turned to face back along the track.
    void SpawnTrack();
    /// Moves template `counter` itself after the last placed segment and steps `counter` (0..8).
    void spawn();
    /// Destroys the oldest placed segment.
    void RemoveOldTrack();

protected:
    void onFirstFrame() override;
};

class InifiniteControl : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> Tracks;
};

}  // namespace game
