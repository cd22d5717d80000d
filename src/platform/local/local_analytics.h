#pragma once
// The local analytics services: the cloud analytics, install-attribution and game-analytics
// services of platform/analytics.h as they run on this machine. Every event each of them takes is
// one JSON line in analytics.jsonl (in the folder they are given, beside the preference store),
// in the order sent, naming the service:
//     {"service":"cloud","event":"Start_level_1","params":{}}
//     {"service":"attribution","event":"ad_revenue","params":{"revenue":0.01,...}}
// Names are written whole, however long. Nothing reads the file back in the game.
//
// Tests and the script driver can make the dependency check fail and make a service refuse its
// events, as a broken network or SDK would. The script commands, which also steer the local
// remote configuration (local_remote_config.h):
//   analytics deps ok|fail           what the next dependency checks answer
//   analytics refuse cloud|attribution|game on|off
//   remote next completed|cancelled|faulted|pending   how the next fetch ends
//   remote next throttled SECONDS    the next fetch is throttled for that long
//   remote set JSON...               writes the override file beside the store (the words joined)
//   remote clear                     removes the override file
// Each answers an error while its service is not the local one.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/analytics.h"
#include "platform/local/jsonl_file.h"

namespace engine {
class ScriptDriver;
}  // namespace engine

namespace platform::local {

namespace analytics {
inline constexpr std::string_view Cloud = "cloud";
inline constexpr std::string_view Attribution = "attribution";
inline constexpr std::string_view GameAnalytics = "game_analytics";
inline constexpr std::string_view FileName = "analytics.jsonl";
inline constexpr std::string_view AdRevenueEvent = "ad_revenue";  ///< an attribution revenue record
}  // namespace analytics

/// What the three local services share: the file and the switches that make them fail.
struct AnalyticsLog {
    explicit AnalyticsLog(const std::filesystem::path& folder);
    void write(std::string_view service, std::string_view event, const EventParams& params);

    JsonlFile file;
    DependencyStatus dependencies = DependencyStatus::Available;  ///< what the next checks answer
    bool refuseCloud = false, refuseAttribution = false, refuseGameAnalytics = false;
};

class LocalCloudAnalytics : public CloudAnalytics {
public:
    explicit LocalCloudAnalytics(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}
    static LocalCloudAnalytics* of(const engine::World& world);

    void setConsent(const AnalyticsConsent& consent) override { consent_ = consent; }
    void checkDependencies(std::function<void(DependencyStatus)> done) override;
    void setCrashCollection(bool enabled) override { crashCollection_ = enabled; }
    SendError logEvent(std::string_view name, const EventParams& params) override;

    AnalyticsLog& log() { return *log_; }
    const AnalyticsConsent& consent() const { return consent_; }
    bool crashCollection() const { return crashCollection_; }
    int dependencyChecks() const { return checks_; }

private:
    std::shared_ptr<AnalyticsLog> log_;
    AnalyticsConsent consent_;
    bool crashCollection_ = false;
    int checks_ = 0;
};

class LocalAttribution : public Attribution {
public:
    explicit LocalAttribution(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}
    SendError sendEvent(std::string_view name, const EventParams& params) override;
    SendError logAdRevenue(const AdRevenueRecord& record) override;

private:
    std::shared_ptr<AnalyticsLog> log_;
};

class LocalGameAnalytics : public GameAnalytics {
public:
    explicit LocalGameAnalytics(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}
    void initialize() override { initialized_ = true; }
    bool isInitialized() const override { return initialized_; }
    SendError customEvent(std::string_view name, const EventParams& params) override;

private:
    std::shared_ptr<AnalyticsLog> log_;
    bool initialized_ = false;
};

/// Installs the three services, writing to `folder`/analytics.jsonl (nothing is written for an
/// empty folder); returns their shared log.
AnalyticsLog& installLocalAnalytics(engine::World& world, const std::filesystem::path& folder);
/// The "analytics ..." and "remote ..." commands above.
void addAnalyticsCommands(engine::ScriptDriver& driver, engine::World& world);

}  // namespace platform::local
