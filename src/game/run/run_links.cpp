/*
 * Gives the run's rules one-call access to events, sounds, adverts and mesh breaking, looking each
 * manager up anew at every call. The event helpers build a name from the level number and pass it
 * to sendEvent, which alone talks to the hub. Both advert requests go through showAd, while
 * breakObject needs no manager and works on the object's own component.
 */
#include "game/run/run_links.h"

#include "engine/core/log.h"
#include "game/common/game_number.h"
#include "game/services/ad_controller.h"
#include "game/shell/destroy_mesh.h"
#include "game/shell/game_manager.h"
#include "game/shell/level_event_names.h"

namespace game::run {

int levelNumber() {
    GameManager* hub = GameManager::Instance.get();
    return hub ? number::add(hub->LevelNo, 1) : 1;
}

void sendEvent(std::string_view name) {
    if (GameManager* hub = GameManager::Instance.get())
        hub->FireBaseEvents(name);
    else
        engine::log::debug("no game manager: event {} not sent", name);
}

void sendLevelEvent(std::string_view stem) { sendEvent(levelEventName(stem, levelNumber())); }

// Zeros are added to the stem, not the number: "Click_" gives "Click_007" at level 7, "Click_042"
// at 42 and "Click_123" at 123.
void sendPaddedEvent(std::string_view stem) {
    std::string low = std::string(stem) + "00", mid = std::string(stem) + "0";
    sendEvent(bandedEventName({low, mid, stem}, levelNumber()));
}

void playSound(const engine::AudioClip* SoundManager::*clip) {
    if (SoundManager* manager = SoundManager::Instance.get()) manager->PlaySound(manager->*clip);
}

namespace {
/// Asks the advert controller for an advert; without one the request is logged and skipped.
void showAd(AdController::AdType type, std::string_view what, std::string_view from) {
    AdController* controller = AdController::instance.get();
    if (!controller) {
        engine::log::info("no advert controller: {} for {} skipped", what, from);
        return;
    }
    controller->ShowAd(type);
}
}  // namespace

// The tag is stored before the advert is asked for, so it also stays set when the request is
// skipped.
void requestRewarded(std::string_view tag, std::string_view from) {
    Constants::WatchVideo = std::string(tag);
    showAd(AdController::REWARDED, "rewarded advert", from);
}

void requestInterstitial(std::string_view from) { showAd(AdController::INTERSTITIAL, "interstitial", from); }

void breakObject(engine::Object& object) {
    // Through the object's own breakable marker, added when content gave it none.
    DestroyMesh* breakable = object.getComponent<DestroyMesh>();
    if (!breakable) breakable = &object.addComponent<DestroyMesh>();
    breakable->ExplodeMesh();
}

}  // namespace game::run
