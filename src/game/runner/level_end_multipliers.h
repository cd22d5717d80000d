#pragma once
// The runner's two level-complete panels that offer to multiply its final number.
//
// horizontalSpiner: a slider whose handle sweeps from end to end; the bar is cut into equal
// slots, each with a multiplier. The claim asks for a rewarded advert (paid through the
// "CompleteReward" flag, reward_flags.h), which multiplies the runner's number by the slot under
// the stopped handle and stores the multiplied cash's difference in that frame (Number::settleCash);
// a fixed doubling and a decline are the other ways out. Each leads, a second later, to StartAnim,
// which content binds to the coins' end of the runner's banking (TriggerController::adanim).
//
// SpinPrize: a dial with a needle. The needle's angle (degrees, taken into 0 to 360) falls in one
// of eight bands worth x2 to x5; earning multiplies the runner's number by the band read last, and
// StartAnim banks that same number.
//
// Both write the runner's shown value (Number) and logical value (NumberValue) together; products
// saturate at the 32-bit bounds. Seconds of game time.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "game/common/ui_types.h"

namespace game {

/// The slot under a handle at `stopAt` (0 to 1) of a bar cut into `slots` equal slots:
/// ceil(stopAt / (1 / slots)) - 1 in floats, so a slot's upper bound belongs to it; the 0 end reads
/// slot 0 and the 1 end the last slot (never past it). -1 when there are no slots.
int sliderSlot(float stopAt, int slots);

/// One band of the dial: [from, to] degrees, bounds included.
struct DialBand {
    float from, to;
    int multi;
    int highlight;         ///< index into SpinPrize::highlighterImage
    std::string_view log;  ///< written when the band is read; may be empty
};
/// The bands in reading order; the first that holds the angle counts.
extern const std::array<DialBand, 9> kDialBands;
/// An angle taken into [0, 360).
float dialDegrees(float degrees);
/// The first band holding `degrees` (any angle, normalised first), or none.
const DialBand* dialBand(float degrees);

class horizontalSpiner : public engine::Component {
public:
    static inline engine::Ref<horizontalSpiner> Instance;  ///< first created wins

    engine::Ref<engine::ui::Slider> _slider;
    float moveSpeed = 1;                      ///< seconds of one sweep to an end
    std::vector<int> RewardMulti;             ///< slot multipliers, from the 0 end to the 1 end
    std::vector<engine::Ref<Label>> allText;  ///< one label per slot
    engine::Ref<Label> CoinText, RewardText, AfterAd;
    std::int32_t rewardcoins = 0;  ///< the runner's number when the panel opened
    float stopAt = 0.5f;
    int lastIndex = 0;
    int id = 0;              ///< the running sweep's tween id
    bool oneTimeAd = false;  ///< claimed since the panel was enabled
    bool IsOnetime = false;  ///< the rewarded advert was asked for (once per panel)
    /// What StartAnim leads to: content binds the runner's banking.
    engine::Signal<> startAnim;

    void Reward();
    void OnClickRewardBtn();
    void StoptoGiveReward();
    void NoThanks();
    void OnClickNoThanks();
    void OnEnablecompletePannel();
    void StartAnim() { startAnim.invoke(); }
    void OnUpdateText(float) {}
    void changeVALUE(float v);

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void open();
    void sweep(bool rightward);
    void multiplyRunner(std::int32_t by);
    void leave();
};

class SpinPrize : public engine::Component {
public:
    static inline engine::Ref<SpinPrize> Instance;  ///< first created wins

    engine::Ref<engine::Object> CircleImageNeedle;              ///< its z rotation is the reading
    std::vector<engine::Ref<engine::Object>> highlighterImage;  ///< the eight band highlights
    engine::Ref<Label> CashMultyPlyText;                        ///< the potential cash: "<number>$"
    engine::Ref<Label> coin_text_earned;                        ///< the runner's number
    engine::Ref<engine::Object> no_thanks_btn;                  ///< hidden at first, shown after 1.5 s
    int multi = 0;                   ///< multiplier of the band read last; 0 before any
    std::int32_t total_earning = 0;  ///< the runner's number at the last reading

    void CircleNeedleRotate();
    void EarnReward();
    void StopToGiveReward();
    void OnClickNoThanks();
    void button_NoThanks();
    void StartAnim();
    void Complete_ads_video(bool completed, const std::string& advertiser);
    void button_Claim() {}

protected:
    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;

private:
    engine::Routine showNoThanks();
    engine::Routine reloadAfter(float seconds);
};

/// The runner's number now (0 without a runner).
std::int32_t runnerNumber();

}  // namespace game
