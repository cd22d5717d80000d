#pragma once
// Where the game's analytics events end up on this machine: one JSON line per event in
// analytics.jsonl beside the preference store, naming the service the event was meant for
// ("cloud", "attribution", "game_analytics"), the event and its parameters:
//     {"service":"cloud","event":"Start_level_1","params":{}}
// The local analytics services write it (platform/local/local_analytics.h); the app installs them
// with the other local services. Tests and tools that build a world by hand install them here.

#include <filesystem>

#include "platform/local/local_analytics.h"

namespace game {

namespace analytics {
using platform::local::analytics::Attribution;
using platform::local::analytics::Cloud;
using platform::local::analytics::FileName;
using platform::local::analytics::GameAnalytics;
}  // namespace analytics

struct AnalyticsRecorder {
    /// The local analytics services, writing to `dataFolder`/analytics.jsonl.
    static platform::local::AnalyticsLog& install(engine::World& world,
                                                  const std::filesystem::path& dataFolder) {
        return platform::local::installLocalAnalytics(world, dataFolder);
    }
};

}  // namespace game
