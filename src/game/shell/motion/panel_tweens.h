#pragma once
// Panel tweens: a panel slides in from a screen edge and out to one (TweenPosition), an element
// punches or keeps turning (TweenRotation), a panel scales up and down (TweenScaling), and an
// element lets touches through while it is shown (UIPassThroughOnEnable).
//
// Each acts when its object is shown and hidden; the Cancel() operations are for a panel's way
// out: they play the exit, hide the panel (the parent of the sliding or scaling element; for
// TweenRotation the element itself) and then raise onClosed, to which content chains what the
// game does on closing. The tweens live in the interface set of the tween engine, on real time
// (a panel opened while the game's clock stands still, as the settings do, still arrives), and end
// by themselves once their object is gone. The open and close easings are the set's default
// easing, set by each open and close for every later tween of the set that names none.
// A new motion of a component ends the one it started before, so a panel that is shown again
// while its exit still plays is not hidden by that exit's end.

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

/// What the two panel tweens that open and close a panel share: their easings, which each open
/// and close makes the interface set's default, and the word that Cancel() has closed the panel.
class PanelTween : public engine::Component {
public:
    using EaseType = engine::tween::Ease;  ///< the engine's 30 curves, in the same order
    EaseType openEasingType = EaseType::Linear, closeEasingType = EaseType::Linear;
    engine::Signal<> onClosed;  ///< after Cancel()'s exit has hidden the panel

    void SetEaseTypeForOpen();
    void SetEaseTypeForClose();
};

class TweenPosition : public PanelTween {
public:
    enum class TransitionType { SlideFromLeft, SlideFromRight, SlideFromTop, SlideFromBottom };
    enum class TransitionTypeOut { SlideOutToLeft, SlideOutToRight, SlideOutToTop, SlideOutToBottom };

    float speed = 0;        ///< seconds of the slide-in
    float close_Speed = 0;  ///< seconds of the slide-out
    TransitionType transitionInType = TransitionType::SlideFromLeft;
    TransitionTypeOut transitionOutType = TransitionTypeOut::SlideOutToLeft;

    // Looked up at every enable: its own rect and the scene object named "Canvas".
    engine::Ref<engine::ui::RectTransform> myRect;
    engine::Ref<engine::Object> rootCanvasRect;

    /// Jumps to one own size off the canvas's centre towards the entry edge, then slides to the centre.
    void MoveUI();
    /// Slides one screen off towards the exit edge, then hides the parent.
    void MoveOutUI();
    /// The close easing, then MoveOutUI; onClosed follows the hiding.
    void Cancel();
    void DisableParent();
    /// The end of a slide-out: hides the parent.
    void Wait();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void slideOut(bool closing);
    engine::tween::Tween slide_;
};

class TweenRotation : public engine::Component {
public:
    glm::vec3 _fromRotation{0.0f}, _toRotation{0.0f};  ///< Euler angles, degrees
    float speed = 0;                                   ///< seconds
    float close_speed = 0;                             ///< seconds
    int vibrato = 0;                                   ///< shakes over a punch
    float elasticity = 0;                              ///< 0 to 1: how far each shake swings back
    bool isLoop = false;        ///< keeps turning by _toRotation every `speed` seconds instead of a punch
    engine::Signal<> onClosed;  ///< after Cancel()'s punch has hidden the element

    /// A punch of amplitude `punch` (Euler angles) that comes back to the start rotation.
    void RotateUI(glm::vec3 punch, float duration, int vibrato, float elasticity);
    /// The same punch, then Wait().
    void RotateBackUI(glm::vec3 punch, float duration, int vibrato, float elasticity);
    void Cancel();
    /// Hides the element's own object.
    void Wait();

protected:
    void onEnable() override;

private:
    engine::tween::Tween turn_;
};

class TweenScaling : public PanelTween {
public:
    glm::vec3 _fromSize{0.0f}, _toSize{1.0f};  ///< local scales
    float speed = 0;                           ///< seconds
    float close_Speed = 0;                     ///< seconds

    /// The open easing, then a scale to `size`.
    void ScaleUI(glm::vec3 size, float duration);
    /// A scale to `size` with the easing in force, then Wait().
    void ScaleOutUI(glm::vec3 size, float duration);
    /// The close easing, then ScaleOutUI(_fromSize, close_Speed); onClosed follows the hiding.
    void Cancel();
    /// Hides the parent.
    void Wait();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::tween::Tween scale_;
};

/// While shown, its canvas group neither catches touches nor lets its controls be used, so taps
/// fall through to what lies under it; hidden, both are restored.
class UIPassThroughOnEnable : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> cg;  ///< its own, found at creation

protected:
    void onCreate() override { cg = getComponent<engine::ui::CanvasGroup>(); }
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
