/*
 * Three analytics services write their events to one shared log file and answer with an error
 * text, or with nullopt when the event was taken. installLocalAnalytics creates the log and gives
 * each service a share in it, so one object holds the switches for all three. A refusal returns
 * before the write and leaves no line in the file.
 */
#include "platform/local/local_analytics.h"

#include <fmt/format.h>

namespace platform::local {
namespace {
SendError refused(std::string_view service, std::string_view event) {
    return fmt::format("the {} service refused '{}'", service, event);
}
}  // namespace

AnalyticsLog::AnalyticsLog(const std::filesystem::path& folder)
    : file(folder.empty() ? std::filesystem::path() : folder / analytics::FileName) {}

// Params that are not an object, null for instance, are written as {}, so "params" is an object in
// every line.
void AnalyticsLog::write(std::string_view service, std::string_view event, const EventParams& params) {
    file.append({{"service", service},
                 {"event", event},
                 {"params", params.is_object() ? params : EventParams::object()}});
}

LocalCloudAnalytics* LocalCloudAnalytics::of(const engine::World& world) {
    return dynamic_cast<LocalCloudAnalytics*>(CloudAnalytics::of(world));
}

void LocalCloudAnalytics::checkDependencies(std::function<void(DependencyStatus)> done) {
    // Counted first, so the callback already sees the new number; it runs before this call
    // returns.
    ++checks_;
    done(log_->dependencies);
}

SendError LocalCloudAnalytics::logEvent(std::string_view name, const EventParams& params) {
    if (log_->refuseCloud) return refused(analytics::Cloud, name);
    log_->write(analytics::Cloud, name, params);
    return std::nullopt;
}

SendError LocalAttribution::sendEvent(std::string_view name, const EventParams& params) {
    if (log_->refuseAttribution) return refused(analytics::Attribution, name);
    log_->write(analytics::Attribution, name, params);
    return std::nullopt;
}

SendError LocalAttribution::logAdRevenue(const AdRevenueRecord& record) {
    if (log_->refuseAttribution) return refused(analytics::Attribution, analytics::AdRevenueEvent);
    EventParams params = {{"monetization_network", record.monetizationNetwork},
                          {"mediation_network", mediationNetworkName(record.mediationNetwork)},
                          {"currency", record.currency},
                          {"revenue", record.revenue}};
    // Extra fields win over the standard ones: an extra "revenue" of 0.02 replaces a record's
    // 0.01. An extra that is not an object is left out.
    if (record.extra.is_object()) params.update(record.extra);
    log_->write(analytics::Attribution, analytics::AdRevenueEvent, params);
    return std::nullopt;
}

SendError LocalGameAnalytics::customEvent(std::string_view name, const EventParams& params) {
    // Tested before the refusal switch, so an uninitialised service reports that first.
    if (!initialized_)
        return fmt::format("the game-analytics service is not initialised: '{}' dropped", name);
    if (log_->refuseGameAnalytics) return refused(analytics::GameAnalytics, name);
    log_->write(analytics::GameAnalytics, name, params);
    return std::nullopt;
}

AnalyticsLog& installLocalAnalytics(engine::World& world, const std::filesystem::path& folder) {
    auto log = std::make_shared<AnalyticsLog>(folder);
    CloudAnalytics::install(world, std::make_unique<LocalCloudAnalytics>(log));
    Attribution::install(world, std::make_unique<LocalAttribution>(log));
    GameAnalytics::install(world, std::make_unique<LocalGameAnalytics>(log));
    // The services keep the log alive, so the reference holds as long as one of them does.
    return *log;
}

}  // namespace platform::local
