#pragma once
// The runner's two home-screen upgrades, paid with the shared cash ("TotalCash") or, when the
// cash is not more than the price, by a rewarded advert: the base number (+1 to
// "PlayerNumValue", the price "IncreaseNumPrice" rising by 100) and the income multiplier (+0.1
// to the float "CurrentIncome", shown at the finish; the price "IncomePrice" rising by 500). The
// operations are Number's (runner_number.h); the adverts pay by the flags isincreases and
// isincome (reward_flags.h), which the hub's reward dispatch turns into RewardNow and
// RewardNowIncome. CheckIsRewardedAvaliable keeps a button pressable only while it can do
// something.

#include <string>

#include "engine/core/world.h"

namespace game {

/// The one text form of an income multiplier: at most seven significant digits, no trailing
/// zeros (1 -> "1", 1.3000001 -> "1.3").
std::string incomeText(float income);

/// On an upgrade button (with its engine::ui::Button): each physics step, while there is an
/// advert controller, sets the button pressable by the rules of the flags that are set, in order.
class CheckIsRewardedAvaliable : public engine::Component {
public:
    bool IsIncome = false;  ///< the income upgrade: pressable when cash covers it or an advert is ready
    bool IsCash = false;    ///< the base-number upgrade: the same with its price
    bool Other = false;     ///< a button that only plays a rewarded advert: pressable when one is ready

protected:
    void onPhysicsStep() override;
};

}  // namespace game
