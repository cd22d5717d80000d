/*
 * Forwards the merge boards' requests to the game's single-instance services. Each call looks its
 * target up afresh, so nothing is cached between scenes, and a missing target ends in a log line
 * instead of a null access. Most misses are warnings; a missing sound manager or idle timer is
 * logged at debug level.
 */
#include "game/progression/progression_links.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/common/game_number.h"
#include "game/run/number_player.h"
#include "game/services/ad_controller.h"
#include "game/services/handle_ad_with_delay.h"
#include "game/shell/game_manager.h"

namespace game::progression {

void sendEvent(std::string_view name) {
    GameManager* hub = GameManager::Instance.get();
    if (!hub) {
        engine::log::warn("merge board: no game manager, event {} not sent", name);
        return;
    }
    hub->FireBaseEvents(name);
}

void sendLevelEvent(std::string_view stem) {
    GameManager* hub = GameManager::Instance.get();
    if (!hub) {
        engine::log::warn("merge board: no game manager, event {} not sent", stem);
        return;
    }
    // LevelNo counts from 0, so a stem of "PlayLevel_" with LevelNo 6 is sent as "PlayLevel_7".
    hub->FireBaseEvents(fmt::format("{}{}", stem, number::add(hub->LevelNo, 1)));
}

void refreshCashText() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub) {
        engine::log::warn("merge board: no game manager, cash label not refreshed");
        return;
    }
    hub->RefreshCashText();
}

void closeMergePanel() {
    if (GameManager* hub = GameManager::Instance.get())
        hub->IsMergePanel = false;
    else
        engine::log::warn("merge board: no game manager to close the merge panel on");
}

void playSound(const engine::AudioClip* SoundManager::*clip) {
    SoundManager* manager = SoundManager::Instance.get();
    if (!manager) {
        engine::log::debug("merge board: no sound manager, sound skipped");
        return;
    }
    // The caller names a clip field rather than passing a clip, so the field is read only once the
    // manager is known to exist.
    manager->PlaySound(manager->*clip);
}

void requestRewarded(std::string_view tag) {
    // The tag must be in place before the advert is shown, as the payout is chosen by it. It is
    // copied into a string of its own, so the caller's view need not outlive the call.
    Constants::WatchVideo = std::string(tag);
    AdController* ads = AdController::instance.get();
    if (!ads) {
        engine::log::warn("merge board: no advert controller, rewarded advert for {} not shown", tag);
        return;
    }
    ads->ShowAd(AdController::REWARDED);
}

void restartIdleTimer() {
    if (HandleAdWithDelay* timer = HandleAdWithDelay::Instance.get())
        timer->StartShowingAd();
    else
        engine::log::debug("merge board: no idle advert timer to restart");
}

void showOnPlayer(std::int32_t value) {
    NumberPlayer* player = NumberPlayer::Instance.get();
    if (!player) {
        engine::log::warn("merge board: no player number to show {} on", value);
        return;
    }
    player->AddNum(value);
}

}  // namespace game::progression
