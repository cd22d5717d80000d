/*
 * Lays track segments along z and keeps them in activeTracks, oldest first. SpawnTrack adds clones
 * at a running z position, while spawn moves the templates themselves and needs at least one
 * placed segment to follow. RemoveOldTrack takes from the front of the same list.
 */
#include "game/props/track_manager.h"

#include "engine/core/log.h"

namespace game {

void TrackManager::onFirstFrame() {
    if (player) playerZPosition = player->transform().position().z;
}

void TrackManager::SpawnTrack() {
    FAIL_IF(trackPrefabs.empty(), "TrackManager: no segment templates to spawn");
    int pick = world().random().range(0, int(trackPrefabs.size()));
    FAIL_NULL(trackPrefabs[size_t(pick)]);
    glm::vec3 at{kSegmentOrigin.x, kSegmentOrigin.y, spawnZPosition};
    engine::Object& segment =
        world().clone(*trackPrefabs[size_t(pick)], at, glm::quat(1, 0, 0, 0), &object());
    segment.transform().setEulerAngles({0, 180, 0});
    segment.setActive(true);  // a template kept hidden in the scene gives shown segments
    activeTracks.push_back(segment);
    engine::log::debug("SpawnZPosition{}", spawnZPosition);
    spawnZPosition += trackLength;
}

void TrackManager::spawn() {
    // The cycle needs a segment to follow and a template at every index it visits.
    FAIL_IF(activeTracks.empty() || !activeTracks.back(),
            "TrackManager: spawn() needs a placed segment to follow");
    FAIL_IF(counter < 0 || size_t(counter) >= trackPrefabs.size() || !trackPrefabs[size_t(counter)],
            "TrackManager: spawn() has no template at its counter (it needs nine)");
    engine::Object& segment = *trackPrefabs[size_t(counter)];
    // The position comes from where the last segment stands now, not from spawnZPosition: a
    // segment at z = 40 with length 10 puts this one at 50.
    float z = activeTracks.back()->transform().position().z + trackLength;
    segment.transform().setPosition({kSegmentOrigin.x, kSegmentOrigin.y, z});
    activeTracks.push_back(segment);
    // After template 8 the counter returns to 0, so it stays within the nine templates.
    counter = counter + 1 == kCycle ? 0 : counter + 1;
    spawnZPosition += trackLength;
}

void TrackManager::RemoveOldTrack() {
    FAIL_IF(activeTracks.empty(), "TrackManager: no placed segment to remove");
    // The reference is copied out before the erase, which would otherwise leave nothing to destroy
    // by. An entry whose object is already gone is just dropped.
    engine::Ref<engine::Object> oldest = activeTracks.front();
    activeTracks.erase(activeTracks.begin());
    if (oldest) world().destroy(*oldest);
}

}  // namespace game
