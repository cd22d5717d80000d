/*
 * Runs the transition passes: start() picks the parameters and direction, step() counts down the
 * delay and then advances the time, and reachEnd() decides what follows. The members of the family
 * supply apply() to write their property and cache() to find what they write to. The pass state
 * lives in the base, so a delay, a reversal or a loop works alike for each property type.
 */
#include "game/shell/motion/transitions.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/shell/motion/element_places.h"

namespace game {

namespace {
// These overloads give the template one name to call for each of its value types.
float eased(float a, float b, float t, float d, EaseType e) { return Easing::changeValue(a, b, t, d, e); }
glm::vec2 eased(glm::vec2 a, glm::vec2 b, float t, float d, EaseType e) {
    return Easing::changeVector2(a, b, t, d, e);
}
glm::vec3 eased(glm::vec3 a, glm::vec3 b, float t, float d, EaseType e) {
    return Easing::changeVector3(a, b, t, d, e);
}
glm::vec4 eased(glm::vec4 a, glm::vec4 b, float t, float d, EaseType e) {
    return Easing::changeVector4(a, b, t, d, e);
}
}  // namespace

template <class V>
Transition<V>::Transition(V from, V to, Starts starts, bool snapsBackOnDisable)
    : from(from), to(to), starts_(starts), snapsBack_(snapsBackOnDisable) {}

template <class V>
void Transition<V>::start(bool forward, int trIndex) {
    const bool listed = trIndex >= 0 && size_t(trIndex) < transitionParams.size();
    // The set is copied, so later edits to the fields do not alter a pass already started.
    currentParam_ = listed ? transitionParams[size_t(trIndex)] : ownParams();
    // A reverse pass counts time down: with a duration of 2 it starts at t = 2 and ends at 0.
    // Nothing is written to the property until a frame steps the running pass.
    t_ = forward ? 0.0f : currentParam_.duration;
    dir_ = forward ? 1 : -1;
    startTransition();
}

// Leaves t_ and dir_ alone, so the caller must have set them; reachEnd relies on this to wait
// before a further pass in the direction it has chosen.
template <class V>
void Transition<V>::startTransition() {
    isRunning_ = false;
    if (currentParam_.delay > 0) {
        waitLeft_ = currentParam_.delay;
        return;
    }
    currentParam_.delay = 0;  // a negative delay counts as none
    waitLeft_ = 0;
    isRunning_ = true;
}

template <class V>
void Transition<V>::onEnable() {
    if (starts_ == Starts::OnEveryEnable) start(true, -1);
}

template <class V>
void Transition<V>::onFirstFrame() {
    if (!runOnStart) return;
    // The first frame renews the parameter set from the fields; members that start at every
    // enable are already on their way.
    currentParam_ = ownParams();
    if (starts_ == Starts::AtFirstFrame) startTransition();
}

template <class V>
void Transition<V>::onDisable() {
    // Removed after its one pass, the property keeps its last value; a world being torn down is
    // not drawn again.
    if (snapsBack_ && !destroying() && !world().tearingDown()) snapToBegin();
}

template <class V>
void Transition<V>::onFrame() {
    step(world().time().unscaledDeltaTime());
}

template <class V>
void Transition<V>::step(float seconds) {
    if (!(seconds > 0)) return;  // a frame of no length moves nothing
    if (waitLeft_ > 0) {
        waitLeft_ -= seconds;
        if (waitLeft_ <= 0) {
            // The rest of this frame is not credited to the pass: with 0.1 seconds left and a
            // frame of 0.25, the pass still begins at its start on the next frame.
            waitLeft_ = 0;
            delayStart();
        }
        return;
    }
    if (!isRunning_) return;
    t_ += seconds * float(dir_);
    const float d = currentParam_.duration;
    apply(eased(from, to, t_, d, currentParam_.easing));
    const bool forward = dir_ > 0;
    if (forward ? t_ < d : t_ > 0) return;
    // The eased value may lie beyond the end, so the exact end is written over it in the same
    // step. With a duration of 1, a step from 0.9 to 1.1 would leave a Linear pass 10 percent too
    // far.
    apply(forward ? to : from);
    reachEnd(forward);
}

template <class V>
void Transition<V>::reachEnd(bool forward) {
    const float d = currentParam_.duration;
    switch (type) {
        case TweenType::PingPong:
            // Time is set exactly on the end, dropping the overshoot, so the way back takes the
            // full duration.
            t_ = forward ? d : 0.0f;
            dir_ = -dir_;
            break;
        case TweenType::Loop:
            t_ = forward ? 0.0f : d;
            apply(forward ? from : to);
            break;
        case TweenType::Once:
            isRunning_ = false;
            break;
    }
    // Decided before the listeners run, since they may change the fields it reads.
    const bool waitAgain = type != TweenType::Once && waitsBeforeEachPass();
    completeAction.invoke();
    if (type == TweenType::Once) completeAction.removeAllListeners();
    // isRunning_ is read again after the listeners: if one of them started a delayed pass, it is
    // already waiting and must not be set up twice.
    if (waitAgain && isRunning_) startTransition();
    // Removal comes last, after the listeners and the state changes that need the component. It
    // applies to Loop and PingPong as well, so with oneTime set they stop at their first end.
    if (oneTime) world().destroy(*this);
}

// The member bodies are in this source file, so each value type in use must be instantiated here.
// A new type also needs an eased() overload.
template class Transition<float>;
template class Transition<glm::vec2>;
template class Transition<glm::vec3>;
template class Transition<glm::vec4>;

// --- TintedGraphic, TransitionAlpha ---

void TintedGraphic::find(const engine::Component& on) {
    image_ = on.getComponent<engine::ui::Image>();
    text_ = on.getComponent<engine::ui::Text>();
}

std::optional<glm::vec4> TintedGraphic::color() const {
    if (image_) return image_->color;
    if (text_) return text_->color;
    return std::nullopt;
}

bool TintedGraphic::setColor(glm::vec4 color) const {
    if (image_)
        image_->color = color;
    else if (text_)
        text_->color = color;
    else
        return false;
    return true;
}

void TransitionAlpha::cache() {
    graphic_.find(*this);
    canvasGroup_ = getComponent<engine::ui::CanvasGroup>();
}

glm::vec4 TransitionAlpha::target() const {
    if (auto color = graphic_.color()) return *color;
    if (canvasGroup_) return {0, 0, 0, canvasGroup_->alpha};
    return glm::vec4(0.0f);
}

void TransitionAlpha::setTarget(glm::vec4 color) {
    // The canvas group is written only when there is neither image nor text, the same precedence
    // target() reads by; the group takes the alpha alone.
    if (!graphic_.setColor(color) && canvasGroup_) canvasGroup_->alpha = color.a;
}

void TransitionAlpha::apply(const float& alpha) {
    glm::vec4 color = target();
    color.a = alpha;
    setTarget(color);
}

// --- TransitionMove, TransitionMoveCUSTOM ---

void TransitionMove::apply(const glm::vec2& position) {
    // Without a rect the pass still runs and raises its end events, but moves nothing.
    if (rectTransform_) rectTransform_->setAnchoredPosition(position);
}

void TransitionMove::cache() {
    rectTransform_ = getComponent<engine::ui::RectTransform>();
    if (!rectTransform_) engine::log::error("{}: a move transition on an object with no rect", name());
}

void TransitionMoveCUSTOM::cache() {
    // The base lookup must still run, because apply() writes through the rect it finds.
    TransitionMove::cache();
    FAIL_IF(!_from || !_to, "TransitionMoveCUSTOM needs both markers");
    from = glm::vec2(motion::localPositionAt(object(), *_from));
    to = glm::vec2(motion::localPositionAt(object(), *_to));
}

}  // namespace game
