#include "game/run/level_end/needle_animation_events.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/cash_text.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/panel_exit.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/run/level_end/level_end_banking.h"
#include "game/run/player/number_player.h"
#include "game/services/advert_requests.h"

namespace game {
namespace {
constexpr std::string_view kClaimClickStem = "Rewarded_CompleteLevel_2XReward_Click_";

void show(const engine::Ref<Label>& label, std::int32_t value) {
    if (label) setLabel(*label, std::to_string(value));
}

void showCash(const engine::Ref<Label>& label, std::int32_t cash) {
    if (label) setLabel(*label, cashText(cash));
}
}  // namespace

// --- NeedleAnimationEvents ---

std::string NeedleAnimationEvents::levelTitle(int currentLevel) {
    return currentLevel < 9 ? fmt::format("LEVEL 0{}", currentLevel) : fmt::format("LEVEL {}", currentLevel);
}

void NeedleAnimationEvents::onEnable() {
    // A wrapped sum (an overflow of an older build) shows as negative cash: repair it here.
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::TotalCash, number::absolute(prefs.getInt(prefs::TotalCash)));
    if (Hub* hub = Hub::Instance.get()) hub->RefreshCashText();
}

void NeedleAnimationEvents::onFirstFrame() {
    instance = this;
    NumberPlayer* player = NumberPlayer::Instance.get();
    if (!player) engine::log::error("NeedleAnimationEvents: no player number, nothing to bank");
    rewardvalue = player ? CashValue(player->number) : 0;
    showCash(CashText, rewardvalue);
    showCash(TotalRewTxt, rewardvalue);
    if (LevelNoText)
        setLabel(*LevelNoText, levelTitle(engine::preferences(world()).getInt(prefs::CurrentLevel)));
}

void NeedleAnimationEvents::showZone(int multiplier) {
    MultiplierValue = multiplier;
    show(ValueText, multiplier);
    showCash(CashText, number::multiply(rewardvalue, multiplier));
}

void NeedleAnimationEvents::StopToGiveReward() {
    adverts::requestRewarded(rewards::ClaimCompleteRew, "NeedleAnimationEvents::StopToGiveReward");
    hub::sendPaddedEvent(kClaimClickStem);
    // The level counts as ended before the advert's outcome is known.
    banking::advanceLevel(world());
}

void NeedleAnimationEvents::EarnReward() {
    engine::log::info("GrantReward2X {}", MultiplierValue);
    NumberPlayer* player = NumberPlayer::Instance.get();
    FAIL_NULL(player);
    player->AddNum(number::multiply(player->number, MultiplierValue));
    banking::settleCash(*player);  // the reward is stored in the frame it is paid
    leavePanel();
    if (world().time().timeScale() < 1) world().time().setTimeScale(1);
}

void NeedleAnimationEvents::OnClickNoThanks() {
    // Stored before the panel's exit plays: a kill during it loses nothing.
    banking::advanceLevel(world());
    active = false;
    leavePanel();
}

void NeedleAnimationEvents::leavePanel() {
    // The panel moves out; the banking does not wait for it.
    if (Hub* hub = Hub::Instance.get()) closePanel(hub->CompletePannel);
    // A delayed call still fires on the hidden panel (a routine would stop with it).
    invoke(METHOD(StartAnim), 1.0f);
}

void NeedleAnimationEvents::StartAnim() {
    NumberPlayer* player = NumberPlayer::Instance.get();
    FAIL_NULL(player);
    banking::bankNumber(*player);
    if (Hub* hub = Hub::Instance.get()) setShown(hub->CoinAnim, true);
}

// --- ConpletePannel ---

int ConpletePannel::zoneOf(float a) {
    // Open ranges, as designed: the borders themselves (and 54 to 55) belong to no zone.
    struct Zone {
        float low, high;
        int multiplier;
    };
    static constexpr Zone kZones[] = {{55, 80, 2}, {20, 54, 3}, {-15, 20, 5}, {-50, -15, 3}, {-80, -50, 2}};
    for (const Zone& z : kZones)
        if (a > z.low && a < z.high) return z.multiplier;
    return 0;
}

void ConpletePannel::onFirstFrame() {
    FAIL_NULL(needle);
    swing_ = engine::tween::motion(world())
                 .rotateZ(*needle, endAngle, animationTime)
                 .ease(engine::tween::Ease::InOutQuad)
                 .loop(-1, engine::tween::LoopType::Yoyo);
    glm::vec3 euler = needle->transform().localEulerAngles();
    needle->transform().setLocalEulerAngles({euler.x, euler.y, startAngle});
}

void ConpletePannel::onFrame() {
    if (!needle) return;
    float z = needle->transform().localEulerAngles().z;
    if (z > 180) z -= 360;
    int zone = zoneOf(z);
    if (zone == 0) return;
    currentindex = zone;
    if (z > -15 && z < 20) engine::log::debug("CurentNeedle5");
    if (z > -50 && z < -15) engine::log::debug("CurentNeedle3");
    if (z > -80 && z < -50) engine::log::debug("CurentNeedle2");
    if (MultiplierText) setLabel(*MultiplierText, std::to_string(currentindex));
}

// --- RevivePannelControl ---

void RevivePannelControl::DisAblePannel() {
    banking::advanceLevel(world());
    adverts::requestInterstitial("RevivePannelControl::DisAblePannel");
}

}  // namespace game
