// The runner's level-end slider and circle needle.

#include "game/runner/level_end_multipliers.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/services/advert_requests.h"
#include "game/stage/scene_loads.h"

namespace game {

// Dividing by the slot width and taking the ceiling counts the slots reached, so five slots with
// the handle at 0.5 give ceil(2.5) - 1 = 2.
int sliderSlot(float stopAt, int slots) {
    if (slots <= 0) return -1;
    int slot = int(std::ceil(stopAt / (1.0f / float(slots)))) - 1;
    // At the 0 end the formula yields -1, which the clamp raises to slot 0; the upper limit does
    // the same for rounding past the last slot.
    return std::clamp(slot, 0, slots - 1);
}

// The first two rows are one band split at the 0/360 seam, so they share multiplier 5 and
// highlight 4. Angle 120 lies in two rows and the earlier one wins, giving x2. The ranges leave
// gaps, such as 20 to 26, where no band is found.
const std::array<DialBand, 9> kDialBands{{
    {0, 20, 5, 4, "MultyFive1"},
    {340, 360, 5, 4, "MultyFive1"},
    {26, 67, 3, 7, "MultyFive2"},
    {74, 120, 2, 0, "MultyFive3"},
    {120, 155, 4, 5, ""},
    {165, 200, 2, 2, ""},
    {205, 245, 3, 3, ""},
    {255, 286, 2, 6, ""},
    {300, 330, 4, 1, ""},
}};

float dialDegrees(float degrees) {
    // A NaN or infinite angle would come out of fmod as NaN and match no band, so it is read as 0.
    if (!std::isfinite(degrees)) return 0;
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; mapping that to 0 keeps
    // the range half open.
    return a >= 360.0f ? 0.0f : a;
}

// The result points into the constant table, so callers may keep it but must handle null in the
// gaps.
const DialBand* dialBand(float degrees) {
    float a = dialDegrees(degrees);
    for (const DialBand& band : kDialBands)
        if (a >= band.from && a <= band.to) return &band;
    return nullptr;
}

std::int32_t runnerNumber() {
    Number* n = Number::Instance.get();
    return n ? n->number : 0;
}

namespace {

/// Both of the runner's values times `by`; then the gain's pop on the runner.
void multiplyRunnerBy(std::int32_t by) {
    Number* n = Number::Instance.get();
    FAIL_NULL(n);
    if (NumberValue* value = n->getComponent<NumberValue>())
        value->Value = number::multiply(value->Value, by);
    // The shown number must change before settleCash, which takes the cash from it. The logical
    // value above is multiplied from its own figure, not copied from this one.
    n->AddNum(number::multiply(n->number, by));
    n->settleCash();  // the reward is stored in the frame it is paid
    if (TriggerController* hub = TriggerController::Instance.get()) hub->Reward();
}

void hideCompletePanel() {
    if (Hub* hub = Hub::Instance.get()) setShown(hub->CompletePannel, false);
}

// Only a slowed or stopped clock is raised to 1; a faster one is left alone.
void normalSpeedAgain(engine::World& world) {
    if (world.time().timeScale() < 1) world.time().setTimeScale(1);
}

}  // namespace

// --- The slider ---

void horizontalSpiner::onCreate() {
    if (!Instance) Instance = this;
}

void horizontalSpiner::onEnable() {
    // Running tweens are paused before open starts the sweep; the other way round, the new sweep
    // would be paused too.
    engine::tween::motion(world()).pauseAll();
    open();
}

void horizontalSpiner::open() {
    oneTimeAd = false;
    // The labels preview products of this snapshot, while the claim multiplies the runner's
    // current number.
    rewardcoins = runnerNumber();
    if (CoinText) setLabel(*CoinText, fmt::format("{}", rewardcoins));
    sweep(world().random().value() < 0.5f);
}

// Runs one leg to an end and, on completion, calls itself for the opposite end, so the handle
// swings until its tween is paused or killed.
void horizontalSpiner::sweep(bool rightward) {
    FAIL_NULL(_slider);
    auto& motion = engine::tween::motion(world());
    // The previous leg is killed first, so two tweens never drive the same handle.
    if (id != 0) motion.killById(id);
    // The counter is shared by all instances, so each leg gets an id of its own and pausing one
    // slider leaves another running.
    static int nextId = 0x5a1d00;
    id = ++nextId;
    engine::Ref<horizontalSpiner> self(*this);
    // The duration is fixed whatever the distance, so a leg that starts at mid-bar moves at half
    // the usual speed.
    motion
        .value(_slider->value(), rightward ? 1.0f : 0.0f, moveSpeed,
               [self](float v) {
                   if (self) self->changeVALUE(v);
               })
        .ease(engine::tween::Ease::Linear)
        .id(id)
        .onComplete([self, rightward] {
            if (self) self->sweep(!rightward);
        });
}

// Runs on each step of the sweep and only previews: it updates the labels and stopAt, never the
// runner's number.
void horizontalSpiner::changeVALUE(float v) {
    FAIL_NULL(_slider);
    _slider->setValue(v);
    stopAt = _slider->value();
    int slot = sliderSlot(stopAt, int(RewardMulti.size()));
    if (slot < 0) return;
    std::string reward = fmt::format("{}", number::multiply(rewardcoins, RewardMulti[size_t(slot)]));
    if (AfterAd) setLabel(*AfterAd, reward);
    if (RewardText) setLabel(*RewardText, reward);
    // The old slot's label shrinks before the new one grows, so when the slot has not changed its
    // label still ends at 60.
    if (size_t(lastIndex) < allText.size() && allText[size_t(lastIndex)])
        allText[size_t(lastIndex)]->fontSize = 40;
    if (size_t(slot) < allText.size() && allText[size_t(slot)]) allText[size_t(slot)]->fontSize = 60;
    lastIndex = slot;
}

void horizontalSpiner::Reward() {
    if (oneTimeAd) return;
    oneTimeAd = true;
    // Despite its name this only pauses the sweep, so the handle stays still while its slot is
    // read.
    NoThanks();
    if (_slider) stopAt = _slider->value();
    if (!object().activeInHierarchy()) return;
    // With multipliers 2, 3, 5 and the handle at 0.5, the slot is ceil(1.5) - 1 = 1, so a runner
    // at 12 goes to 36.
    int slot = sliderSlot(stopAt, int(RewardMulti.size()));
    std::int32_t by = 1;
    if (slot < 0)
        engine::log::warn("IndexOutOfRange");  // no slots: the number stays as it is
    else
        by = RewardMulti[size_t(slot)];
    multiplyRunner(by);
    leave();
}

void horizontalSpiner::OnClickRewardBtn() {
    multiplyRunner(2);
    leave();
}

void horizontalSpiner::multiplyRunner(std::int32_t by) { multiplyRunnerBy(by); }

void horizontalSpiner::leave() {
    hideCompletePanel();
    // The delay runs in game time, so leave also restores a slowed clock; at time scale 0
    // StartAnim would not come.
    invoke(METHOD(StartAnim), 1.0f);
    normalSpeedAgain(world());
}

void horizontalSpiner::StoptoGiveReward() {
    // Unlike oneTimeAd, this flag is not cleared when the panel opens again. Nothing is paid here;
    // the request only names the flag for the payout.
    if (IsOnetime) return;
    IsOnetime = true;
    adverts::requestRewardedByFlag(&RewardFlags::CompleteReward, "runner slider");
    hub::sendLevelEvent("CompleteLeve_RewardedAd");
}

void horizontalSpiner::NoThanks() {
    if (id != 0) engine::tween::motion(world()).pauseById(id);
}

// The decline leaves the runner's number unmultiplied but still leads to StartAnim.
void horizontalSpiner::OnClickNoThanks() {
    hideCompletePanel();
    invoke(METHOD(StartAnim), 1.0f);
    adverts::requestInterstitial("runner slider decline");
}

void horizontalSpiner::OnEnablecompletePannel() {
    oneTimeAd = false;
    rewardcoins = runnerNumber();
    if (CoinText) setLabel(*CoinText, fmt::format("{}", rewardcoins));
    float logical = 0;
    if (NumberValue* v = NumberValue::Instacne.get()) logical = float(v->Value);
    engine::tween::motion(world()).value(0, logical, 1.0f, [](float) {});
    // The handle is centred before sweep, because sweep takes the slider's current value as its
    // starting point.
    if (_slider) _slider->setValue(0.5f);
    sweep(world().random().value() < 0.5f);
}

// --- The circle needle ---

void SpinPrize::onCreate() {
    if (!Instance) Instance = this;
}

void SpinPrize::onEnable() { world().time().setTimeScale(1); }

void SpinPrize::onFirstFrame() {
    startRoutine(showNoThanks());
    if (coin_text_earned) setLabel(*coin_text_earned, fmt::format("{}", runnerNumber()));
}

engine::Routine SpinPrize::showNoThanks() {
    co_await engine::seconds(1.5f);
    setShown(no_thanks_btn, true);
}

// An angle in a gap returns early and keeps the previous multiplier, label and highlight. At 350
// degrees with a runner at 12, the multiplier is 5 and the label reads 60$.
void SpinPrize::CircleNeedleRotate() {
    total_earning = runnerNumber();
    FAIL_NULL(CircleImageNeedle);
    const DialBand* band = dialBand(CircleImageNeedle->transform().localEulerAngles().z);
    if (!band) return;
    multi = band->multi;
    if (CashMultyPlyText)
        setLabel(*CashMultyPlyText, fmt::format("{}$", number::multiply(total_earning, multi)));
    // All highlights go off before one goes on, so at most one band is lit.
    for (auto& highlight : highlighterImage) setShown(highlight, false);
    if (size_t(band->highlight) < highlighterImage.size())
        setShown(highlighterImage[size_t(band->highlight)], true);
    if (!band->log.empty()) engine::log::debug("{}", band->log);
}

// Takes no reading of its own; it pays the multiplier left by the last CircleNeedleRotate that
// found a band.
void SpinPrize::EarnReward() {
    // Before any reading there is no band: the number stays as it is rather than turning to 0.
    multiplyRunnerBy(multi > 0 ? multi : 1);
    hideCompletePanel();
    invoke(METHOD(StartAnim), 1.0f);
    normalSpeedAgain(world());
}

void SpinPrize::StopToGiveReward() {
    adverts::requestRewardedByFlag(&RewardFlags::CompleteReward, "runner circle needle");
    hub::sendLevelEvent("CompleteLeve_RewardedAd");
}

void SpinPrize::OnClickNoThanks() {
    hideCompletePanel();
    invoke(METHOD(StartAnim), 1.0f);
    // Only an even stored level asks for the advert: level 4 does, level 5 does not.
    if (engine::preferences(world()).getInt(prefs::CurrentLevel) % 2 == 0) {
        adverts::requestInterstitial("runner circle needle decline");
        engine::log::info("AddShowHere");
    }
}

void SpinPrize::button_NoThanks() { startRoutine(reloadAfter(1.0f)); }

engine::Routine SpinPrize::reloadAfter(float seconds) {
    co_await engine::seconds(seconds);
    scenes::load(world(), scenes::Load::ReloadActive);
}

void SpinPrize::StartAnim() {
    // The number the needle multiplied is the number banked.
    if (Number* n = Number::Instance.get()) n->ReduceNum();
    // ReduceNum hides the coin flight, so it has to be shown after that call, not before.
    if (Hub* hub = Hub::Instance.get()) setShown(hub->CoinAnim, true);
}

// The scene reloads whether or not the video was completed; the outcome is only logged.
void SpinPrize::Complete_ads_video(bool completed, const std::string& advertiser) {
    engine::log::info("Closed rewarded from: {} -> Completed {}", advertiser, completed);
    scenes::load(world(), scenes::Load::ReloadActive);
}

}  // namespace game
