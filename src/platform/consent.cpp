/*
 * Registers the consent service with the world, which takes ownership, and spells consent states
 * as upper-case text.
 */
#include "platform/consent.h"

namespace platform {

ConsentService& ConsentService::install(engine::World& world, std::unique_ptr<ConsentService> service) {
    return world.addService<ConsentService>(std::move(service));
}

const char* consentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "UNKNOWN";
        case ConsentStatus::NotRequired:
            return "NOT_REQUIRED";
        case ConsentStatus::Required:
            return "REQUIRED";
        case ConsentStatus::Obtained:
            return "OBTAINED";
    }
    // Reached only by a value outside the enum, since each named status returns above.
    return "?";
}

}  // namespace platform
