// TriggerController: the contacts that change the runner's number (doubling, "2X" and +/- gates,
// track numbers with the magnet's pull), the rewarded gates and the magnet pickup, and the
// payouts the hub's reward dispatch calls for them.

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/reward_flags.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/services/advert_requests.h"

namespace game {
namespace {

/// The float product of the game's multipliers, truncated toward zero, kept in the 32-bit range.
std::int32_t truncatedProduct(float factor, std::int32_t value) {
    double product = double(factor * float(value));
    if (!(product > double(number::kMin))) return product != product ? 0 : number::kMin;
    if (product >= double(number::kMax)) return number::kMax;
    return std::int32_t(product);
}

Number* shown() { return Number::Instance.get(); }

}  // namespace

// --- Doubling and multiplier gates ---

void TriggerController::touchMultiply(engine::Collider& other) {
    other.object().setActive(false);
    MultiplyNum(0);
}

void TriggerController::MultiplyNum(int) {
    play(NumAddsound);
    setLogical(number::multiply(logicalValue(), 2));
    if (Number* n = shown()) n->AddNum(logicalValue());
    gainBurst();
    updateColours();
    gainTail(0);  // a gate's pop adds nothing: the shown number is already the gate's result
}

void TriggerController::touchTwoX(engine::Collider& other) {
    pop();
    gainBurst();
    other.object().setActive(false);
    auto* factor = other.object().getComponentInParent<MuliplicationValue>();
    FAIL_NULL(factor);
    setLogical(truncatedProduct(factor->valuemultiplierfloat, logicalValue()));
    if (Number* n = shown()) n->AddNum(logicalValue());
    updateColours();
    gainTail(0);
}

void TriggerController::touchGate(engine::Collider& other) {
    auto* gate = other.object().getComponentInParent<GateController>();
    FAIL_NULL(gate);
    Number* n = shown();
    FAIL_NULL(n);
    if (gate->IsGreen) {
        play(NumAddsound);
        setLogical(number::add(logicalValue(), gate->Value));
        updateColours();
        n->AddNum(number::add(n->number, gate->Value));
        gainBurst();
        gainTail(0);
        gate->object().setActive(false);
        return;
    }
    if (logicalValue() <= gate->Value) {
        n->AddNum(0);  // the run fails; the gate stays
        return;
    }
    play(NumAddsound);
    n->AddNum(number::subtract(n->number, gate->Value));
    setLogical(n->number);
    updateColours();
    if (SplatParticlesRed) SplatParticlesRed->play();
    gate->object().setActive(false);
}

// --- Track numbers ---

void TriggerController::touchCollectable(engine::Collider& other) {
    auto* pickup = other.object().getComponentInParent<NumberValue>();
    FAIL_NULL(pickup);
    LevelManager* level = LevelManager::Instance.get();
    if (level && level->IsMagnetIsMagnetCollect && dynamic_cast<engine::SphereCollider*>(&other)) {
        pickup->IsMagnetActive = true;
        glm::vec3 toPickup = pickup->transform().position() - transform().position();
        glm::vec3 forward = transform().forward();
        float lengths = glm::length(toPickup) * glm::length(forward);
        float angle =
            lengths < 1e-15f
                ? 0.0f
                : glm::degrees(std::acos(std::clamp(glm::dot(toPickup, forward) / lengths, -1.0f, 1.0f)));
        if (angle < 45 || angle > 135) pickup->isCollidingFromBack = true;
        return;
    }
    play(NumAddsound);
    pickup->object().setActive(false);
    setLogical(number::add(logicalValue(), pickup->Value));
    updateColours();
    triggerNum = pickup->Value;
    gainBurst();
    gainTail(pickup->Value);  // this pickup's own value, even when another follows within 0.05 s
}

// --- Rewarded gates and the magnet ---

void TriggerController::touchMagnet(engine::Collider& other) {
    if (!adverts::rewardedReady()) return;
    other.object().setActive(false);
    adverts::requestRewardedByFlag(&RewardFlags::IsMagnet, "runner magnet");
}

void TriggerController::touchRewardedAddition(engine::Collider& other) {
    play(NumAddsound);
    auto* gate = other.object().getComponentInParent<MuliplicationValue>();
    FAIL_NULL(gate);
    if (adverts::rewardedReady()) {
        other.object().setActive(false);
        admultiplier = &gate->object();
        RewAddition = gate->IsMultiply ? gate->mulplicationValue : gate->MultiplierNumber;
        adverts::requestRewardedByFlag(
            gate->IsMultiply ? &RewardFlags::ismultianyNo : &RewardFlags::IsrewAddition,
            "runner rewarded gate");
    }
    hub::sendEvent(fmt::format("{}RewardHit_Addition{}", gate->MultiplierNumber, hub::levelNumber()));
}

void TriggerController::touchRewardMultiplier(engine::Collider& other) {
    play(NumAddsound);
    if (adverts::rewardedReady()) {
        other.object().setActive(false);
        admultiplier = &other.object();
        adverts::requestRewardedByFlag(&RewardFlags::is5xre, "runner x5 gate");
    }
    hub::sendLevelEvent("5X_RewardHit");
}

// --- Payouts ---

namespace {

/// A payout: both values through `apply`, the runner rebuilt and the rewarded gate hidden.
template <class Apply>
void payout(TriggerController& hub, Apply apply, engine::Ref<engine::Object>& gate, std::string_view event) {
    if (NumberValue* v = hub.getComponent<NumberValue>()) v->Value = apply(v->Value);
    if (LevelManager* level = LevelManager::Instance.get()) level->UpdateNumberMaterials();
    if (Number* n = shown()) {
        n->AddNum(apply(n->number));
        n->ResetPosition();
        n->SetCollider();
    }
    setShown(gate, false);
    hub::sendLevelEvent(event);
}

}  // namespace

void TriggerController::MultiplierReward() {
    pop();
    gainBurst();
    payout(
        *this, [](std::int32_t v) { return number::multiply(v, 5); }, admultiplier, "5X_RewardCompleted");
}

void TriggerController::RewardValeMultiply() {
    pop();
    gainBurst();
    payout(
        *this, [this](std::int32_t v) { return number::multiply(RewAddition, v); }, admultiplier,
        "5X_RewardCompleted");
}

void TriggerController::AdditionReward() {
    gainBurst();
    // The pop follows the rebuild here: it plays on the grown number.
    payout(
        *this, [this](std::int32_t v) { return number::add(v, RewAddition); }, admultiplier,
        "Add_Number_RewardCompleted");
    pop();
}

void TriggerController::Reward() {
    gainBurst();
    pop();
}

}  // namespace game
