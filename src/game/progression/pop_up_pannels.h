#pragma once
// The upgrade pop-up of the home screen: one free upgrade, paid by a rewarded advert, whose offer
// rotates from one appearance to the next: the fire range at the very first appearance, then the
// base number, the fire rate, and the base number with the fire rate together, round and round.
//
// The rotation lives in the preference store ("firerangeupgrade", "CurrentPannelIndex",
// "PannelValuesOrder") and in Hub::PannelCounter; the offer's figures are read from "AttackRange"
// and "PlayerNumber". Content builds both pop-ups and fills the fields. Data flows: the store ->
// the offer on screen -> a tap stores the offer's reward tag and asks for the advert -> the hub's
// reward dispatch pays it and hides the pop-up. Seconds of game time.

#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game {

class PopUpPannels : public engine::Component {
public:
    bool isUpgradeNum = false, IsUpgradeRange = false, IsUpgradeFirerate = false;  ///< the single offer up
    int CurrentPannelIndex = 0;  ///< the offer index read at start: 0 base number, 1 fire rate, 2 both

    engine::Ref<engine::Object> PopUp1;  ///< the single offer, holding the three offer bodies
    engine::Ref<engine::Object> basebumberupgradedata, FireRangeupgradedata, FireRateupgradedata;
    engine::Ref<engine::Object> PopUp2;  ///< the combined offer
    engine::Ref<Label> BaseStartNumber, UpgradeNumber, Pop2BaseStartNumber, Pop2UpgradeNumber;
    engine::Ref<Label> StartFireRange, UpgradeFireRange;
    engine::Ref<engine::Object> NoThanks_Btn;  ///< the decline button, shown 2 s after the start
    engine::Ref<engine::Object> spiralImage;   ///< turns while shown
    float spiralDegreesPerSecond = -60;
    float noThanksDelay = 2;              ///< seconds
    float combinedNoThanksHeight = -753;  ///< the decline button's local height on the combined offer
    float upgradedFireRange = 120;        ///< the range offer's "after" figure

    void OnClickUpgrade();      ///< the single offer's upgrade button
    void OnClickUpgradePop2();  ///< the combined offer's upgrade button
    void OnClickNoThanks();     ///< hides the hub's pop-up
    void ActiveNothanks_Btn();  ///< delayed call by name

    void UpgradeRange();
    void upgradebasenumber();
    void UpgradeFireRate();
    void UpgradeFireRateAndBaseNumber();

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    /// Shows one of the three single-offer bodies and sets its flag alone.
    void showSingle(const engine::Ref<engine::Object>& body, bool num, bool range, bool rate);
};

}  // namespace game
