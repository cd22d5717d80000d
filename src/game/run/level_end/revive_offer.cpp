#include "game/run/level_end/revive_offer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"
#include "game/common/hub.h"
#include "game/common/panel_exit.h"
#include "game/run/level_end/level_end_banking.h"
#include "game/run/level_end/needle_animation_events.h"
#include "game/run/player/number_player.h"
#include "game/services/ad_controller.h"

namespace game {

bool reviveOffered(const NumberPlayer& p) {
    return p.isHexaTrigger && !p.isHexaTriggercom && !p.IsRevive && !p.Iscomplete && !p.IsCompleteFinal;
}

void ReviveOffer::onEnable() {
    closing_ = false;
    remaining_ = seconds;
    waitingForAdvert_ = false;
    showTime();
    // Any outcome of the advert ends the wait; a paid one also revives, which closes the offer.
    auto ended = [this] { waitingForAdvert_ = false; };
    paid_ = AdController::gaveRewardMethod.subscribe(ended);
    unpaid_ = AdController::cancelRewardedAdMethod.subscribe(ended);
    noVideo_ = AdController::noRewardedVideoMethod.subscribe(ended);
}

void ReviveOffer::onDisable() {
    AdController::gaveRewardMethod.unsubscribe(paid_);
    AdController::cancelRewardedAdMethod.unsubscribe(unpaid_);
    AdController::noRewardedVideoMethod.unsubscribe(noVideo_);
}

void ReviveOffer::onFrame() {
    if (closing_) return;
    auto* player = NumberPlayer::Instance.get();
    if (player && player->IsRevive) {
        close(true);
        return;
    }
    if (waitingForAdvert_) return;
    remaining_ = std::max(0.0f, remaining_ - world().time().deltaTime());
    showTime();
    if (remaining_ > 0) return;
    // The level is counted now; the time-out's advert halts the game, so it waits for the exit.
    banking::advanceLevel(world());
    engine::Ref<RevivePannelControl> timeEnd = control;
    close(false, [timeEnd] {
        if (timeEnd) timeEnd->TimeEnd();
    });
}

void ReviveOffer::onRevive() {
    // Set first: an advert that cannot be shown answers within the request.
    waitingForAdvert_ = true;
    if (auto* hub = Hub::Instance.get()) hub->Revive();
    // Without an advert controller no answer comes at all.
    if (!AdController::instance) waitingForAdvert_ = false;
}

void ReviveOffer::onDecline() { close(false); }

void ReviveOffer::close(bool withCompletePanel, std::function<void()> then) {
    if (closing_) return;
    closing_ = true;  // the clock stops while the panel moves out
    if (withCompletePanel) closePanel(completePanel);
    closePanel(engine::Ref<engine::Object>(object()), std::move(then));
}

void ReviveOffer::showTime() {
    if (ring) ring->fill.amount = seconds > 0 ? remaining_ / seconds : 0.0f;
    if (count) setLabel(*count, fmt::format("{}", int(std::ceil(remaining_))));
}

void ReviveGate::onEnable() {
    auto* player = NumberPlayer::Instance.get();
    if (player && reviveOffered(*player)) setShown(revivePanel, true);
}

}  // namespace game
