#include "game/services/analytics_recorder.h"

#include <system_error>

#include "engine/core/log.h"

namespace game {

// The file stays open: opened for each event, every event cost a look-up of the file on the main
// thread, and the first one made the file in the middle of a run.
AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path dataFolder)
    : file_(std::move(dataFolder) / analytics::FileName), out_(file_, std::ios::app) {}

AnalyticsRecorder& AnalyticsRecorder::install(engine::World& world, const std::filesystem::path& dataFolder) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(dataFolder, ignored);
    return world.addService(std::make_unique<AnalyticsRecorder>(dataFolder));
}

bool AnalyticsRecorder::record(std::string_view service, std::string_view event,
                               const nlohmann::json& params) {
    nlohmann::json line = {{"service", service}, {"event", event}, {"params", params}};
    if (!out_) {  // not there at the start, or a write failed: tried again for each event
        out_.close();
        out_.clear();
        out_.open(file_, std::ios::app);
    }
    FAIL_IF(!out_,
            fmt::format("analytics file {} cannot be opened; event '{}' dropped", file_.string(), event),
            false);
    // Replace malformed UTF-8 rather than throw: an event name is never worth a crash. Each line
    // goes out at once, so a run that is killed keeps every event it recorded.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    FAIL_IF(!out_,
            fmt::format("analytics file {} could not be written; event '{}' dropped", file_.string(), event),
            false);
    ++recorded_;
    return true;
}

void recordAnalytics(engine::World& world, std::string_view service, std::string_view event,
                     const nlohmann::json& params) {
    if (auto* recorder = AnalyticsRecorder::of(world)) {
        recorder->record(service, event, params);
        return;
    }
    engine::log::debug("no analytics recorder: {} event '{}' not recorded", service, event);
}

}  // namespace game
