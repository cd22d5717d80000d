/*
 * Takes the consent scene from its first frame to a single hand-off, and starts the second advert
 * network on the way. Control runs from onFirstFrame through gatherConsent to finishGathering,
 * which either starts the network or hands over at once; the network's answer also ends in
 * switchToPluginScene. The start state is shared through the world, while the hand-off flag
 * belongs to the component. Consent values are passed on before the advert controller starts. A
 * separate manager starts the same network after a short delay.
 */
#include "game/services/google_app_tracking.h"

#include "engine/core/log.h"
#include "game/common/world_state.h"
#include "game/services/ad_constants.h"
#include "game/services/ad_controller.h"
#include "game/services/app_open_ads.h"
#include "game/stage/scene_loads.h"
#include "platform/adverts.h"

namespace GpAppTrackingg {
namespace {
// Kept in the world's state and not in the component, so that a network answer can still settle it
// after the component has gone.
struct NetworkStart : engine::Service {
    std::optional<bool> initialized;
};
const char* stateName(platform::AdapterStatus::State s) {
    return s == platform::AdapterStatus::State::Ready ? "Ready" : "NotReady";
}
}  // namespace

std::optional<bool>& GoogleAppTracking::_isInitialized() {
    return game::worldState<NetworkStart>().initialized;
}

GoogleAppTracking::GoogleAppTracking() : TEST_DEVICE_IDS(game::AdsIds::TestDeviceIds()) {}

bool GoogleAppTracking::CanRequestAds() const {
    const platform::ConsentService* consent = platform::ConsentService::of(world());
    return consent && consent->canRequestAds();
}

platform::ConsentRequest GoogleAppTracking::request() const {
    return {.tagForUnderAgeOfConsent = false,
            .debugGeography = debugGeography,
            .testDeviceHashedIds = TEST_DEVICE_IDS};
}

void GoogleAppTracking::onFirstFrame() {
    // These settings are made before either path below can reach startNetwork, so they are in
    // place when the network is initialised.
    if (platform::SecondAdService* network = platform::SecondAdService::of(world())) {
        network->setPauseOnBackground(true);
        network->setRaiseEventsOnMainThread(true);
        network->setTestDeviceIds(TEST_DEVICE_IDS);
    }
    if (CanRequestAds()) startNetwork();  // consent given in an earlier run
    gatherConsent();
    // The forced hand-off covers a form or network that never answers; with the default it comes
    // after 20 seconds. Whichever path arrives later finds hasCalledSceneShift set and does
    // nothing.
    if (shouldAutoShift) invoke(METHOD(switchToPluginScene), waitForSeconds);
}

void GoogleAppTracking::startNetwork() {
    // Any value ends the matter here, a start under way (false) as much as a finished one (true).
    // With consent from an earlier run, the first call starts the network and the second, from
    // finishGathering, hands over without waiting for its answer.
    if (_isInitialized().has_value()) {
        switchToPluginScene();
        return;
    }
    platform::SecondAdService* network = platform::SecondAdService::of(world());
    if (!network) {
        engine::log::error("no second advert network is installed: it stays off");
        switchToPluginScene();
        return;
    }
    // Set before initialize(), so that a callback that runs at once is not overwritten afterwards
    // with "under way".
    _isInitialized() = false;
    engine::log::info("Initializing the second advert network");
    const platform::ConsentService* consent = platform::ConsentService::of(world());
    network->setPersonalisedAds(consent && consent->consentGiven());
    engine::Ref<GoogleAppTracking> self = this;
    network->initialize([self](const std::optional<platform::InitializationStatus>& status) {
        // The start state belongs to the process; only a consent scene still here hands over.
        if (!status) {
            engine::log::error("The second advert network failed to start");
            // Back to empty, not to false: a later startNetwork may then try again, whereas false
            // would make it hand over without a start.
            _isInitialized().reset();
        } else {
            for (const auto& [name, adapter] : *status)
                engine::log::info("Adapter {0} is {1}", name, stateName(adapter.state));
            engine::log::info("The second advert network has started");
            _isInitialized() = true;
        }
        if (self) self->switchToPluginScene();
    });
}

void GoogleAppTracking::gatherConsent() {
    engine::log::info("Gathering consent.");
    platform::ConsentService* consent = platform::ConsentService::of(world());
    if (!consent) {
        // Without the service CanRequestAds() is false, so this path ends in OnConsentFail and the
        // hand-off.
        finishGathering(std::string("no consent form service is installed"));
        return;
    }
    engine::Ref<GoogleAppTracking> self = this;
    consent->requestConsentInfoUpdate(request(), [self, consent](const std::optional<std::string>& error) {
        if (!self) return;  // the scene is gone: its hand-off has happened
        // Neither case needs the form: after an error there is nothing more to ask for here, and
        // adverts that may already be requested need no further answer.
        if (error || self->CanRequestAds()) {
            self->finishGathering(error);
            return;
        }
        consent->loadAndShowConsentFormIfRequired([self](const std::optional<std::string>& formError) {
            if (self) self->finishGathering(formError);
        });
    });
}

// An error is only logged. CanRequestAds() alone decides what follows, so when the update fails
// but earlier consent still holds, OnConsentSucess is raised and the network is started.
void GoogleAppTracking::finishGathering(const std::optional<std::string>& error) {
    if (error) {
        engine::log::info("Failed to gather consent with error: {}", *error);
    } else if (const platform::ConsentService* consent = platform::ConsentService::of(world())) {
        engine::log::info("Consent status: {}", platform::consentStatusName(consent->consentStatus()));
    }
    if (CanRequestAds()) {
        OnConsentSucess.raise();
        startNetwork();
    } else {
        OnConsentFail.raise();
        switchToPluginScene();
    }
}

void GoogleAppTracking::switchToPluginScene() {
    if (hasCalledSceneShift) return;
    // Set before the work below, so that a call arriving in the middle of it stops at the test
    // above and adverts are not started twice.
    hasCalledSceneShift = true;
    if (shouldShowAOAOnCMP) {
        game::AppOpenAdManager& manager = game::AppOpenAdManager::Instance();
        manager.showShowOpenAdOnOpen = true;
        if (shouldSkipOnFirstSession && game::AdConstants::getGameSession() == 1)
            engine::log::info("------- App open canceled due to first session");
        else
            manager.LoadAOA();
    }
    // What the player answered, as it was answered: no answer and a refusal are no consent.
    const platform::ConsentService* consent = platform::ConsentService::of(world());
    // A missing consent service counts as a refusal: `given` is false and "do_not_sell" is sent as
    // "true".
    bool given = consent && consent->consentGiven();
    if (platform::AdService* ads = platform::AdService::of(world())) {
        ads->setConsent(given);
        ads->setMetaData("do_not_sell", given ? "false" : "true");
    }
    // startNetwork may have set this from an earlier run's consent, before the form was answered,
    // so the current answer is passed again.
    if (platform::SecondAdService* network = platform::SecondAdService::of(world()))
        network->setPersonalisedAds(given);
    // Comes after the consent values have been passed on, so that adverts do not start ahead of
    // the player's answer.
    if (game::AdController* controller = game::AdController::instance.get())
        controller->StartAdController();
    else
        engine::log::warn("no advert controller in the consent scene: adverts stay off");
    if (flowType == CmpShiftType::PREFAB) {
        if (flowPrefab) world().clone(*flowPrefab);
    } else {
        game::scenes::load(world(), game::scenes::Load::AfterConsent);
    }
}

}  // namespace GpAppTrackingg

namespace game {

engine::Routine AdmobInitlizationManager::starting() {
    // Game time stands still at a time scale of 0, so a wait in game seconds would not end; a
    // stopped game waits two real seconds instead. The scale is read once, before the wait.
    if (world().time().timeScale() == 0)
        co_await engine::realSeconds(2);
    else
        co_await engine::seconds(1);
    platform::SecondAdService* network = platform::SecondAdService::of(world());
    if (!network) {
        engine::log::error("The second advert network cannot start: none is installed");
        co_return;
    }
    network->setPauseOnBackground(true);
    network->setRaiseEventsOnMainThread(true);
    // The callback holds the world and not this manager, which it does not need, and looks the
    // service up again when the answer comes.
    engine::World* w = &world();
    network->initialize([w](const std::optional<platform::InitializationStatus>&) {
        if (platform::SecondAdService* again = platform::SecondAdService::of(*w)) {
            again->setPauseOnBackground(true);
            again->setRaiseEventsOnMainThread(true);
        }
        admobSdkInitializationAddition.raise();
    });
}

}  // namespace game
