/*
 * Turns two analytics enums into text and registers the three analytics services with the world.
 * Each install moves ownership of the service to the world and returns the reference the world
 * answers with.
 */
#include "platform/analytics.h"

namespace platform {

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        // Leaves the switch for the shared return below, so a value cast from outside the enum
        // also reads "UnavailableOther".
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

const char* mediationNetworkName(MediationNetwork network) {
    // Only SecondNetwork is tested for; any other value reads "mediation".
    return network == MediationNetwork::SecondNetwork ? "second_network" : "mediation";
}

CloudAnalytics& CloudAnalytics::install(engine::World& world, std::unique_ptr<CloudAnalytics> service) {
    return world.addService<CloudAnalytics>(std::move(service));
}

Attribution& Attribution::install(engine::World& world, std::unique_ptr<Attribution> service) {
    return world.addService<Attribution>(std::move(service));
}

GameAnalytics& GameAnalytics::install(engine::World& world, std::unique_ptr<GameAnalytics> service) {
    return world.addService<GameAnalytics>(std::move(service));
}

}  // namespace platform
