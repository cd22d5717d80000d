// Number: the home screen's base-number and income upgrades, their advert payouts, their labels
// and badges; and the availability rule of their buttons.

#include "game/runner/runner_upgrades.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/render/particles.h"
#include "engine/storage/preferences_service.h"
#include "game/common/cash_text.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/reward_flags.h"
#include "game/common/ui_types.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/services/ad_controller.h"
#include "game/services/advert_requests.h"
#include "game/stage/object_mover.h"

namespace game {

namespace {

constexpr std::int32_t kNumberPriceStep = 100, kIncomePriceStep = 500;
// The preview label and both income payouts add this one step, so the "next" multiplier on the
// button is the one the player receives.
constexpr float kIncomeStep = 0.1f;

void show(const engine::Ref<Label>& label, const std::string& text) {
    if (label) setLabel(*label, text);
}

/// The runner's and the pop particles' scale after the +1, by the number then shown.
struct PopScale {
    float runner;
    std::optional<float> particles;  ///< none: unchanged
};

PopScale popScale(std::int32_t shown, bool bought) {
    if (shown <= 1) return {bought ? 2.0f : 1.5f, 5.0f};
    if (shown <= 9) return {bought ? 1.6f : 1.2f, std::nullopt};
    if (shown <= 99) return {bought ? 1.7f : 1.4f, 4.0f};
    return {bought ? 2.0f : 1.5f, 5.0f};
}

std::int32_t cash(engine::World& w) { return engine::preferences(w).getInt(prefs::TotalCash); }

void refreshCash() {
    if (Hub* hub = Hub::Instance.get()) hub->RefreshCashText();
}

}  // namespace

// Seven significant digits hide the small float drift that builds up from adding 0.1f again and
// again. From ten million upwards this format switches to exponent form.
std::string incomeText(float income) { return fmt::format("{:.7g}", income); }

// --- Labels and badges ---

void Number::showUpgradeLabels(bool firstRun) {
    if (Hub* hub = Hub::Instance.get()) {
        // The labels come from the stored base, not from the number on the runner: a stored 4
        // shows "4" now and "5" as the next step.
        std::int32_t base = engine::preferences(world()).getInt(prefs::PlayerNumValue);
        show(hub->CurrentNoText, fmt::format("{}", base));
        show(hub->GreaterNoText, fmt::format("{}", number::add(base, 1)));
    }
    showIncomeLabels(firstRun);
    showShortBadges();
}

void Number::showIncomeLabels(bool firstRun) {
    Hub* hub = Hub::Instance.get();
    if (!hub) return;
    // The income is read back from preferences, so a caller that changes it has to store it first.
    // A stored 1.2 shows "1.2" and "1.3".
    float income = engine::preferences(world()).getFloat(prefs::CurrentIncome);
    // A new player's multiplier reads "1.0"; afterwards every income label takes the one form.
    show(hub->CurrentNoTextIncome, firstRun && income == 1.0f ? "1.0" : incomeText(income));
    show(hub->GreaterNoTextIncome, incomeText(income + kIncomeStep));
}

void Number::showShortBadges() {
    Hub* hub = Hub::Instance.get();
    if (!hub) return;
    // One rule for the badge and the press: the cash must be more than the price, so a badge
    // never shows a price that the press would turn into an advert.
    std::int32_t have = cash(world());
    // Equality counts as short: with a price of 500, cash of 500 shows the free bar and 501 shows
    // the price bar. The price members are compared here, not the stored prices, so a handler
    // updates its member before calling this.
    bool numberShort = IncreaseNumPrice >= have, incomeShort = IncreaseIncome >= have;
    setShown(hub->FreeBar, numberShort);
    setShown(hub->PriceBar, !numberShort);
    setShown(hub->FreeBarIncome, incomeShort);
    setShown(hub->PriceBaIncomer, !incomeShort);
}

// --- The base number ---

void Number::popBaseNumber(bool bought) {
    auto& prefs = engine::preferences(world());
    TriggerController* hub = TriggerController::Instance.get();
    // The scale follows the member number, so both callers run AddNum before this.
    PopScale scale = popScale(number, bought);
    // The particle parent is hidden before it is rescaled and shown again below, so it goes
    // through an off and on change even when an earlier pop left it visible.
    if (hub) setShown(hub->PopParticlesParent, false);
    transform().setLocalScale(glm::vec3(scale.runner));
    if (hub && hub->PopParticlesParent) {
        if (scale.particles) hub->PopParticlesParent->transform().setLocalScale(glm::vec3(*scale.particles));
        setShown(hub->PopParticlesParent, true);
        if (hub->popparticles) hub->popparticles->play();
        if (hub->NumberAnim && hub->NumberAnim->enabled()) hub->NumberAnim->play("Pop");
    }
    if (Hub* game = Hub::Instance.get()) {
        // Both callers store the new base before the pop; otherwise these labels would show the
        // old pair.
        std::int32_t base = prefs.getInt(prefs::PlayerNumValue);
        show(game->CurrentNoText, fmt::format("{}", base));
        show(game->GreaterNoText, fmt::format("{}", number::add(base, 1)));
    }
    // From 10 up the number has two or more digits, and the runner is put at x 0.5 with its height
    // and forward position kept.
    if (number > 9) {
        glm::vec3 p = transform().position();
        transform().setPosition({0.5f, p.y, p.z});
    }
}

void Number::NumBerIncreaseBtn() {
    // This comes before the price check, so the mover is off whether the press ends in a purchase
    // or an advert.
    if (auto* mover = getComponent<ObjectMover>()) mover->setEnabled(false);
    auto& prefs = engine::preferences(world());
    Hub* hub = Hub::Instance.get();
    std::int32_t have = cash(world());
    if (IncreaseNumPrice >= have) {  // equal cash is not enough
        if (hub) setShown(hub->FreeBar, true), setShown(hub->PriceBar, false);
        // Nothing is paid or raised on this path; the +1 is left to RewardNow.
        adverts::requestRewardedByFlag(&RewardFlags::isincreases, "runner base-number upgrade");
        return;
    }
    // The check above leaves at least 1 cash after paying. With cash 350 and price 100, 250 is
    // stored and the next price becomes 200.
    prefs.setInt(prefs::TotalCash, number::subtract(have, IncreaseNumPrice));
    refreshCash();
    NumberValue* value = getComponent<NumberValue>();
    FAIL_NULL(value);
    // The logical value rises before the re-sort, so a track number equal to the new value turns
    // collectable at once.
    value->Value = number::add(value->Value, 1);
    if (LevelManager* level = LevelManager::Instance.get()) level->UpdateNumberMaterials();
    // AddNum is handed the new total, not the increment.
    AddNum(number::add(number, 1));
    prefs.setInt(prefs::PlayerNumValue, value->Value);
    // The next price is built on the stored one, then written to the member and to preferences so
    // that the two agree.
    IncreaseNumPrice = number::add(prefs.getInt(prefs::IncreaseNumPrice), kNumberPriceStep);
    prefs.setInt(prefs::IncreaseNumPrice, IncreaseNumPrice);
    if (IncreseNumberPriceText) setLabel(*IncreseNumberPriceText, cashText(IncreaseNumPrice));
    popBaseNumber(true);
    if (TriggerController* trigger = TriggerController::Instance.get())
        if (trigger->audio && trigger->NumAddsound) trigger->audio->playOneShot(trigger->NumAddsound);
    // Run last, because both cash and price have changed: 250 cash against a price of 200 keeps
    // the price bar, while 50 against 300 brings up the free bar.
    showShortBadges();
}

// The advert payout for the base number: the same steps as a purchase, but neither cash nor price
// changes, and the pop uses the smaller scales.
void Number::RewardNow() {
    refreshCash();
    NumberValue* value = getComponent<NumberValue>();
    FAIL_NULL(value);
    value->Value = number::add(value->Value, 1);
    if (LevelManager* level = LevelManager::Instance.get()) level->UpdateNumberMaterials();
    AddNum(number::add(number, 1));
    engine::preferences(world()).setInt(prefs::PlayerNumValue, value->Value);
    if (TriggerController* trigger = TriggerController::Instance.get())
        if (trigger->audio && trigger->NumAddsound) trigger->audio->playOneShot(trigger->NumAddsound);
    popBaseNumber(false);
}

// Raises only the number on the runner; the logical value and the stored base are not written
// here.
void Number::OnClickNoIncrease() { AddNum(number::add(number, 1)); }

// --- The income ---

void Number::OnClickIncoMe() {
    // The sound plays before the price check, so it is also heard on a press that leads to an
    // advert.
    if (TriggerController* trigger = TriggerController::Instance.get())
        if (trigger->audio && trigger->NumAddsound) trigger->audio->playOneShot(trigger->NumAddsound);
    auto& prefs = engine::preferences(world());
    Hub* hub = Hub::Instance.get();
    std::int32_t have = cash(world());
    if (IncreaseIncome >= have) {  // equal cash is not enough
        if (hub) setShown(hub->FreeBarIncome, true), setShown(hub->PriceBaIncomer, false);
        adverts::requestRewardedByFlag(&RewardFlags::isincome, "runner income upgrade");
        return;
    }
    prefs.setInt(prefs::TotalCash, number::subtract(have, IncreaseIncome));
    refreshCash();
    IncreaseIncome = number::add(prefs.getInt(prefs::IncomePrice), kIncomePriceStep);
    prefs.setInt(prefs::IncomePrice, IncreaseIncome);
    if (IncreseIncomePriceText) setLabel(*IncreseIncomePriceText, cashText(IncreaseIncome));
    // The multiplier is stored before showIncomeLabels, which reads it back from preferences.
    prefs.setFloat(prefs::CurrentIncome, prefs.getFloat(prefs::CurrentIncome) + kIncomeStep);
    showIncomeLabels(false);
    showShortBadges();
}

// Raises the multiplier without touching cash or price, so the labels need refreshing but the
// badges do not.
void Number::RewardNowIncome() {
    auto& prefs = engine::preferences(world());
    prefs.setFloat(prefs::CurrentIncome, prefs.getFloat(prefs::CurrentIncome) + kIncomeStep);
    showIncomeLabels(false);
}

// --- CheckIsRewardedAvaliable ---

void CheckIsRewardedAvaliable::onPhysicsStep() {
    // Without an advert controller the button keeps whatever state it had.
    if (!AdController::instance) return;
    auto* button = getComponent<Button>();
    FAIL_NULL(button);
    bool ready = adverts::rewardedReady();
    std::int32_t have = engine::preferences(world()).getInt(prefs::TotalCash);
    if (Number* runner = Number::Instance.get()) {
        // The strict comparison mirrors the press handlers: at cash equal to the price the button
        // works only if an advert is ready to take over.
        if (IsIncome) button->interactable = runner->IncreaseIncome < have || ready;
        if (IsCash) button->interactable = runner->IncreaseNumPrice < have || ready;
    }
    // Evaluated last, so this rule overrides the two above if several flags are set.
    if (Other) button->interactable = ready;
}

}  // namespace game
