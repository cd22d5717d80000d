#pragma once
// Where the game's analytics events end up on this platform: one JSON line per event, appended to
// analytics.jsonl in the data folder beside the preference store. Each line names the service the
// event was meant for ("cloud", "attribution", "game_analytics"), the event and
// its parameters (store reviews are written by the store review service itself):
//     {"service":"cloud","event":"Start_level_1","params":{}}
//
// A world service installed by the app (or a test) with the data folder. Data flows one way,
// game -> file; nothing reads it back in the game. A write that fails is logged and dropped, so
// analytics never reach into play.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace game {

namespace analytics {
inline constexpr std::string_view Cloud = "cloud";                   ///< the named game events
inline constexpr std::string_view Attribution = "attribution";       ///< install attribution
inline constexpr std::string_view GameAnalytics = "game_analytics";  ///< level progress
inline constexpr std::string_view FileName = "analytics.jsonl";
}  // namespace analytics

class AnalyticsRecorder : public engine::Service {
public:
    explicit AnalyticsRecorder(std::filesystem::path dataFolder);

    static AnalyticsRecorder& install(engine::World& world, const std::filesystem::path& dataFolder);
    /// The world's recorder, or null (nothing is recorded then).
    static AnalyticsRecorder* of(const engine::World& world) { return world.service<AnalyticsRecorder>(); }

    /// Appends one line; false (and logged) when the file cannot be written.
    bool record(std::string_view service, std::string_view event,
                const nlohmann::json& params = nlohmann::json::object());

    const std::filesystem::path& file() const { return file_; }
    int recorded() const { return recorded_; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    int recorded_ = 0;
};

/// Records through the world's recorder when there is one; a world without it records nothing.
void recordAnalytics(engine::World& world, std::string_view service, std::string_view event,
                     const nlohmann::json& params = nlohmann::json::object());

}  // namespace game
