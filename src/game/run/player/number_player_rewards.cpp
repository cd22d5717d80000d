// NumberPlayer's rewarded grants, paid when the advert of a request closes (the shell's reward
// dispatch calls them by tag): the base number's +1 and doubling, the track's rewarded number,
// the fire rate of a rewarded gate, and the revive that steps the player back and resumes.

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/player_shoot_controller.h"

namespace game {

namespace {

constexpr float kReviveStepBack = 50;  ///< world units a revive moves the player back

}  // namespace

void NumberPlayer::IncreasePlayerNum() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::PlayerNumber, number::add(prefs.getInt(prefs::PlayerNumber), 1));
    AddNum(number::add(number, 1));
    gainFeedback();
}

void NumberPlayer::BaseNumber2X() {
    AddNum(number::multiply(number, 2));
    gainFeedback();
    hub::sendPaddedEvent("Rewarded_BaseNumber_2X_Closed_");
}

void NumberPlayer::AddNumRew() { AddNum(number::add(number, rewnum)); }

void NumberPlayer::IncreaseRangeOnRewarded() {
    FAIL_NULL(shootController);
    shootController->_fireRate = currentfirerate;
}

void NumberPlayer::AudioMobReward() {
    AddNum(number::add(number, rewnum));
    if (hub::levelNumber() >= 100)
        hub::sendLevelEvent("Rewarded_TTrigger_GetGreaterNumber_Track_Closed_");
    else
        hub::sendPaddedEvent("Rewarded_Trigger_GetGreaterNumber_Track_Closed_");
}

void NumberPlayer::RevivePlayer() {
    if (ChildAnim) ChildAnim->setBool("Complete", false);
    IsRevive = true;
    movebackpos = playerTransform().position() - glm::vec3(0, 0, kReviveStepBack);
    if (AllNumber) AllNumber->transform().setLocalPose({0, -0.6f, 0}, glm::quat(1, 0, 0, 0));
    IsMoveBack = true;
    setMoverEnabled(false);
    startRoutine(StartMoving());
}

}  // namespace game
