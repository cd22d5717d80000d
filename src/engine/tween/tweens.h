#pragma once
// The tween engine: two independent sets of tweens, updated every frame in Phase::Animate (after
// routines and delayed calls, before the late frame).
//
//   motion(world)  the game's own tweens: pickups, gates, bullets, crowds, the needle, the
//                  slider. The game pauses this whole set at times (pauseAll at scene start).
//   ui(world)      interface entrances and exits, panel slides, scales and punches. The game
//                  never pauses it, so panels still animate while the game's motion is held.
//
// Each set has its own default easing (the one every later tween of that set takes unless it sets
// its own), its own pause, resume and kill. A tween plays on scaled game time unless marked
// unscaled(). Start values are read when a tween starts (after its delay), never at creation.
//
// Data flows one way: a tween reads its target's value when it starts, then writes it at each
// update. It stops writing once its target is destroyed (its Ref reads as none), ending silently.
// A tween created inside another tween's callback starts at the next update; a zero-length tween
// applies its end value at the next update too, never at creation.

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

namespace engine::tween {

enum class TweenSetId { Motion, Ui };

class TweenSet {
public:
    explicit TweenSet(TweenSetId which) : which_(which) {}
    TweenSet(const TweenSet&) = delete;
    TweenSet& operator=(const TweenSet&) = delete;
    ~TweenSet();

    // --- Transform tweens (target: the object). Durations in seconds, angles in degrees. ---
    Tween move(Object& object, glm::vec3 worldPosition, float seconds);
    Tween moveLocal(Object& object, glm::vec3 localPosition, float seconds);
    /// One world axis only; the other two stay free for other tweens or code.
    Tween moveX(Object& object, float worldX, float seconds);
    Tween moveY(Object& object, float worldY, float seconds);
    Tween moveZ(Object& object, float worldZ, float seconds);
    /// To world Euler angles (z, then x, then y).
    Tween rotate(Object& object, glm::vec3 worldEuler, float seconds, RotateMode mode = RotateMode::Shortest);
    Tween rotateLocal(Object& object, glm::vec3 localEuler, float seconds,
                      RotateMode mode = RotateMode::Shortest);
    /// The local z angle to `degrees`, keeping the local x and y angles it starts with.
    Tween rotateZ(Object& object, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    /// Turns by `degrees` about `localAxis` from wherever it is (a relative turn, any size).
    Tween turn(Object& object, glm::vec3 localAxis, float degrees, float seconds);
    Tween scale(Object& object, glm::vec3 localScale, float seconds);
    Tween scale(Object& object, float uniformScale, float seconds);
    /// Punches: a decaying shake out from the start value and back to it exactly. `vibrato` is
    /// the number of shakes over the duration; `elasticity` (0 to 1) is how far each shake swings
    /// back past the start. Linear unless given an easing of their own.
    Tween punchRotation(Object& object, glm::vec3 eulerAmplitude, float seconds, int vibrato = 10,
                        float elasticity = 1.0f);
    Tween punchScale(Object& object, glm::vec3 amplitude, float seconds, int vibrato = 10,
                     float elasticity = 1.0f);
    Tween punchPosition(Object& object, glm::vec3 localAmplitude, float seconds, int vibrato = 10,
                        float elasticity = 1.0f);

    // --- Values and other modules' properties (no target unless given one with .target()). ---
    /// From `from` to `to`, handing each new value to `step`.
    Tween value(float from, float to, float seconds, std::function<void(float)> step);
    /// From what `get` reads when the tween starts to `end`, through `set`.
    Tween floatTo(std::function<float()> get, std::function<void(float)> set, float end, float seconds);
    Tween vec2To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                 float seconds);
    Tween vec3To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                 float seconds);
    /// A colour (red, green, blue, alpha, 0 to 1), each channel eased alike.
    Tween colorTo(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
                  float seconds);
    /// An empty sequence to append tweens to (see Sequence).
    Sequence sequence();

    // --- The whole set ---
    /// The curve of every tween created afterwards in this set that sets none of its own.
    void setDefaultEase(Ease curve) { defaultEase_ = curve; }
    Ease defaultEase() const { return defaultEase_; }
    /// Pauses the tweens that run at this moment; tweens created later run. Returns how many.
    int pauseAll();
    int resumeAll();
    int killAll(bool complete = false);
    int pause(const HandleTarget& target);
    int resume(const HandleTarget& target);
    int kill(const HandleTarget& target, bool complete = false);
    int pauseById(int id);
    int resumeById(int id);
    int killById(int id, bool complete = false);
    /// Tweens of `target` that are waiting or running (not paused).
    bool isTweening(const HandleTarget& target) const;
    /// Tweens not yet ended or killed, paused ones included.
    int activeCount() const;

    /// Advances every tween: scaled ones by `scaledSeconds`, unscaled ones by `realSeconds`.
    void update(float scaledSeconds, float realSeconds);
    TweenSetId which() const { return which_; }

private:
    Tween add(std::shared_ptr<detail::TweenState> state);
    template <class F>
    int forEach(F&& call) const;

    TweenSetId which_;
    Ease defaultEase_ = Ease::OutQuad;
    std::vector<std::shared_ptr<detail::TweenState>> running_;
    std::vector<std::shared_ptr<detail::TweenState>> added_;  ///< join running_ at the next update
};

/// The service that owns both sets and updates them in Phase::Animate.
class Tweens : public Service {
public:
    explicit Tweens(World& world);
    /// The world's tween service, installed on first use.
    static Tweens& of(World& world);

    TweenSet& set(TweenSetId which) { return which == TweenSetId::Motion ? motion_ : ui_; }
    TweenSet& motion() { return motion_; }
    TweenSet& ui() { return ui_; }

private:
    TweenSet motion_{TweenSetId::Motion}, ui_{TweenSetId::Ui};
};

inline TweenSet& motion(World& world) { return Tweens::of(world).motion(); }
inline TweenSet& ui(World& world) { return Tweens::of(world).ui(); }

}  // namespace engine::tween
