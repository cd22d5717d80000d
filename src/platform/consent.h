#pragma once
// The consent form service, as the consent scene sees it: it learns whether this player must be
// asked for advertising consent, shows the form when so, and answers whether adverts may be
// requested and whether the player consented.
//
// One implementation is installed in the world (ConsentService::of). Here that is the local
// consent service (platform/local/local_consent.h), whose form the game draws. Every callback
// arrives on the main thread in a later frame than its request.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace platform {

/// Where the service pretends the device is, for testing the form.
enum class DebugGeography { Disabled, EEA, NotEEA, RegulatedUSState, Other };

enum class ConsentStatus {
    Unknown,      ///< not asked yet, or the last update failed
    NotRequired,  ///< this player need not be asked
    Required,     ///< the form must be answered
    Obtained      ///< the player answered the form (either way)
};

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

class ConsentService : public engine::Service {
public:
    /// Empty on success, else the error's message.
    using Done = std::function<void(const std::optional<std::string>& error)>;

    static ConsentService& install(engine::World& world, std::unique_ptr<ConsentService> service);
    static ConsentService* of(const engine::World& world) { return world.service<ConsentService>(); }

    virtual void requestConsentInfoUpdate(const ConsentRequest& request, Done done) = 0;
    virtual void loadAndShowConsentFormIfRequired(Done done) = 0;
    /// Adverts may be requested: consent was answered or is not needed.
    virtual bool canRequestAds() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    /// The player agreed to personalised adverts, or need not be asked. A declined form, an
    /// unanswered one and an unknown state are all false.
    virtual bool consentGiven() const = 0;
};

const char* consentStatusName(ConsentStatus status);

}  // namespace platform
