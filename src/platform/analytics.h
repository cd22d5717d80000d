#pragma once
// The analytics services of a phone, as the game sees them:
//   CloudAnalytics   named events with parameters, the consent settings, the platform's
//                    dependency check and the crash-report switch;
//   Attribution      the install-attribution service: named events and ad-revenue records;
//   GameAnalytics    the game-analytics service: started by the game, custom events once started.
//
// Each is a world service of its own (CloudAnalytics::of and so on); here the local stand-ins of
// platform/local/local_analytics.h answer, on a phone the vendors' services stand behind the same
// calls. Data flows game -> service. A send answers at once whether the service took the event:
// an empty SendError, or the service's reason; no service ever raises an error into the game.
// The dependency check answers on the main thread, inside the call when the answer is already
// known (the local stand-in always knows it), else in a later frame.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace platform {

/// Named parameters of an event: a JSON object of texts and numbers.
using EventParams = nlohmann::json;
/// Why a service refused an event; empty when it took it.
using SendError = std::optional<std::string>;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdating,
    UnavailableOther
};
const char* dependencyStatusName(DependencyStatus status);

struct AnalyticsConsent {
    bool adUserData = false, analyticsStorage = false, adPersonalization = false, adStorage = false;
};

class CloudAnalytics : public engine::Service {
public:
    static CloudAnalytics& install(engine::World& world, std::unique_ptr<CloudAnalytics> service);
    static CloudAnalytics* of(const engine::World& world) { return world.service<CloudAnalytics>(); }

    virtual void setConsent(const AnalyticsConsent& consent) = 0;
    /// Checks, and where it can repairs, what the platform needs; `done` gets the outcome.
    virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void setCrashCollection(bool enabled) = 0;
    virtual SendError logEvent(std::string_view name, const EventParams& params) = 0;
};

/// The attribution service's own names for the two advert sources the game uses.
enum class MediationNetwork { Mediation, SecondNetwork };
const char* mediationNetworkName(MediationNetwork network);

/// One advert's revenue, as the attribution service takes it.
struct AdRevenueRecord {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::Mediation;
    std::string currency;
    double revenue = 0;
    EventParams extra = EventParams::object();  ///< "ad_unit", "ad_type"
};

class Attribution : public engine::Service {
public:
    static Attribution& install(engine::World& world, std::unique_ptr<Attribution> service);
    static Attribution* of(const engine::World& world) { return world.service<Attribution>(); }

    virtual SendError sendEvent(std::string_view name, const EventParams& params) = 0;
    virtual SendError logAdRevenue(const AdRevenueRecord& record) = 0;
};

class GameAnalytics : public engine::Service {
public:
    static GameAnalytics& install(engine::World& world, std::unique_ptr<GameAnalytics> service);
    static GameAnalytics* of(const engine::World& world) { return world.service<GameAnalytics>(); }

    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    /// Refused while the service is not initialised.
    virtual SendError customEvent(std::string_view name, const EventParams& params) = 0;
};

}  // namespace platform
