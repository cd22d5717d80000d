// NumberPlayer's level end: the finale's completion (advance the level once, the finale pose, the
// complete panel once), the failed run's broken glyphs and reload, the step back's resumption,
// and the interstitial rule at the end of a level (interstitial_rule.h). Seconds of game time.

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/run/level_end/interstitial_rule.h"
#include "game/run/level_end/level_end_banking.h"
#include "game/run/player/number_player.h"
#include "game/services/advert_requests.h"
#include "game/services/game_analytics_manager.h"
#include "game/stage/destroy_mesh.h"
#include "game/stage/scene_loads.h"

namespace game {

// --- Completion ---

void NumberPlayer::CompleteNew() {
    banking::advanceLevel(world());
    CompleteInFinite();
}

void NumberPlayer::CompleteInFinite() {
    if (ChildAnim) ChildAnim->setBool("Complete", true);
    setMoverEnabled(false);
    startRoutine(CompleteLevel());
}

engine::Routine NumberPlayer::CompleteLevel() {
    co_await engine::nextFrame();
    if (ChildAnim) ChildAnim->setEnabled(false);
    if (ReviveCounter == 0) ReviveCounter = 1;
    // The panel opens once per level end, even when several finale contacts start this routine:
    // each opening asks for an interstitial and reports the level end.
    if (completePanelShown_) co_return;
    Hub* hub = Hub::Instance.get();
    if (!hub) {
        engine::log::error("CompleteLevel: no game manager, the complete panel stays hidden");
        co_return;
    }
    completePanelShown_ = true;
    hub->ShowCompletePannel();
}

void NumberPlayer::ShowRevive() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::AdValue, 1);
    hub::showLevelEnd();
    std::int32_t level = prefs.getInt(prefs::CurrentLevel);
    RemoteAdSettings* remote = remoteAdSettings(world());
    if (remote && remote->Time_Based_Ad_Check)
        Timer_Ad();
    else if (ShouldShowInterstitial(level))
        adverts::requestInterstitial("ShowRevive");
    if (ByteBrewAnalyticsManager* gameAnalytics = ByteBrewAnalyticsManager::instance.get())
        gameAnalytics->LevelEvent(ByteBrewAnalyticsManager::Completed, number::add(level, 1));
}

void NumberPlayer::ReloadScene() { scenes::load(world(), scenes::Load::AfterBanking); }

// --- The interstitial rule ---

bool NumberPlayer::ShouldShowInterstitial(int level) {
    return shouldShowInterstitial(level, remoteAdSettings(world()));
}

bool NumberPlayer::HardcodedAdLogic(int level) { return hardcodedInterstitial(level); }

void NumberPlayer::Timer_Ad() {
    RemoteAdSettings* remote = remoteAdSettings(world());
    FAIL_NULL(remote);
    if (timeBasedInterstitialDue(*remote)) adverts::requestInterstitial("Timer_Ad");
}

// --- Failure and the step back ---

engine::Routine NumberPlayer::ReplayGame(float time) {
    co_await engine::seconds(0.1f);
    BreakMesh();
    co_await engine::seconds(1.0f);
    engine::preferences(world()).setInt(prefs::AdValue, 2);
    co_await engine::seconds(time);
    // A scene with a countdown panel ends the failed run on it: the count, an interstitial, then
    // the same reload. Without one the reload comes at once.
    if (Hub* hub = Hub::Instance.get(); hub && hub->timeradpanel)
        hub->timerad_Fail();
    else
        scenes::load(world(), scenes::Load::ReloadActive);
}

engine::Routine NumberPlayer::StartMoving() {
    co_await engine::seconds(2.0f);
    IsMoveBack = false;
    setMoverEnabled(true);
}

void NumberPlayer::ReplaceMat() {
    if (!DestroyMat) {
        engine::log::warn("ReplaceMat: no failed-glyph material set");
        return;
    }
    for (auto& clone : SpwaningList) {
        if (!clone) continue;
        auto* r = clone->getComponent<engine::render::MeshRenderer>();
        if (!r) r = clone->getComponentInChildren<engine::render::MeshRenderer>(true);
        if (r) r->material = *DestroyMat;
    }
}

void NumberPlayer::BreakMesh() {
    for (auto& clone : SpwaningList)
        if (clone) breakObject(*clone);
}

}  // namespace game
