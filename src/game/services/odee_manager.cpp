/*
 * Starts the audio advert service two seconds after the manager's creation, and sets up one icon
 * placement once the service reports success. The start answers arrive through subscriptions, and
 * flags record what has been subscribed so that destruction can undo it. The free functions decide
 * from the remote configuration and the stored level whether adverts may be shown, and a small
 * component at the end starts the in-game advert service.
 */
#include "game/services/odee_manager.h"

#include "engine/core/log.h"
#include "engine/render/components.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/services/ad_constants.h"
#include "game/services/remote_config_manager.h"
#include "platform/in_game_adverts.h"

namespace game {

void OdeeManager::onCreate() {
    // A duplicate leaves before the delayed call is set up, so it never starts the service or
    // subscribes to it.
    if (Instance && Instance.get() != this) {
        world().destroy(object());
        return;
    }
    Instance = this;
    // Scene values win; the shared ids only fill gaps. Both must be set before the delayed call
    // uses them.
    if (APP_KEY.empty()) APP_KEY = AdsIds::AudioAdAppKey();
    if (iconId.empty()) iconId = AdsIds::AudioIconPlacement();
    invoke(METHOD(InitializeOdeeSDK), 2.0f);
}

void OdeeManager::InitializeOdeeSDK() {
    platform::AudioAdService* service = platform::AudioAdService::of(world());
    FAIL_NULL(service);
    // A call made while a start is under way must not subscribe again: that would overwrite the
    // stored handles, and the first pair could no longer be removed.
    if (!service->isStarted() && !_isInitializationInProgress) {
        // The service can answer after this manager has gone, so the callbacks hold a reference
        // that they test before use.
        engine::Ref<OdeeManager> self(this);
        success_ = service->onStartSucceeded.subscribe([self] {
            if (self) self->startSucceeded();
        });
        failure_ = service->onStartFailed.subscribe([self](std::string_view reason) {
            if (self) self->startFailed(reason);
        });
        subscribed_ = true;
        _isInitializationInProgress = true;
    }
    service->setLogLevel(platform::AudioAdLogLevel::Debug);
    service->start(APP_KEY);
}

void OdeeManager::unsubscribeStart() {
    platform::AudioAdService* service = platform::AudioAdService::of(world());
    // onDestroy calls this whether or not a start was tried, so without subscriptions it does
    // nothing.
    if (!subscribed_ || !service) return;
    service->onStartSucceeded.unsubscribe(success_);
    service->onStartFailed.unsubscribe(failure_);
    subscribed_ = false;
}

void OdeeManager::startSucceeded() {
    _isInitializationInProgress = false;
    unsubscribeStart();
    platform::AudioAdService* service = platform::AudioAdService::of(world());
    FAIL_NULL(service);
    // Position and size are addressed by iconId, so the icon is created under that id first.
    service->createAudioIconAd(iconId);
    service->setIconPosition(iconId, iconPositoon, xOffset, yOffset);
    service->setIconSize(iconId, adSize);
    if (service->placementExists(iconId)) {
        // The icon's own notices change nothing in the game.
        service->setPlacementCallbacks(iconId, {.availabilityChanged = [](bool) {},
                                                .shown = [] {},
                                                .showFailed = [](std::string_view) {},
                                                .reward = [](float) {}});
        // Tells onDestroy that there are callbacks to clear.
        placementSubscribed_ = true;
    }
    engine::log::info("audio advert service started");
}

void OdeeManager::startFailed(std::string_view reason) {
    _isInitializationInProgress = false;
    engine::log::warn("audio advert service failed to start: {}", reason);
}

void OdeeManager::ShowIconAd() {
    platform::AudioAdService* service = platform::AudioAdService::of(world());
    FAIL_NULL(service);
    service->showAd(iconId);
}

void OdeeManager::RemoveAd() {
    platform::AudioAdService* service = platform::AudioAdService::of(world());
    FAIL_NULL(service);
    // A call made while no advert is playing removes nothing.
    if (service->isAdPlaying()) service->removeAd(iconId);
}

void OdeeManager::onPause(bool paused) {
    if (platform::AudioAdService* service = platform::AudioAdService::of(world())) service->onPause(paused);
}

void OdeeManager::onDestroy() {
    // A start answer that comes after the scene is gone must not reach this manager.
    unsubscribeStart();
    platform::AudioAdService* service = platform::AudioAdService::of(world());
    // The placement is looked up again, since it may have gone after its callbacks were installed.
    if (placementSubscribed_ && service && service->placementExists(iconId))
        service->setPlacementCallbacks(iconId, {});
    // A duplicate destroyed in onCreate passes through here too; without the test it would clear
    // the reference to the first manager.
    if (Instance.get() == this) Instance = nullptr;
}

bool audioIconAllowed(const RemoteConfigManager* remote, int currentLevel) {
    // With Odeeo_ad at 5, level 4 is refused and level 5 allowed. Level 0 is refused even when
    // Odeeo_ad is 0, and without a remote configuration no level is allowed.
    return remote && currentLevel != 0 && currentLevel >= remote->Odeeo_ad;
}

bool showAudioIconWhenAllowed(engine::World& world) {
    int level = engine::preferences(world).getInt(prefs::CurrentLevel);
    if (!audioIconAllowed(RemoteConfigManager::instance.get(), level)) return false;
    OdeeManager* manager = OdeeManager::Instance.get();
    if (!manager) return false;
    manager->ShowIconAd();
    // True means that the icon was asked for, not that it appeared: ShowIconAd reports no result.
    return true;
}

// A missing remote configuration counts as a no.
bool inGameAdvertsAllowed(const RemoteConfigManager* remote) { return remote && remote->Gadsme_ad; }

void GadsmeListene::onFirstFrame() {
    platform::InGameAdService* service = platform::InGameAdService::of(world());
    FAIL_NULL(service);
    // The camera is handed over before start(), so the service has it from the beginning.
    service->setCamera(mainCamera.get());
    service->start();
}

}  // namespace game
