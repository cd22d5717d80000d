#pragma once
// The interface transition family: seven small components, each driving one property of its own
// object from `from` to `to` over `duration` seconds along an easing curve (transition_easing.h),
// once, in a loop or back and forth, after an optional delay, raising `completeAction` at each end.
//
// Data flows one way: the fields (set by content) and the chosen parameter set decide the pass;
// each frame the component writes the eased value into its object's property and never reads it
// back (TransitionAlpha keeps the colour's other channels as it finds them). Its operations can be
// bound to interface events. With `oneTime` (the default) a component removes itself from its
// object at its first end, the property keeping its last value: a panel that plays its entrance
// at every opening sets it false.
//
// The family runs on real time, every frame: the settings stop the game's clock while their panel
// opens, and an entrance must still arrive. A frame of no length (right after a pause) moves
// nothing, and a pass begins after its own parameter set's delay.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/motion/transition_easing.h"

namespace game {

/// The base of the transition family; it holds nothing.
class BaseTween : public engine::Component {};

/// What the seven members share: the pass, its ends and its start moments. V is the property's
/// type (a float, a 2-, 3- or 4-vector).
template <class V>
class Transition : public BaseTween {
public:
    V from{}, to{};
    float duration = 1;  ///< seconds
    float delay = 0;     ///< seconds before each pass that the start begins
    TweenType type = TweenType::Once;
    EaseType easing = EaseType::Linear;
    bool runOnStart = true;
    bool oneTime = true;  ///< removes the component at its first end
    /// Raised at every end; listeners added at run time are dropped after a Once pass.
    engine::Signal<> completeAction;
    std::vector<TransitionParams> transitionParams;  ///< alternative parameter sets

    /// Picks parameter set `trIndex` (any other index: the component's own fields) and plays
    /// forward from `from` or in reverse from `to`.
    void start(bool forward, int trIndex);
    /// Begins the pass now, or after the set's delay.
    void startTransition();
    /// The delay is over: the pass runs.
    void delayStart() { isRunning_ = true; }

    bool isRunning() const { return isRunning_; }
    bool isWaiting() const { return waitLeft_ > 0; }

protected:
    /// How a member starts by itself, and whether disabling it snaps it back to `from`.
    enum class Starts { AtFirstFrame, OnEveryEnable };
    Transition(V from, V to, Starts starts, bool snapsBackOnDisable);

    /// Writes the property.
    virtual void apply(const V& value) = 0;
    /// Finds the components the member drives.
    virtual void cache() {}
    /// TransitionAlpha and TransitionRotate may wait the delay again before each further pass.
    virtual bool waitsBeforeEachPass() const { return false; }

    void snapToBegin() { apply(from); }
    void snapToEnd() { apply(to); }

    void onCreate() override { cache(); }
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;

private:
    void step(float seconds);
    /// At an end: what the type does next, the listeners, then the one-time removal.
    void reachEnd(bool forward);
    TransitionParams ownParams() const { return {duration, delay, easing}; }

    Starts starts_;
    bool snapsBack_;
    bool isRunning_ = false;
    float t_ = 0;         ///< seconds along the pass, 0 to its duration
    int dir_ = 1;         ///< +1 forward, -1 in reverse
    float waitLeft_ = 0;  ///< seconds of the delay still to wait
    TransitionParams currentParam_;
};

/// A member that interface events play forward or in reverse (all but TransitionColor).
template <class V>
class PlayedTransition : public Transition<V> {
public:
    void playForward() { this->start(true, -1); }
    void playReverse() { this->start(false, -1); }

protected:
    using Transition<V>::Transition;
};

/// The members whose snaps carry the position names: the scales and the moves.
template <class V>
class PlacedTransition : public PlayedTransition<V> {
public:
    void resetPositionToBegin() { this->snapToBegin(); }
    void resetPositionToEnd() { this->snapToEnd(); }

protected:
    using PlayedTransition<V>::PlayedTransition;
};

/// The colour of the first present of an image and a text of one object.
struct TintedGraphic {
    engine::Ref<engine::ui::Image> image_;
    engine::Ref<engine::ui::Text> text_;

    void find(const engine::Component& on);
    std::optional<glm::vec4> color() const;
    /// False when there is neither.
    bool setColor(glm::vec4 color) const;
};

/// Fades the alpha of its image, text or (with neither) canvas group; disabling snaps to `from`.
class TransitionAlpha : public PlayedTransition<float> {
public:
    TransitionAlpha() : PlayedTransition(1.0f, 0.0f, Starts::AtFirstFrame, true) {}
    bool useDelayInLoop = false;  ///< each further pass of a loop waits the delay first

    void resetAlphaToBegin() { snapToBegin(); }
    void resetAlphaToEnd() { snapToEnd(); }
    /// The colour of the first present of image and text; else black at the group's alpha.
    glm::vec4 target() const;
    void setTarget(glm::vec4 color);

protected:
    void apply(const float& alpha) override;
    void cache() override;
    bool waitsBeforeEachPass() const override { return useDelayInLoop; }

private:
    TintedGraphic graphic_;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
};

/// Eases the whole colour of its image or text, each channel alike.
class TransitionColor : public Transition<glm::vec4> {
public:
    TransitionColor() : Transition(glm::vec4(1.0f), glm::vec4(1.0f), Starts::AtFirstFrame, false) {}

    void resetColorToBegining() { snapToBegin(); }
    void resetColorToEnd() { snapToEnd(); }
    glm::vec4 target() const { return graphic_.color().value_or(glm::vec4(0.0f)); }
    void setTarget(glm::vec4 color) { graphic_.setColor(color); }

protected:
    void apply(const glm::vec4& color) override { setTarget(color); }
    void cache() override { graphic_.find(*this); }

private:
    TintedGraphic graphic_;
};

/// The local scale of its object.
class LocalScaleTransition : public PlacedTransition<glm::vec3> {
protected:
    LocalScaleTransition(Starts starts, bool snapsBack)
        : PlacedTransition(glm::vec3(1.0f), glm::vec3(1.0f), starts, snapsBack) {}
    void apply(const glm::vec3& scale) override { transform().setLocalScale(scale); }
};

/// Local scale, started at the first frame: a wobble that content sets off once.
class TransitionJelly : public LocalScaleTransition {
public:
    TransitionJelly() : LocalScaleTransition(Starts::AtFirstFrame, false) {}
};

/// Local scale, played at every enable; disabling snaps to `from`.
class TransitionScale : public LocalScaleTransition {
public:
    TransitionScale() : LocalScaleTransition(Starts::OnEveryEnable, true) {}
};

/// The anchored position of its element, played at every enable; disabling snaps to `from`.
class TransitionMove : public PlacedTransition<glm::vec2> {
public:
    TransitionMove() : PlacedTransition(glm::vec2(0.0f), glm::vec2(0.0f), Starts::OnEveryEnable, true) {}

protected:
    void apply(const glm::vec2& position) override;
    void cache() override;

    engine::Ref<engine::ui::RectTransform> rectTransform_;
};

/// TransitionMove between two placed markers: at creation `from` and `to` become the anchored
/// positions that put the element where `_from` and `_to` stand then (moving them later changes
/// nothing).
class TransitionMoveCUSTOM : public TransitionMove {
public:
    engine::Ref<engine::Object> _from, _to;

protected:
    void cache() override;
};

/// The world rotation (0, 0, angle), angles in degrees, played at every enable; disabling snaps to
/// `from`. Its snaps keep the family's alpha names.
class TransitionRotate : public PlayedTransition<float> {
public:
    TransitionRotate() : PlayedTransition(0.0f, 0.0f, Starts::OnEveryEnable, true) {}
    bool useDelayInLoop = false;

    void resetAlphaToBegin() { snapToBegin(); }
    void resetAlphaToEnd() { snapToEnd(); }

protected:
    void apply(const float& angle) override { transform().setEulerAngles({0, 0, angle}); }
    bool waitsBeforeEachPass() const override { return useDelayInLoop; }
};

}  // namespace game
