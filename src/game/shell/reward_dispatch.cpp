// GameManager: the reward dispatch by tag and the analytics gate.
//
// A rewarded button stores its tag in Constants::WatchVideo() and asks for the advert; when the
// advert pays, GaveReward applies the row of that tag and sends the row's closed event. The tag is
// used once: it is cleared when its row has paid, so a later advert can never pay a stale tag
// again. A row whose target is missing pays nothing and keeps the tag, so the reward is still owed
// to the next advert that pays (after a reload, say, when the new scene has the target).
// The runner's rewarded gates, magnet, home-screen upgrades and level-end multipliers store no
// tag: they pay by their flag (reward_flags.h), which is cleared once paid.

#include <fmt/format.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/level_event_names.h"
#include "game/common/panel_exit.h"
#include "game/common/pref_keys.h"
#include "game/common/reward_flags.h"
#include "game/common/tags.h"
#include "game/progression/merge_3d_control.h"
#include "game/progression/new_skin_filler.h"
#include "game/progression/number_merge_parent.h"
#include "game/run/level_end/needle_animation_events.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/runner/level_end_multipliers.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/services/analytics_manager.h"
#include "game/shell/game_manager.h"
#include "game/stage/camera_rig.h"

namespace game {
namespace {

/// Applies a row's effect; false when what it needs is missing (nothing paid, nothing sent).
using Effect = bool (*)(GameManager&);

struct RewardRow {
    std::string_view tag;
    Effect effect;
    std::optional<BandedStems> closed;  ///< the closed event, none for rows that send none
    bool logsLowBand;                   ///< writes "PopUpPannel_UpgradeBaseNumber_00" + n first
};

/// Rows whose target belongs to a subsystem that is not in the game yet.
[[maybe_unused]] bool missing(std::string_view what) {
    engine::log::warn("reward not paid: no {} in the game yet", what);
    return false;
}

/// Rows whose target is not in this scene: logged, nothing paid.
bool absent(std::string_view what) {
    engine::log::warn("reward not paid: no {} in this scene", what);
    return false;
}

/// Adds `amount` to one of the hub's auto-shooter's values, for this scene only. (A function, not
/// a template on the amount: a float template argument does not build with every compiler the
/// phone build uses.)
bool shooterAdds(GameManager& hub, float PlayerShootController::*field, float amount) {
    PlayerShootController* shooter = hub.shootController.get();
    if (!shooter) return absent("auto-shooter (shootController)");
    shooter->*field += amount;
    return true;
}

/// A row paid by the scene's player number.
template <void (NumberPlayer::*grant)()>
bool playerGrants(GameManager&) {
    NumberPlayer* player = NumberPlayer::Instance.get();
    if (!player) return absent("player number");
    (player->*grant)();
    return true;
}

/// A row paid by the scene's merge board of the one kind (flat tiles or 3D boxes).
template <class Board>
bool mergeBoardPays(std::string_view what) {
    Board* board = Board::Instance.get();
    if (!board) return absent(what);
    board->GaveRewardMergeCash();
    return true;
}

bool needleRow(GameManager& hub) {
    NeedleAnimationEvents* needle = hub.completecontrol.get();
    if (!needle) return absent("level-end needle (completecontrol)");
    needle->EarnReward();
    return true;
}

bool addPlayerNumber(GameManager& hub, int amount) {
    auto& prefs = engine::preferences(hub.world());
    prefs.setInt(prefs::PlayerNumber, number::add(prefs.getInt(prefs::PlayerNumber), amount));
    return true;
}

bool addFloat(GameManager& hub, std::string_view key, float amount) {
    auto& prefs = engine::preferences(hub.world());
    prefs.setFloat(key, prefs.getFloat(key) + amount);
    return true;
}

/// The full skin-unlock bar's claim: the skin is unlocked and chosen, then the level goes on to
/// its complete panel, as after declining.
bool skinBarClaim(GameManager& hub) {
    NewSkinFiller* bar =
        hub.SkinFillenUnlockPannel ? hub.SkinFillenUnlockPannel->getComponent<NewSkinFiller>() : nullptr;
    if (!bar) return absent("skin-unlock bar (SkinFillenUnlockPannel)");
    bar->SkinRewardSuccess();
    hub.OnCompleteSkinFiller(0);
    return true;
}

bool hidePopUp(GameManager& hub) {
    closePanel(hub.UpgradeBaseNumberPopUp);  // paid and stored: the pop-up moves out
    return true;
}

const RewardRow kRewards[] = {
    {rewards::FireRangeIncrease,
     [](GameManager& h) { return shooterAdds(h, &PlayerShootController::_attackRange, 2.0f); },
     BandedStems{"Rewarded_FireRangeIncrease_Home_Closed_00", "Rewarded_FireRangeIncrease_Home_Closed_0",
                 "Rewarded_FireRangeIncrease_Home_Closed_"},
     true},
    {rewards::FireRateIncrease,
     [](GameManager& h) { return shooterAdds(h, &PlayerShootController::_fireRate, -0.001f); },
     BandedStems{"Rewarded_FireRateIncrease_Home_Closed_00", "Rewarded_FireRateIncrease_Home_Closed_0",
                 "Rewarded_FireRateIncrease_Home_Closed_"},
     true},
    {rewards::RangeGateRew, playerGrants<&NumberPlayer::IncreaseRangeOnRewarded>,
     BandedStems{"Rewarded_Trigger_Gate_Closed_00", "Rewarded_Trigger_Gate_Closed_0",
                 "Rewarded_Trigger_Gate_Closed_"},
     true},
    {rewards::ClaimCompleteRew, needleRow,
     BandedStems{"Rewarded_CompleteLevel_2XReward_Closed_00", "Rewarded_CompleteLevel_2XReward_Closed_0",
                 "Rewarded_CompleteLevel_2XReward_Closed_"},
     true},
    {rewards::PlayerNumIncrease, playerGrants<&NumberPlayer::IncreasePlayerNum>,
     BandedStems{"Rewarded_BaseNumberIncrease_Home_Closed_00", "Rewarded_BaseNumberIncrease_Home_Closed_0",
                 "Rewarded_BaseNumberIncrease_Home_Closed_"},
     true},
    {rewards::TenKNumber, playerGrants<&NumberPlayer::AddNumRew>,
     BandedStems{"Rewarded_Trigger_GetGreaterNumber_Track_Closed_00",
                 "Rewarded_Trigger_GetGreaterNumber_Track_Closed_0",
                 "Rewarded_TTrigger_GetGreaterNumber_Track_Closed_"},
     false},
    {rewards::UpgradeBaseNumber, [](GameManager& hub) { return addPlayerNumber(hub, 50) && hidePopUp(hub); },
     BandedStems{"Rewarded_PopUpPannel_Upgrade_BaseNumber_Closed_00",
                 "Rewarded_PopUpPannel_Upgrade_BaseNumber_Closed_0",
                 "Rewarded_PopUpPannel_UpgradeBase_Number_Closed_"},
     false},
    {rewards::UpgradeFireRange,
     [](GameManager& hub) { return addFloat(hub, prefs::AttackRange, 100.0f) && hidePopUp(hub); },
     BandedStems{"Rewarded_PopUpPannel_Upgrade_Range_Closed_00",
                 "Rewarded_PopUpPannel_UpgradeBase_Range_Closed_0",
                 "Rewarded_PopUpPannel_UpgradeBase_Range_Closed_"},
     true},
    {rewards::UpgradeFireRate,
     [](GameManager& hub) { return addFloat(hub, prefs::FireRateIncreas, -0.05f) && hidePopUp(hub); },
     BandedStems{"Rewarded_PopUpPannel_Upgrade_FireRate_Closed_00",
                 "Rewarded_PopUpPannel_UpgradeBase_FireRate_Closed_0",
                 "Rewarded_PopUpPannel_UpgradeBase_FireRate_Closed_"},
     true},
    {rewards::UpgradeBaseNumberAndFireRate,
     [](GameManager& hub) {
         return addPlayerNumber(hub, 50) && addFloat(hub, prefs::FireRateIncreas, -0.05f) && hidePopUp(hub);
     },
     BandedStems{"Rewarded_PopUpPannel_Upgrade_BaseNumberAndFireRate_Closed_00",
                 "Rewarded_PopUpPannel_UpgradeBase_BaseNumberAndFireRate_Closed_0",
                 "Rewarded_PopUpPannel_UpgradeBase_BaseNumberAndFireRate_Closed_"},
     false},
    {rewards::UnlockSkinOnImagefill, skinBarClaim, std::nullopt, false},
    {rewards::BaseNumber2X, playerGrants<&NumberPlayer::BaseNumber2X>, std::nullopt, false},
    {rewards::FireRate2X,
     [](GameManager& h) { return shooterAdds(h, &PlayerShootController::_fireRate, -0.1f); },
     BandedStems{"Rewarded_FireRate_2X_Closed_00", "Rewarded_FireRate_2X_Closed_0",
                 "Rewarded_FireRate_2X_Closed_"},
     true},
    {rewards::MergeNumberPlace,
     [](GameManager&) { return mergeBoardPays<NumberMergeParent>("flat-tile merge board"); }, std::nullopt,
     false},
    {rewards::ReviePlayer,
     [](GameManager& hub) {
         if (!playerGrants<&NumberPlayer::RevivePlayer>(hub)) return false;
         if (CameraFollow* camera = CameraFollow::instance.get()) camera->zOffset = -18;
         return true;
     },
     std::nullopt, false},
    {rewards::MergeNumberPlace3D,
     [](GameManager&) { return mergeBoardPays<Merge3DControl>("3D merge board"); }, std::nullopt, false},
    {rewards::FreeCash,
     [](GameManager& hub) {
         hub.AdCash();
         return true;
     },
     std::nullopt, false},
    {rewards::InFiniteTrack,
     [](GameManager& hub) {
         hub.PlayInfiniteTrack();
         return true;
     },
     std::nullopt, false},
};

/// A runner button that pays by its flag (it stores no tag): the payout of that flag.
struct FlagRow {
    bool RewardFlags::*flag;
    bool (*pay)();
};

template <void (TriggerController::*payout)()>
bool runnerPays() {
    TriggerController* runner = TriggerController::Instance.get();
    if (!runner) return absent("runner trigger hub");
    (runner->*payout)();
    return true;
}

/// The runner's level-end multiplier that is up: the slider claims the slot under its handle,
/// the needle the band it read last.
bool runnerLevelEndPays() {
    if (horizontalSpiner* slider = horizontalSpiner::Instance.get();
        slider && slider->object().activeInHierarchy()) {
        slider->Reward();
        return true;
    }
    if (SpinPrize* needle = SpinPrize::Instance.get(); needle && needle->object().activeInHierarchy()) {
        needle->EarnReward();
        return true;
    }
    return absent("runner level-end multiplier");
}

template <void (Number::*payout)()>
bool runnerNumberPays() {
    Number* runner = Number::Instance.get();
    if (!runner) return absent("runner number");
    (runner->*payout)();
    return true;
}

const FlagRow kFlagRewards[] = {
    {&RewardFlags::CompleteReward, runnerLevelEndPays},
    {&RewardFlags::isincreases, runnerNumberPays<&Number::RewardNow>},
    {&RewardFlags::isincome, runnerNumberPays<&Number::RewardNowIncome>},
    {&RewardFlags::IsrewAddition, runnerPays<&TriggerController::AdditionReward>},
    {&RewardFlags::ismultianyNo, runnerPays<&TriggerController::RewardValeMultiply>},
    {&RewardFlags::is5xre, runnerPays<&TriggerController::MultiplierReward>},
    {&RewardFlags::IsMagnet,
     [] {
         LevelManager* level = LevelManager::Instance.get();
         if (!level) return absent("runner level");
         level->IsMagnet = true;
         return true;
     }},
};

/// Pays the first flag that is set and clears every flag, so a flag pays once and never pays
/// another button's reward later. False when no flag was set.
bool payByFlag() {
    RewardFlags& flags = rewardFlags();
    for (const FlagRow& row : kFlagRewards) {
        if (!(flags.*row.flag)) continue;
        clearRewardFlags();
        row.pay();
        return true;
    }
    return false;
}

}  // namespace

void GameManager::GaveReward() {
    const std::string tag = Constants::WatchVideo();
    if (tag.empty()) {
        if (payByFlag()) return;
        engine::log::warn("a rewarded advert paid with no reward tag: nothing granted");
        return;
    }
    int n = number::add(LevelNo, 1);
    for (const RewardRow& row : kRewards) {
        if (row.tag != tag) continue;
        if (!row.effect(*this)) {
            engine::log::info("reward '{}' kept until a target pays it", tag);
            return;
        }
        // Cleared before the event, unless the row itself stored a new tag.
        if (Constants::WatchVideo() == tag) Constants::WatchVideo().clear();
        if (!row.closed) return;
        if (row.logsLowBand && levelBand(n) == LevelBand::Low)
            engine::log::info("PopUpPannel_UpgradeBaseNumber_00{}", n);
        FireBaseEvents(bandedEventName(*row.closed, n));
        return;
    }
    Constants::WatchVideo().clear();
    engine::log::warn("reward tag '{}' matches no reward: nothing granted", tag);
}

void GameManager::AdCash() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::TotalCash, number::add(prefs.getInt(prefs::TotalCash), 200));
    RefreshCashText();
}

void GameManager::FireBaseEvents(std::string_view Log) {
    // Events go out only while the advert controller lives and analytics are switched on; else
    // nothing is sent, nothing kept for later.
    if (!AdController::instance) return;
    DruvAnalysisManager* manager = DruvAnalysisManager::instance();
    if (!manager) {
        engine::log::error("Exception no analytics manager: '{}' not sent", Log);
        return;
    }
    if (!manager->sendAnalytics) return;
    manager->logEvent(Log);
}

}  // namespace game
