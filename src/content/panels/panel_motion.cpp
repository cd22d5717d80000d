#include "content/panels/panel_motion.h"

#include <memory>

#include "content/art/palette.h"
#include "content/panels/ui_build.h"
#include "engine/core/world.h"
#include "game/shell/motion/attention_animations.h"
#include "game/shell/motion/panel_tweens.h"
#include "game/shell/motion/transitions.h"

namespace content::motion {

namespace eui = engine::ui;
using engine::Object;
using engine::Ref;
using engine::tween::Ease;

namespace {
constexpr float kPopFrom = 0.7f;  ///< share of its size a card pops up from
constexpr float kPopTime = 0.3f;  ///< seconds
constexpr float kShrinkTime = 0.18f;
constexpr float kRiseTime = 0.35f;

/// Runs `then` once per close, however often the close is asked for while it plays.
struct CloseOnce {
    bool closing = false;
    std::function<void()> then;
};
}  // namespace

game::TweenScaling& popIn(Object& card) {
    auto& pop = card.addComponent<game::TweenScaling>();
    pop._fromSize = glm::vec3(kPopFrom);
    pop._toSize = glm::vec3(1.0f);
    pop.speed = kPopTime;
    pop.close_Speed = kShrinkTime;
    pop.openEasingType = Ease::OutBack;
    pop.closeEasingType = Ease::InBack;
    card.transform().setLocalScale(pop._fromSize);  // where its first showing starts
    return pop;
}

void closeBy(eui::Button& button, game::TweenScaling& pop, std::function<void()> then) {
    auto once = std::make_shared<CloseOnce>(CloseOnce{false, std::move(then)});
    pop.onClosed.bind([once] {
        once->closing = false;
        if (once->then) once->then();
    });
    button.onClick.bind([once, p = Ref<game::TweenScaling>(pop)] {
        if (!p || once->closing) return;
        once->closing = true;
        p->Cancel();
    });
}

game::TransitionMove& riseIn(Object& element, float drop, float delay) {
    auto& rise = element.addComponent<game::TransitionMove>();
    const glm::vec2 place = element.getComponent<eui::RectTransform>()->anchoredPosition();
    rise.from = place - glm::vec2(0, drop);
    rise.to = place;
    rise.duration = kRiseTime;
    rise.delay = delay;
    rise.easing = game::EaseType::OutCubic;
    rise.oneTime = false;  // every showing
    return rise;
}

void sinkBy(eui::Button& button, game::TransitionMove& rise, std::function<void()> then) {
    auto once = std::make_shared<CloseOnce>(CloseOnce{false, std::move(then)});
    button.onClick.bind([once, r = Ref<game::TransitionMove>(rise)] {
        if (!r || once->closing) return;
        once->closing = true;
        // Listeners added now hear only the end of this pass.
        r->completeAction.addListener([once] {
            once->closing = false;
            if (once->then) once->then();
        });
        r->playReverse();
    });
}

void growIn(Object& element, float from, float seconds) {
    auto& grow = element.addComponent<game::TransitionScale>();
    grow.from = glm::vec3(from);
    grow.to = glm::vec3(1.0f);
    grow.duration = seconds;
    grow.easing = game::EaseType::OutBack;
    grow.oneTime = false;
}

void keepTurning(Object& element, float seconds) {
    auto& turn = element.addComponent<game::TransitionRotate>();
    turn.from = 0;
    turn.to = -360;  // clockwise
    turn.duration = seconds;
    turn.type = game::TweenType::Loop;
    turn.oneTime = false;
}

void swingIn(Object& button, float delay) { button.addComponent<game::rotationEnable>().startdelay = delay; }

Object& attentionBadge(engine::World& w, Object& button) {
    Object& badge = ui::element(w, "Badge", button, {1, 1}, {64, 64}, {-14, -14});
    badge.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    auto& dot = badge.addComponent<eui::Image>();
    dot.shape = eui::ShapeKind::Circle;
    dot.color = palette::Red.bottom;
    dot.raycastTarget = false;  // a tap on the badge is a tap on its button
    auto& mark = ui::label(w, "Mark", badge, {0.5f, 0.5f}, {0, 2}, {64, 64}, "!", 50);
    mark.outlineWidth = 0;
    auto& shake = badge.addComponent<game::IconShakeAnimation>();
    shake.shakeAngle = 14;
    return badge;
}

}  // namespace content::motion
