/*
 * Starts panel motions from the enable and disable callbacks and from Cancel(), and turns the end
 * of an exit into hiding and an onClosed signal. Each tweening component keeps the handle of its
 * current tween and kills it before starting the next. The tweens name no curve of their own, so
 * an easing must be chosen before the tween is made. UIPassThroughOnEnable stands apart: it
 * switches two canvas group flags and starts no tween.
 */
#include "game/shell/motion/panel_tweens.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/shell/motion/element_places.h"

namespace game {

namespace {

engine::tween::TweenSet& panelSet(engine::Component& c) { return engine::tween::ui(c.world()); }

/// The curve named by a stored value becomes the set's default; a value outside the 30 leaves it.
void setDefaultEase(engine::Component& c, engine::tween::Ease curve) {
    if (auto known = engine::tween::easeFromIndex(int(curve))) panelSet(c).setDefaultEase(*known);
}

/// Hides the parent of `c`'s object, when there is one.
void hideParent(engine::Component& c) {
    engine::Object* parent = c.object().parent();
    FAIL_NULL(parent);
    parent->setActive(false);
}

}  // namespace

void PanelTween::SetEaseTypeForOpen() { setDefaultEase(*this, openEasingType); }
void PanelTween::SetEaseTypeForClose() { setDefaultEase(*this, closeEasingType); }

// --- TweenPosition ---

void TweenPosition::onEnable() {
    myRect = getComponent<engine::ui::RectTransform>();
    rootCanvasRect = world().find("Canvas");
    MoveUI();
}

void TweenPosition::onDisable() {
    if (world().tearingDown()) return;  // nothing is drawn again
    MoveOutUI();
}

void TweenPosition::MoveUI() {
    SetEaseTypeForOpen();
    FAIL_NULL(myRect);
    FAIL_NULL(rootCanvasRect);
    // The panel's own size sets the distance: a panel 400 wide with SlideFromLeft gets the offset
    // (-400, 0), so it starts 400 left of the centre and travels right.
    const glm::vec2 size = myRect->size();
    glm::vec2 offset{0.0f};
    switch (transitionInType) {
        case TransitionType::SlideFromLeft:
            offset = {-size.x, 0};
            break;
        case TransitionType::SlideFromRight:
            offset = {size.x, 0};
            break;
        case TransitionType::SlideFromTop:
            offset = {0, size.y};
            break;
        case TransitionType::SlideFromBottom:
            offset = {0, -size.y};
            break;
        default:
            return;
    }
    // From one size off the centre, wherever the last slide-out left it.
    const glm::vec3 centre = motion::localPositionAtScreen(object(), motion::centreOnScreen(*rootCanvasRect));
    // The order matters: the anchored position is read back only after the panel stands on the
    // centre, so the offset counts from there whatever the anchors are. The tween then returns to
    // the same centre, computed before the offset.
    transform().setLocalPosition(centre);
    myRect->setAnchoredPosition(myRect->anchoredPosition() + offset);
    slide_.kill();
    slide_ = panelSet(*this).moveLocal(object(), centre, speed).unscaled();
}

// Passes false, so onClosed stays silent when the panel is merely disabled. No easing is chosen
// here either; the slide takes the default the set has at that moment.
void TweenPosition::MoveOutUI() { slideOut(false); }

void TweenPosition::Cancel() {
    SetEaseTypeForClose();
    slideOut(true);
}

void TweenPosition::slideOut(bool closing) {
    FAIL_NULL(rootCanvasRect);
    // The target is worked out in screen coordinates and turned into a local position for the
    // tween. With a centre of (960, 540) and a screen of 1920 by 1080, SlideOutToLeft gives (-960,
    // 540), a whole screen away whatever the panel's size.
    const glm::vec2 c = motion::centreOnScreen(*rootCanvasRect);
    const glm::vec2 screen = motion::screenSizeOf(*rootCanvasRect);
    glm::vec2 to;
    switch (transitionOutType) {
        case TransitionTypeOut::SlideOutToLeft:
            to = {c.x - screen.x, c.y};
            break;
        case TransitionTypeOut::SlideOutToRight:
            to = {c.x + screen.x, c.y};
            break;
        case TransitionTypeOut::SlideOutToTop:
            to = {c.x, c.y + screen.y};
            break;
        case TransitionTypeOut::SlideOutToBottom:
            to = {c.x, c.y - screen.y};
            break;
        default:
            return;
    }
    slide_.kill();
    // The callback runs later, when the component may already be gone, so it holds a Ref and tests
    // it before use.
    engine::Ref<TweenPosition> self(this);
    slide_ = panelSet(*this)
                 .moveLocal(object(), motion::localPositionAtScreen(object(), to), close_Speed)
                 .unscaled()
                 .onComplete([self, closing] {
                     if (!self) return;
                     // Hiding comes first, so listeners of onClosed run after the parent has been
                     // set inactive.
                     self->Wait();
                     if (closing) self->onClosed.invoke();
                 });
}

void TweenPosition::DisableParent() { hideParent(*this); }
void TweenPosition::Wait() { hideParent(*this); }

// --- TweenRotation ---

void TweenRotation::onEnable() {
    turn_.kill();
    // Here speed is a duration, so a larger value turns more slowly. From a zero rotation, a
    // _toRotation of (0, 0, 90) and a speed of 2 reach 90 degrees after 2 seconds and 180 after 4.
    if (isLoop)
        turn_ = panelSet(*this)
                    .rotate(object(), _toRotation, speed)
                    .loop(-1, engine::tween::LoopType::Incremental)
                    .unscaled();
    else
        RotateUI(_toRotation, speed, vibrato, elasticity);
}

void TweenRotation::RotateUI(glm::vec3 punch, float duration, int shakes, float bounce) {
    turn_.kill();
    turn_ = panelSet(*this).punchRotation(object(), punch, duration, shakes, bounce).unscaled();
}

void TweenRotation::RotateBackUI(glm::vec3 punch, float duration, int shakes, float bounce) {
    RotateUI(punch, duration, shakes, bounce);
    engine::Ref<TweenRotation> self(this);
    // RotateUI has just stored the new punch in turn_, so the callback is attached to that punch
    // and not to the tween it replaced.
    turn_.onComplete([self] {
        if (!self) return;
        self->Wait();
        self->onClosed.invoke();
    });
}

// _fromRotation serves as the amplitude of the exit punch, not as an angle to turn to.
void TweenRotation::Cancel() { RotateBackUI(_fromRotation, close_speed, vibrato, elasticity); }

void TweenRotation::Wait() { object().setActive(false); }

// --- TweenScaling ---

void TweenScaling::onEnable() { ScaleUI(_toSize, speed); }

void TweenScaling::onDisable() {
    if (world().tearingDown()) return;
    // Goes back to _fromSize with the opening's easing and duration. ScaleUI attaches no callback,
    // so this path leads to neither Wait() nor onClosed.
    ScaleUI(_fromSize, speed);
}

void TweenScaling::ScaleUI(glm::vec3 size, float duration) {
    SetEaseTypeForOpen();
    scale_.kill();
    scale_ = panelSet(*this).scale(object(), size, duration).unscaled();
}

// The callback raises onClosed on every completed run, so a direct call announces the closing just
// as Cancel() does.
void TweenScaling::ScaleOutUI(glm::vec3 size, float duration) {
    scale_.kill();
    engine::Ref<TweenScaling> self(this);
    scale_ = panelSet(*this).scale(object(), size, duration).unscaled().onComplete([self] {
        if (!self) return;
        self->Wait();
        self->onClosed.invoke();
    });
}

void TweenScaling::Cancel() {
    SetEaseTypeForClose();
    ScaleOutUI(_fromSize, close_Speed);
}

void TweenScaling::Wait() { hideParent(*this); }

// --- UIPassThroughOnEnable ---

void UIPassThroughOnEnable::onEnable() {
    FAIL_NULL(cg);
    cg->interactable = false;
    cg->blocksRaycasts = false;
}

void UIPassThroughOnEnable::onDisable() {
    FAIL_NULL(cg);
    // Both flags are set to true outright, not to values remembered from onEnable, so a group that
    // was switched off before comes out switched on.
    cg->interactable = true;
    cg->blocksRaycasts = true;
}

}  // namespace game
