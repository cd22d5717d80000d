/*
 * Plays the panel's motion as coroutines: creation records each element's rest pose, and every
 * enabling replays the bounces and floats from those records. Each routine writes its own element
 * frame by frame and ends by itself if that element is gone. Since the motion is worked out from
 * the records and not from the current pose, a showing cut short halfway leaves no drift for the
 * next.
 */
#include "game/shell/motion/win_panel_elements_animator.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/world.h"

namespace game {

using engine::Ref;
using engine::ui::RectTransform;

void WinPanelElementsAnimator::onCreate() {
    if (levelCompletedText) levelCompletedStartScale = levelCompletedText->transform().localScale();
    if (rewardBar) rewardBarStartScale = rewardBar->transform().localScale();
    if (yellowButton) buttonStartPos = glm::vec3(yellowButton->anchoredPosition(), 0);
    if (noThanksText) noThanksStartPos = glm::vec3(noThanksText->anchoredPosition(), 0);
}

void WinPanelElementsAnimator::onEnable() {
    // Only this component disabled and enabled again (its object stayed up): start afresh too.
    stopAllRoutines();
    if (levelCompletedText) startRoutine(BounceIn(levelCompletedText, levelCompletedStartScale, 0));
    if (rewardBar) startRoutine(BounceIn(rewardBar, rewardBarStartScale, 0.2f));
    if (yellowButton) startRoutine(FloatLoop(yellowButton, buttonStartPos));
    if (noThanksText) startRoutine(FloatLoop(noThanksText, noThanksStartPos));
}

engine::Routine WinPanelElementsAnimator::BounceIn(Ref<RectTransform> target, glm::vec3 targetScale,
                                                   float delay) {
    if (delay > 0) co_await engine::seconds(delay);
    const glm::vec3 peak = 1.2f * targetScale;
    co_await scaleLeg(target, glm::vec3(0.0f), peak, bounceDuration);
    if (!target) co_return;
    // scaleLeg stops once elapsed reaches the length, without writing its end value, so the exact
    // peak is set here.
    target->transform().setLocalScale(peak);
    co_await scaleLeg(target, peak, targetScale, 0.2f);
    if (target) target->transform().setLocalScale(targetScale);
}

// Blends over the leg's own length; a leg of no length is skipped rather than divided by.
engine::Routine WinPanelElementsAnimator::scaleLeg(Ref<RectTransform> target, glm::vec3 a, glm::vec3 b,
                                                   float length) {
    for (float elapsed = 0; elapsed < length;) {
        if (!target) co_return;
        // With a 0.4 s growth, 0.2 s in gives a factor of 0.5, so the element stands at 0.6 of its
        // rest scale.
        target->transform().setLocalScale(glm::mix(a, b, std::clamp(elapsed / length, 0.0f, 1.0f)));
        elapsed += world().time().deltaTime();
        co_await engine::nextFrame();
    }
}

engine::Routine WinPanelElementsAnimator::FloatLoop(Ref<RectTransform> target, glm::vec3 startPos) {
    while (target) {
        // The phase comes from the game clock, not from the start of the routine, so both floating
        // elements move in step.
        const float rise = floatAmplitude * std::sin(world().time().time() * floatSpeed);
        target->setAnchoredPosition({startPos.x, startPos.y + rise});
        co_await engine::nextFrame();
    }
}

}  // namespace game
