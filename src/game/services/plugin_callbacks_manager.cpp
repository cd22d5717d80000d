/*
 * Routes the advert controller's static events to the scene's game manager and dialogs.
 * Subscriptions last from onEnable to onDisable, and the saved ids are what lets onDisable remove
 * exactly these listeners. The lambdas hold a bare `this`, so a subscription must not outlive the
 * component.
 */
#include "game/services/plugin_callbacks_manager.h"

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/services/ad_constants.h"
#include "game/services/ad_controller.h"

namespace game {

void PluginCallBacksManager::onEnable() {
    reward_ = AdController::gaveRewardMethod.subscribe([this] { GaveReward(); });
    noVideo_ = AdController::noRewardedVideoMethod.subscribe([this] { NoRewardedVideo(); });
    review_ = AdController::reviewDialogMethod.subscribe([this] { promptReviewDialog(); });
}

void PluginCallBacksManager::onDisable() {
    AdController::gaveRewardMethod.unsubscribe(reward_);
    AdController::noRewardedVideoMethod.unsubscribe(noVideo_);
    AdController::reviewDialogMethod.unsubscribe(review_);
}

void PluginCallBacksManager::GaveReward() {
    // Looked up at each reward rather than kept, so the reward goes to the Hub that is current
    // when it is paid.
    Hub* hub = Hub::Instance.get();
    FAIL_IF(!hub, "a reward was paid but the scene has no GameManager: nothing is granted");
    hub->GaveReward();
}

void PluginCallBacksManager::NoRewardedVideo() {
    if (!noVideoDialog) return;
    engine::Object& dialog = world().clone(*noVideoDialog);
    dialog.setActive(true);  // the template may wait hidden in the scene
}

void PluginCallBacksManager::promptReviewDialog() {
    // A missing key reads as 1, so the dialog is offered until another value is stored.
    if (engine::preferences(world()).getInt(prefs::RateKey, 1) != 1) return;
    auto it = resources.find(kRateDialogResource);
    FAIL_IF(it == resources.end(), "no builder is registered for the rating dialog");
    it->second(world()).setActive(true);
}

void PluginCallBacksManager::DecideForReward() {
    if (AdConstants::sawRewarded()) {
        GaveReward();
        engine::log::info("DecideForReward GaveReward");
    } else {
        engine::log::info("DecideForReward CancelReward");
    }
}

}  // namespace game
