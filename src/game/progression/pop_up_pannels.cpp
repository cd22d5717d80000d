/*
 * Picks one upgrade offer when the pop-up starts, shows its figures and turns the upgrade button
 * into a rewarded-advert request. The first frame reads the rotation from the store, shows that
 * offer and at once saves the index for the next appearance, so declining also moves the rotation
 * on. The single offers share one pop-up and set a flag that the upgrade button later reads; the
 * combined offer has its own pop-up and button. Nothing is paid here: the buttons only send events
 * and pass on a reward tag.
 */
#include "game/progression/pop_up_pannels.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/level_event_names.h"
#include "game/common/panel_exit.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/services/advert_requests.h"

namespace game {

namespace {

/// The click events of the four offers, by level band.
constexpr BandedStems kNumberClick{"Rewarded_PopUpPannel_Upgrade_BaseNumber_Click_00",
                                   "Rewarded_PopUpPannel_Upgrade_BaseNumber_Click_0",
                                   "Rewarded_PopUpPannel_UpgradeBase_Number_Click_"};
// The wording differs between the bands of one offer ("Upgrade_Range" here, "UpgradeBase_Range"
// below), so the stems are spelled out in full rather than built from a shared prefix.
constexpr BandedStems kRangeClick{"Rewarded_PopUpPannel_Upgrade_Range_Click_00",
                                  "Rewarded_PopUpPannel_UpgradeBase_Range_Click_0",
                                  "Rewarded_PopUpPannel_UpgradeBase_Range_Click_"};
constexpr BandedStems kRateClick{"Rewarded_PopUpPannel_Upgrade_FireRate_Click_00",
                                 "Rewarded_PopUpPannel_UpgradeBase_FireRate_Click_0",
                                 "Rewarded_PopUpPannel_UpgradeBase_FireRate_Click_"};
constexpr BandedStems kBothClick{"Rewarded_PopUpPannel_Upgrade_BaseNumberAndFireRate_Click_00",
                                 "Rewarded_PopUpPannel_UpgradeBase_BaseNumberAndFireRate_Click_0",
                                 "Rewarded_PopUpPannel_UpgradeBase_BaseNumberAndFireRate_Click_"};

void show(const engine::Ref<engine::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

void setText(const engine::Ref<Label>& label, const std::string& text) {
    if (label) setLabel(*label, text);
}

}  // namespace

// --- Start: the offer of this appearance ---

void PopUpPannels::onFirstFrame() {
    auto& p = engine::preferences(world());
    // The range offer stands outside the rotation: this branch leaves the stored index alone, so
    // the next appearance starts from whatever it holds, 0 by default.
    if (p.getInt(prefs::FireRangeUpgrade) == 0) {
        p.setInt(prefs::FireRangeUpgrade, 1);
        UpgradeRange();
    } else {
        CurrentPannelIndex = p.getInt(prefs::CurrentPannelIndex);
        if (CurrentPannelIndex == 2)
            UpgradeFireRateAndBaseNumber();
        else if (CurrentPannelIndex == 1)
            UpgradeFireRate();
        else if (CurrentPannelIndex == 0)
            upgradebasenumber();
        // The field keeps the index of the offer on screen while the store already holds the next
        // one. Index 0 saves 1 and index 1 saves 2; index 2 saves 0 and counts one finished round,
        // both in the store and in the hub's counter.
        if (CurrentPannelIndex == 2) {
            p.setInt(prefs::CurrentPannelIndex, 0);
            p.setInt(prefs::PannelValuesOrder, number::add(p.getInt(prefs::PannelValuesOrder), 1));
            Hub::PannelCounter() = number::add(Hub::PannelCounter(), 1);
        } else {
            p.setInt(prefs::CurrentPannelIndex, number::add(CurrentPannelIndex, 1));
        }
    }
    // The delay is started after either branch, so the decline button also arrives late on the
    // very first offer.
    invoke(METHOD(ActiveNothanks_Btn), noThanksDelay);
}

void PopUpPannels::onFrame() {
    turnWhileShown(spiralImage, spiralDegreesPerSecond, world().time().deltaTime());
}

void PopUpPannels::showSingle(const engine::Ref<engine::Object>& body, bool num, bool range, bool rate) {
    isUpgradeNum = num;
    IsUpgradeRange = range;
    IsUpgradeFirerate = rate;
    // The body is matched by address, not by value, so callers must pass one of these three fields
    // itself; a copy of the reference would match none and hide them all.
    for (const auto* o : {&basebumberupgradedata, &FireRangeupgradedata, &FireRateupgradedata})
        show(*o, o == &body);
}

void PopUpPannels::UpgradeRange() {
    showSingle(FireRangeupgradedata, false, true, false);
    float range = engine::preferences(world()).getFloat(prefs::AttackRange);
    setText(StartFireRange, fmt::format("{}", range));
    setText(UpgradeFireRange, fmt::format("{}", upgradedFireRange));
    engine::log::debug("RangePopUp{}", range);
}

void PopUpPannels::upgradebasenumber() {
    showSingle(basebumberupgradedata, true, false, false);
    std::int32_t base = engine::preferences(world()).getInt(prefs::PlayerNumber);
    setText(BaseStartNumber, fmt::format("{}", base));
    // The raised figure is only text: a base of 30 shows 80, and the stored number is left as it
    // is.
    setText(UpgradeNumber, fmt::format("{}", number::add(base, 50)));
}

void PopUpPannels::UpgradeFireRate() { showSingle(FireRateupgradedata, false, false, true); }

// None of the three offer flags is set here, which is why this offer needs its own upgrade
// handler.
void PopUpPannels::UpgradeFireRateAndBaseNumber() {
    show(PopUp1, false);
    show(PopUp2, true);
    if (NoThanks_Btn) {
        auto& t = NoThanks_Btn->transform();
        // Only the height changes; x and z are read back first so that the button keeps its place
        // across the panel.
        glm::vec3 at = t.localPosition();
        t.setLocalPosition({at.x, combinedNoThanksHeight, at.z});
    }
    std::int32_t base = engine::preferences(world()).getInt(prefs::PlayerNumber);
    setText(Pop2BaseStartNumber, fmt::format("{}", base));
    setText(Pop2UpgradeNumber, fmt::format("{}", number::add(base, 50)));
}

// --- Buttons ---

void PopUpPannels::OnClickUpgrade() {
    struct Offer {
        bool on;
        std::string_view tag;
        const BandedStems& click;
    };
    // Each row ties a flag to its reward tag and event stems. showSingle sets one flag alone, so
    // the first row that is on is the offer on screen.
    const Offer offers[] = {{isUpgradeNum, rewards::UpgradeBaseNumber, kNumberClick},
                            {IsUpgradeRange, rewards::UpgradeFireRange, kRangeClick},
                            {IsUpgradeFirerate, rewards::UpgradeFireRate, kRateClick}};
    for (const Offer& offer : offers) {
        if (!offer.on) continue;
        int n = hub::levelNumber();
        if (n <= 9) engine::log::debug("PopUpPannel_UpgradeBaseNumber_00{}", n);
        hub::sendEvent(bandedEventName(offer.click, n));
        adverts::requestRewarded(offer.tag, "PopUpPannels::OnClickUpgrade");
        return;
    }
    // No single offer is up (the button is only on the single offer): an advert now would pay
    // whatever tag was stored last, so nothing is asked for.
    engine::log::warn("upgrade pressed with no single offer up: no advert requested");
}

void PopUpPannels::OnClickUpgradePop2() {
    int n = hub::levelNumber();
    // The level number sits in the middle of this name, as in
    // "Rewarded_7PopUpPannel_UpgradeBaseNumberAndFireRate" for level 7, so the banded stems cannot
    // produce it and a second event is sent.
    hub::sendEvent(fmt::format("Rewarded_{}PopUpPannel_UpgradeBaseNumberAndFireRate", n));
    hub::sendEvent(bandedEventName(kBothClick, n));
    adverts::requestRewarded(rewards::UpgradeBaseNumberAndFireRate, "PopUpPannels::OnClickUpgradePop2");
}

void PopUpPannels::OnClickNoThanks() {
    if (Hub* hub = Hub::Instance.get()) closePanel(hub->UpgradeBaseNumberPopUp);
}

void PopUpPannels::ActiveNothanks_Btn() { show(NoThanks_Btn, true); }

}  // namespace game
