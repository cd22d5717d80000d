/*
 * Gives panel elements their entrances and ties the panel's way out to the same tweens. An
 * entrance helper adds and sets up a tween; an exit helper then registers it with the one
 * PanelExit kept on the panel. A close button's click calls game::closePanel; the registered play
 * function starts the fade and the tween together, and finished() is called when the tween ends.
 * The tween has to exist, and a popping or sliding card has to be under its panel, before its exit
 * is registered.
 */
#include "content/panels/panel_motion.h"

#include <memory>

#include "content/art/palette.h"
#include "content/panels/ui_build.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/common/panel_exit.h"
#include "game/shell/motion/attention_animations.h"
#include "game/shell/motion/panel_tweens.h"
#include "game/shell/motion/transitions.h"

namespace content::motion {

namespace eui = engine::ui;
using engine::Object;
using engine::Ref;
using engine::tween::Ease;

namespace {
constexpr float kPopTime = 0.3f;  ///< seconds
// Also the length of the panel's fade when a popped card closes, since the fade takes the tween's
// close_Speed.
constexpr float kShrinkTime = 0.18f;
constexpr float kRiseTime = 0.35f;

// Finds the panel's exit or adds it, so several cards on one panel share a single exit and addExit
// can chain them.
game::PanelExit& panelExit(Object& panel) {
    if (auto* exit = panel.getComponent<game::PanelExit>()) return *exit;
    return panel.addComponent<game::PanelExit>();
}

/// The whole panel, its backdrop included, fades out over the exit's `seconds`.
void fadeOut(game::PanelExit& exit, float seconds) {
    // Without a CanvasGroup the panel does not fade, but its card still plays its exit.
    Ref<eui::CanvasGroup> group(exit.getComponent<eui::CanvasGroup>());
    Ref<game::PanelExit> self(exit);
    engine::tween::ui(exit.world())
        .value(1.0f, 0.0f, seconds,
               [group, self](float alpha) {
                   // The closing() test stops a leftover fade from dimming a panel that is no
                   // longer on its way out.
                   if (group && self && self->closing()) group->alpha = alpha;
               })
        .unscaled();
}

/// Adds one card's exit to its panel's: `shown` says whether the card is the one on screen.
void addExit(game::PanelExit& exit, std::function<bool()> shown, std::function<void()> play,
             std::function<void()> replay) {
    // The earlier function is captured before it is replaced, which forms a chain with the newest
    // card asked first. With A added and then B, a close plays B if it is shown and otherwise goes
    // to A; A has nothing before it, so it plays even when not shown, and a close always starts
    // some exit.
    exit.play = [shown, play, others = exit.play] {
        if (shown() || !others)
            play();
        else
            others();
    };
    // Here every shown card in the chain replays, with no fallback. Registering the same card
    // twice would replay its entrance twice.
    exit.replayEntrance = [shown, replay, others = exit.replayEntrance] {
        if (shown()) replay();
        if (others) others();
    };
}
}  // namespace

// Opens from `from` to full size, passing it slightly before settling (OutBack); closing swells a
// little before it shrinks (InBack).
game::TweenScaling& popIn(Object& card, float from) {
    auto& pop = card.addComponent<game::TweenScaling>();
    pop._fromSize = glm::vec3(from);
    pop._toSize = glm::vec3(1.0f);
    pop.speed = kPopTime;
    pop.close_Speed = kShrinkTime;
    pop.openEasingType = Ease::OutBack;
    pop.closeEasingType = Ease::InBack;
    card.transform().setLocalScale(pop._fromSize);  // where its first showing starts
    return pop;
}

void exitBy(game::TweenScaling& pop) {
    // The exit goes on the card's direct parent, so the card cannot sit deeper inside the panel.
    Object* panel = pop.object().parent();
    FAIL_NULL(panel);
    game::PanelExit& exit = panelExit(*panel);
    // The callbacks outlive this call, so they hold Refs and test them before use.
    Ref<game::TweenScaling> p(pop);
    Ref<game::PanelExit> e(exit);
    addExit(
        exit, [p] { return p && p->object().activeSelf(); },
        [p, e] {
            if (!p || !e) return;
            // The fade lasts as long as the shrink, so both end together. The end is reported
            // through onClosed below.
            fadeOut(*e, p->close_Speed);
            p->Cancel();
        },
        [p] {
            if (p) p->ScaleUI(p->_toSize, p->speed);
        });
    pop.onClosed.bind([e] {
        if (e) e->finished();
    });
}

// Works as the scaling exit does, but a replayed entrance goes through MoveUI, which takes no
// target or time here.
void exitBy(game::TweenPosition& slide) {
    Object* panel = slide.object().parent();
    FAIL_NULL(panel);
    game::PanelExit& exit = panelExit(*panel);
    Ref<game::TweenPosition> s(slide);
    Ref<game::PanelExit> e(exit);
    addExit(
        exit, [s] { return s && s->object().activeSelf(); },
        [s, e] {
            if (!s || !e) return;
            fadeOut(*e, s->close_Speed);
            s->Cancel();
        },
        [s] {
            if (s) s->MoveUI();
        });
    slide.onClosed.bind([e] {
        if (e) e->finished();
    });
}

namespace {
/// `panel` closes through `pass` played back to its start.
template <class T>
void playBackExit(Object& panel, T& pass) {
    game::PanelExit& exit = panelExit(panel);
    Ref<T> r(pass);
    Ref<game::PanelExit> e(exit);
    Ref<Object> shownPanel(panel);
    addExit(
        exit, [r] { return r && r->object().activeSelf(); },
        [r, e, shownPanel] {
            if (!r || !e) return;
            fadeOut(*e, r->duration);
            // Listeners added now hear only the end of this pass; a pass that the entrance
            // replaces ends with nothing closing.
            r->completeAction.addListener([e, shownPanel] {
                // A pass can also complete while nothing is closing; only a real close may hide
                // the panel.
                if (!e || !e->closing() || !shownPanel) return;
                // This exit switches the panel off itself, before finished(), so whatever that
                // call sets off finds the panel already hidden.
                shownPanel->setActive(false);
                e->finished();
            });
            r->playReverse();
        },
        [r] {
            if (r) r->playForward();
        });
}
}  // namespace

void exitBy(Object& panel, game::TransitionMove& rise) { playBackExit(panel, rise); }
void exitBy(Object& panel, game::TransitionScale& grow) { playBackExit(panel, grow); }

void closeBy(eui::Button& button, game::TweenScaling& pop, std::function<void()> then) {
    // Registers the exit too, so a card given to closeBy needs no exitBy of its own.
    exitBy(pop);
    button.onClick.bind(
        [panel = Ref<Object>(pop.object().parent()), then] { game::closePanel(panel, then); });
}

// The element must already stand at its final place, which is read once here as the end of the
// move. With a place of y 100 and a drop of 200, it rises from y -100 to 100; moving the element
// later does not change either end.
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

// The counterpart of closeBy for a risen element: the rise runs backwards and the panel fades over
// the rise's own duration.
void sinkBy(Object& panel, eui::Button& button, game::TransitionMove& rise, std::function<void()> then) {
    exitBy(panel, rise);
    button.onClick.bind([p = Ref<Object>(panel), then] { game::closePanel(p, then); });
}

// Unlike popIn, this sets no starting scale on the element, only on the tween.
game::TransitionScale& growIn(Object& element, float from, float seconds) {
    auto& grow = element.addComponent<game::TransitionScale>();
    grow.from = glm::vec3(from);
    grow.to = glm::vec3(1.0f);
    grow.duration = seconds;
    grow.easing = game::EaseType::OutBack;
    grow.oneTime = false;
    return grow;
}

void keepTurning(Object& element, float seconds) {
    auto& turn = element.addComponent<game::TransitionRotate>();
    turn.from = 0;
    // A whole turn ends at the angle it began with, so the loop restarts without a visible jump.
    turn.to = -360;  // clockwise
    turn.duration = seconds;
    turn.type = game::TweenType::Loop;
    turn.oneTime = false;
}

void swingIn(Object& button, float delay) { button.addComponent<game::rotationEnable>().startdelay = delay; }

Object& attentionBadge(engine::World& w, Object& button) {
    Object& badge = ui::element(w, "Badge", button, {1, 1}, {64, 64}, {-14, -14});
    // With the pivot in the middle, the offset places the badge's centre 14 units inside the
    // button's corner; being 64 wide, it sticks out 32 - 14 = 18 units past both edges.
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
