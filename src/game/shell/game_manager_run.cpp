// GameManager: the start tap, the camera glide, the level-complete panel with its one-time review
// prompt, the countdown panels and the panel buttons.

#include <fmt/format.h>

#include <cmath>
#include <glm/gtx/compatibility.hpp>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/panel_exit.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/progression/new_skin_filler.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/services/ad_controller.h"
#include "game/services/advert_requests.h"
#include "game/services/game_analytics_manager.h"
#include "game/services/inapp_review_manager.h"
#include "game/shell/game_manager.h"
#include "game/stage/object_mover.h"
#include "game/stage/scene_loads.h"
#include "platform/store_review.h"

namespace game {

bool GameManager::startTapBlocked() const {
    return (SkinPannel && SkinPannel->activeInHierarchy()) ||
           (ModernNumPannel && ModernNumPannel->activeInHierarchy()) || IsTutorial || IsMergePanel;
}

void GameManager::tapToStart() {
    // A tap that belongs to the interface (no event system to ask, or an element selected) leaves
    // the run waiting; an open panel also holds the camera glide for this frame.
    if (!IsPlayerRun && world().input().mouseButtonDown(0) && hasEventSystem(world()) &&
        !currentSelection(world())) {
        if (startTapBlocked()) return;
        if (MainPlayer) {
            MainPlayer->setEnabled(true);
            if (auto* shooter = MainPlayer->getComponent<PlayerShootController>()) shooter->setEnabled(true);
        } else {
            engine::log::error("GameManager: no MainPlayer to start");
        }
        IsPlayerRun = true;
        showMenuFor(MenuMoment::RunStart);
        engine::log::info("PlayeGameHere");
    }
    cameraGlide();
}

void GameManager::cameraGlide() {
    if (!IsOnClick || !MainCamera || !CameraAnglesFocus) return;
    float dt = world().time().deltaTime();
    engine::Transform& camera = MainCamera->transform();
    camera.setRotation(glm::slerp(camera.rotation(), CameraAnglesFocus->transform().rotation(),
                                  std::clamp(dt * 3, 0.0f, 1.0f)));
    glm::vec3 p = camera.position();
    camera.setPosition(glm::mix(p, glm::vec3(p.x, p.y, -13.67f), std::clamp(dt * 3, 0.0f, 1.0f)));
}

void GameManager::askForReviewOnce() {
    auto& prefs = engine::preferences(world());
    if (prefs.getInt(prefs::RatingReview) != 0 || LevelNo <= 0) return;
    if (!world().device().internetReachable()) {
        engine::log::info("Internet is not available.");
        return;
    }
    engine::log::info("Internet is available.");
    requestStoreReview();
    prefs.setInt(prefs::RatingReview, 1);
}

void GameManager::requestStoreReview() {
    // The advert controller's in-app review manager owns the store's review flow.
    AdController* ads = AdController::instance.get();
    if (!ads || !ads->iapInstance) {
        engine::log::warn("no advert controller: review not requested");
        return;
    }
    ads->iapInstance->showRateMenu();
}

void GameManager::reportLevelEnd() {
    int n = number::add(engine::preferences(world()).getInt(prefs::CurrentLevel), 1);
    // The game-analytics level event; the analytics facade's LevelStatus does nothing.
    if (ByteBrewAnalyticsManager* gameAnalytics = ByteBrewAnalyticsManager::instance.get())
        gameAnalytics->LevelEvent(ByteBrewAnalyticsManager::Completed, n);
    else
        engine::log::warn("no game-analytics manager: level {} end not reported", n);
}

void GameManager::ShowCompletePannel() {
    engine::log::info(">> ShowCompletePannel CALLED");
    askForReviewOnce();
    if (!CompletePannel) {
        engine::log::error(">> CompletePannel is NULL on GameManager!");
        return;
    }
    hub::showLevelEnd();
    adverts::requestInterstitial("ShowCompletePannel");
    reportLevelEnd();
}

engine::Routine GameManager::ShowCompletePopUp(float time) {
    co_await engine::seconds(time);
    // The bar gives way to the panel it leads to: it moves out first, unless it only stepped
    // aside (every skin owned) and was never really shown.
    auto* bar = SkinFillenUnlockPannel ? SkinFillenUnlockPannel->getComponent<NewSkinFiller>() : nullptr;
    if (bar && bar->IsUnlockAll) setShown(SkinFillenUnlockPannel, false);
    engine::Ref<GameManager> self(this);
    closePanel(SkinFillenUnlockPannel, [self] {
        if (!self) return;
        setShown(self->CompletePannel, true);
        self->askForReviewOnce();
    });
}

void GameManager::OnCompleteSkinFiller(float time) { startRoutine(ShowCompletePopUp(time)); }

void GameManager::showTimeLeft() {
    FAIL_NULL(timerText);
    int shown = int(std::floor(std::fmod(currentTime, 60.0f)));
    setLabel(*timerText, fmt::format("{:02}", shown));
}

engine::Routine GameManager::countDownPanel() {
    while (Win && currentTime > 1) {
        showTimeLeft();
        currentTime -= world().time().deltaTime();
        co_await engine::nextFrame();
    }
}

engine::Routine GameManager::timer() {
    co_await countDownPanel();
    auto& prefs = engine::preferences(world());
    if (prefs.getInt(prefs::AdValue) == 1) {
        engine::log::info("---------winn---------");
        if (NumberPlayer* player = NumberPlayer::Instance.get())
            player->ShowRevive();
        else
            engine::log::warn("no player number: the revive/complete flow is skipped");
        closePanel(timeradpanel);
    } else {
        engine::log::info("---------fasilad---------");
        prefs.setInt(prefs::AdValue, 1);
        // The advert halts the game: the panel moves out first.
        closePanel(timeradpanel, [] { adverts::requestInterstitial("timer"); });
    }
}

engine::Routine GameManager::timer_Fail() {
    co_await countDownPanel();
    // The panel moves out, then the advert and the reload, as before, in one frame.
    engine::Ref<GameManager> self(this);
    closePanel(timeradpanel, [self] {
        adverts::requestInterstitial("timer_Fail");
        if (self) scenes::load(self->world(), scenes::Load::ReloadActive);
    });
}

void GameManager::Revive() {
    adverts::requestRewarded(rewards::ReviePlayer, "Revive");
    FireBaseEvents("Clicl_Revive_Btn");
}

void GameManager::OnClickFreeCash() {
    FalseAllBool();
    IsCash() = true;
    adverts::requestRewarded(rewards::FreeCash, "OnClickFreeCash");
    FireBaseEvents("OnClickFreeCashRewardAd");
}

void GameManager::showInterstitialAd() {
    adverts::requestInterstitial("showInterstitialAd");
    engine::log::info("ShowIntestatialAD");
}

void GameManager::timerad() {
    engine::log::info("-------------------------timerpanel-----------------");
    startRoutine(timer());
}

void GameManager::timerad_Fail() {
    setShown(timeradpanel, true);
    startRoutine(timer_Fail());
}

}  // namespace game
