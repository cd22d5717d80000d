/*
 * Animates cash gains. Each late frame CashPayoutFeedback compares the banked cash with the figure
 * it saw last; a rise starts the coin flight and clones the pile template, whose coinReward plays
 * its tweens and then rewrites the counter. The burst and the pile communicate through the
 * preferences CountDollar and BPrize, not through a call. Flights and counting run as routines
 * across frames, while the diamond ring is repositioned directly each frame.
 */
#include "game/progression/cash_feedback.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/cash_text.h"
#include "game/common/game_number.h"
#include "game/common/pref_keys.h"
#include "game/run/level_end/level_end_banking.h"

namespace game {

using engine::Object;
using engine::Ref;
namespace tw = engine::tween;

// --- CoinManager ---

void CoinManager::PlayAnim() { startRoutine(releaseCoins()); }

engine::Routine CoinManager::releaseCoins() {
    // Rejecting a count of zero or less here also protects the division that gives the interval.
    if (!coinPrefab || !StartPos || !targetPosition || numberOfCoins <= 0) {
        engine::log::warn("CoinManager: no coin template, start or target: no coins fly");
        co_return;
    }
    // Releases are due at fixed times from the first, so frame lengths never add up to a drift.
    const float interval = animationDuration / float(numberOfCoins), slack = 1e-4f;
    float elapsed = 0;
    for (int released = 0; released < numberOfCoins;) {
        // One frame can release several coins: with 10 coins over 1 s the interval is 0.1, so when
        // elapsed goes from 0 to 0.25, coins 1 and 2 both leave. The slack keeps float rounding
        // from holding a due coin back for another frame.
        for (; released < numberOfCoins && elapsed + slack >= float(released) * interval; ++released) {
            // Tested again because the routine resumes on later frames, when any of the three may
            // have been destroyed.
            if (!coinPrefab || !StartPos || !targetPosition) co_return;
            Object& coin = world().clone(*coinPrefab, coinPrefab->parent());
            coin.setAsLastSibling();
            glm::vec3 from = StartPos->transform().position();
            coin.transform().setPosition(from);
            coin.setActive(true);
            startRoutine(fly(&coin, from, targetPosition->transform().position()));
        }
        co_await engine::nextFrame();
        elapsed += world().time().deltaTime();
    }
}

engine::Routine CoinManager::fly(Ref<Object> coin, glm::vec3 from, glm::vec3 to) {
    float elapsed = 0;
    // The reference is tested after each wait, as the coin may vanish during the flight. A
    // duration of 0 skips the loop, so the division by it is not reached and the coin lands at
    // once.
    while (coin && elapsed + 1e-4f < animationDuration) {
        float t = std::clamp(elapsed / animationDuration, 0.0f, 1.0f);
        coin->transform().setPosition(from + (to - from) * t);
        co_await engine::nextFrame();
        elapsed += world().time().deltaTime();
    }
    if (!coin) co_return;
    coin->transform().setPosition(to);
    world().destroy(*coin);
}

// --- coinReward ---

void coinReward::onFirstFrame() {
    if (!pileOfCoins) {
        engine::log::warn("coinReward: no coin pile");
        return;
    }
    Object& pile = *pileOfCoins;
    // One place per coin the pile holds, however many the designer expected.
    initialPos.assign(pile.childCount(), glm::vec2(0));
    initialRotation.assign(pile.childCount(), glm::quat(1, 0, 0, 0));
    for (std::size_t k = 0; k < pile.childCount(); ++k) {
        initialPos[k] = glm::vec2(pile.child(k)->transform().localPosition());
        initialRotation[k] = pile.child(k)->transform().localRotation();
    }
    pile.setActive(true);
    tw::TweenSet& tweens = tw::ui(world());
    // The icon is the first child of the counter's parent; without a counter or a parent there is
    // no pulse.
    Object* icon = counter && counter->object().parent() ? counter->object().parent()->child(0) : nullptr;
    for (std::size_t k = 0; k < pile.childCount(); ++k) {
        Object& coin = *pile.child(k);
        // Each coin runs the same sequence 0.1 s after the one before. Coin 3 pops at 0.3 s,
        // leaves at 0.8, arrives at 1.6 and starts to shrink at 1.8.
        float d = 0.1f * float(k);
        tweens.scale(coin, 1.0f, 0.3f).delay(d).ease(tw::Ease::OutBack).unscaled();
        tweens.moveLocal(coin, glm::vec3(counterPosition, coin.transform().localPosition().z), 0.8f)
            .delay(d + 0.5f)
            .ease(tw::Ease::InBack)
            .unscaled();
        tweens.rotateLocal(coin, glm::vec3(0), 0.5f).delay(d + 0.5f).ease(tw::Ease::InOutFlash).unscaled();
        tweens.scale(coin, 0.0f, 0.3f).delay(d + 1.5f).ease(tw::Ease::OutBack).unscaled();
        if (icon)
            tweens.scale(*icon, 1.1f, 0.1f)
                .delay(1.2f)
                .loop(10, tw::LoopType::Yoyo)
                .ease(tw::Ease::InOutSine)
                .unscaled();
    }
    startRoutine(countAfterDelay());
}

engine::Routine coinReward::countAfterDelay() {
    // Real time matches the unscaled tweens, so the count stays in step with them when game time
    // is slowed or paused.
    co_await engine::realSeconds(0.5f);
    auto& prefs = engine::preferences(world());
    std::int32_t total =
        number::add(number::add(prefs.getInt(prefs::CountDollar), prefs.getInt(prefs::BPrize)), 50);
    prefs.setInt(prefs::CountDollar, total);
    if (counter) setLabel(*counter, cashText(total));
    // Cleared once counted, so that a later count does not add the same bonus again.
    prefs.setInt(prefs::BPrize, 0);
}

// --- CoinSplitAnimation ---

void CoinSplitAnimation::onFirstFrame() {
    originalPositions.clear();
    // A missing diamond still gets an entry, which keeps both lists aligned by index.
    for (const auto& d : diamonds) originalPositions.push_back(d ? d->transform().position() : glm::vec3(0));
}

void CoinSplitAnimation::onFrame() {
    float dt = world().time().deltaTime();
    timeElapsed += dt;
    std::size_t n = std::min(diamonds.size(), originalPositions.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!diamonds[i]) continue;
        // Even spacing plus a shared turn: with 4 diamonds at 30 degrees per second, diamond 1
        // stands at 90 + 60 = 150 degrees after 2 s.
        float a = glm::radians(float(i) * 360.0f / float(n) + rotationSpeed * timeElapsed);
        engine::Transform& t = diamonds[i]->transform();
        t.setPosition(originalPositions[i] +
                      glm::vec3(std::cos(a) * circleRadius, 0, std::sin(a) * circleRadius));
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!diamonds[i]) continue;
        engine::Transform& t = diamonds[i]->transform();
        t.setPosition(t.position() + t.up() * upwardSpeed * dt);
        engine::log::debug("DioMondMoveHere");
    }
}

// --- CashPayoutFeedback ---

void CashPayoutFeedback::onFirstFrame() { shownCash_ = banking::shownCash(world()); }

void CashPayoutFeedback::onLateFrame() {
    // A level end's cash is stored when the level is counted; its coins fly at the bank.
    std::int32_t cash = banking::shownCash(world());
    // A fall in cash plays nothing but still moves the baseline, so the next payout is measured
    // from the lower figure. Several gains between two checks make one burst.
    if (cash > shownCash_) burst(shownCash_, cash);
    shownCash_ = cash;
}

void CashPayoutFeedback::burst(std::int32_t before, std::int32_t after) {
    if (coins) coins->PlayAnim();
    if (!pileTemplate) return;
    // The burst's counter lands on the new cash: it adds its 50 and the bonus to what was shown.
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::CountDollar, before);
    // Cash going from 100 to 250 stores a bonus of 100, and the pile counts 100 + 100 + 50 = 250.
    // A gain below 50 gives a negative bonus: 100 to 120 stores -30, which still ends at 120. Both
    // preferences must be written before the clone's countAfterDelay reads them.
    prefs.setInt(prefs::BPrize, number::subtract(number::subtract(after, before), 50));
    Object& pile = world().clone(*pileTemplate, pileTemplate->parent());
    pile.setAsLastSibling();
    pile.setActive(true);
    // Coin k finishes shrinking about 0.1 * k + 1.8 s after the pile's first frame, so the default
    // 2.5 s covers roughly eight coins; a larger pile needs a longer pileSeconds.
    world().destroy(pile, pileSeconds);
}

}  // namespace game
