#pragma once
// The animator: a component that plays clips as named states, moves between them on parameters,
// and calls components' methods at the moments its clips name (animation events).
//
// Content builds it: states (each a Clip), parameters, transitions and event bindings. Game code
// drives it: play(state), setBool, setTrigger, setFloat, setInt, and enabling or disabling it.
//
// When it runs: every animator steps in Phase::Animate (after every onFrame, routines and delayed
// calls, before onLateFrame), on scaled game time unless `unscaledTime`. So a setBool or play in
// an onFrame takes effect in the same frame, and an onLateFrame sees this frame's pose. One step:
//   1. enter the default state if none is entered yet (or on enable, with `restartOnEnable`);
//   2. take the first transition whose conditions hold (any-state ones first, in the order added);
//      a trigger it tests is consumed; at most one transition per step;
//   3. move the play head by the step and write the clip's pose to its targets;
//   4. call the events the play head crossed: each exactly once per crossing, also across loops.
// Entering a state puts its play head at 0 s; an event at 0 s fires on the first step that moves.
// Cross-fades are not done: a transition snaps to the new state's pose.
//
// A disabled animator does nothing and its pose stays; enabling resumes where it stood. While
// enabled it writes the current clip's channels every step, a finished clip's last pose too.
//
// Clones: the clone's animator is a working copy (clips are shared, parameters and play head
// copied). Event bindings made with a MethodRef reach the clone's own components; a binding made
// with a plain std::function keeps what it captured.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/object.h"

namespace engine::animation {

enum class ParameterType { Bool, Trigger, Float, Int };

/// One test of a parameter.
struct Condition {
    enum class Test { IsTrue, IsFalse, Triggered, Greater, Less, Equals, NotEquals };
    std::string parameter;
    Test test = Test::IsTrue;
    ParameterType type = ParameterType::Bool;  ///< what addTransition declares when it is missing
    float threshold = 0;  ///< for Greater, Less, Equals and NotEquals (ints compare exactly)
};

/// A move from one state (or any state) to another when every condition holds.
struct Transition {
    std::string from;  ///< empty when fromAnyState
    bool fromAnyState = false;
    std::string to;
    std::vector<Condition> conditions;
    /// Share of the source clip (1 = its end; loops count on, 2 = end of the second pass) that
    /// must have played first; none to leave at once.
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;  ///< any-state only: restart the state it is already in

    static Transition fromState(std::string state);
    static Transition fromAny();
    Transition& toState(std::string state);
    Transition& whenBool(std::string parameter, bool value);
    Transition& whenTrigger(std::string parameter);
    Transition& whenFloat(std::string parameter, Condition::Test test, float threshold);
    Transition& whenInt(std::string parameter, Condition::Test test, int threshold);
    Transition& afterExitTime(float share = 1.0f);
    Transition& toSelf(bool allowed = true);
};

class Animator : public Component {
public:
    float speed = 1;               ///< multiplies every state's own speed; 0 holds the pose
    bool unscaledTime = false;     ///< real seconds instead of game seconds (menus while paused)
    bool restartOnEnable = false;  ///< each enable re-enters the default state at 0 s

    // --- Building (content) ---
    /// The first state added is the default one unless setDefaultState names another.
    Animator& addState(std::string name, Clip clip, float stateSpeed = 1);
    Animator& setDefaultState(std::string name);
    Animator& addBool(std::string name, bool initial = false);
    Animator& addTrigger(std::string name);
    Animator& addFloat(std::string name, float initial = 0);
    Animator& addInt(std::string name, int initial = 0);
    /// Declares the parameters its conditions name, of the type each condition tests, when missing.
    Animator& addTransition(Transition transition);

    /// Binds the event `method.name` to that method of every T on the animator's object.
    template <class T>
    Animator& bindEvent(MethodRef<T> method) {
        return bindEvent<T>(method.name, method.method);
    }
    template <class T>
    Animator& bindEvent(std::string name, void (T::*method)());
    /// A call of content's own; it is copied as is into clones.
    Animator& bindEvent(std::string name, std::function<void()> call);

    // --- Playing (game code) ---
    /// Enters `state` at 0 s, whatever state was playing; false (and an error) if unknown.
    bool play(std::string_view state);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float value);
    void setInt(std::string_view name, int value);
    bool getBool(std::string_view name) const;  ///< also reads whether a trigger is set
    float getFloat(std::string_view name) const;
    int getInt(std::string_view name) const;
    bool hasParameter(std::string_view name) const;
    bool hasState(std::string_view name) const;

    /// The state entered, or "" before any.
    const std::string& currentState() const;
    /// Enabled, in a state, and its clip loops or has not reached its end.
    bool isPlaying() const;
    float stateTime() const { return time_; }  ///< seconds into the current pass of the clip
    /// Share of the clip played since the state was entered: 1.5 is halfway through a second loop.
    float normalizedTime() const;

    /// One step of `seconds`; the animator system calls it in Phase::Animate.
    void step(float seconds);

protected:
    void onCreate() override;
    void onEnable() override;

private:
    struct State {
        std::string name;
        std::shared_ptr<const Clip> clip;
        float speed = 1;
    };
    struct Parameter {
        ParameterType type = ParameterType::Bool;
        bool flag = false;  ///< bools and triggers
        float number = 0;   ///< floats, and ints (exact up to 2^24)
    };
    /// Calls the event on the object; returns how many receivers it reached.
    using EventCall = std::function<int(Object&)>;

    Animator& bindCall(std::string name, EventCall call);
    Animator& declare(std::string name, Parameter initial);
    Parameter* parameter(std::string_view name, ParameterType type, const char* use);
    const Parameter* find(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    void enter(int state);
    bool holds(const Condition& condition) const;
    bool ready(const Transition& transition) const;
    void takeTransition();
    /// Play-head movement over which events are crossed; `from` is included only where the head
    /// starts a pass.
    struct Span {
        float from, to;  ///< seconds into the clip
        bool includeFrom;
    };
    void advance(float seconds);
    std::vector<Span> moveHead(const Clip& clip, float seconds);
    void fire(const std::string& method);
    void writePose();
    /// Logs a mistake of content's once per animator, as an error or a warning.
    void reportOnce(bool error, const std::string& key, const std::string& message);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::unordered_map<std::string, Parameter> parameters_;
    std::unordered_map<std::string, EventCall> events_;
    int defaultState_ = -1;
    int current_ = -1;
    bool enterDefault_ = false;         ///< set by an enable that restarts
    float time_ = 0;                    ///< seconds into the current pass
    int passes_ = 0;                    ///< loops completed in the current state
    bool fresh_ = true;                 ///< the play head has not moved since the state was entered
    uint64_t entries_ = 0;              ///< counts state entries, so events can tell one was made
    std::vector<Ref<Object>> targets_;  ///< per track of the current clip
    std::unordered_set<std::string> reported_;
};

template <class T>
Animator& Animator::bindEvent(std::string name, void (T::*method)()) {
    // Looked up on the animator's object at each call, so a clone reaches its own components.
    return bindCall(std::move(name), [method](Object& object) {
        int reached = 0;
        for (T* receiver : object.getComponents<T>()) {
            (receiver->*method)();
            ++reached;
        }
        return reached;
    });
}

}  // namespace engine::animation
