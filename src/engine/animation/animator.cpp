/*
 * Runs named animation states for objects: a per-world service steps the live animators each
 * frame, and each step may enter a state, then moves a play head, writes the pose and fires the
 * events passed. States are referred to by index into states_, parameters and event bindings by
 * name. Event calls run in the middle of a step and may change the animator, so the code works on
 * copies around them and uses entries_ to notice that a state was entered. Content mistakes are
 * logged once per animator, and the animator carries on.
 */
#include "engine/animation/animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::animation {
namespace {

/// Steps every animator of the world once a frame, in the order they were created.
class AnimatorSystem : public Service {
public:
    explicit AnimatorSystem(World& world) {
        world.addHook(Phase::Animate, [this, &world] { run(world); });
    }
    // The first animator created in a world makes the service, so the frame hook is added once per
    // world.
    static AnimatorSystem& of(World& world) {
        if (auto* system = world.service<AnimatorSystem>()) return *system;
        return world.addService(std::make_unique<AnimatorSystem>(world));
    }
    // An animator added while run is walking lands in animators_ but not in the snapshot, so its
    // first step from here comes in the next frame.
    void add(Animator& animator) { animators_.emplace_back(animator); }

private:
    void run(World& world) {
        std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
        // An event may create animators (a clone) or destroy them; walk a snapshot.
        const std::vector<Ref<Animator>> snapshot = animators_;
        const float scaled = world.time().deltaTime();
        const float real = world.time().unscaledDeltaTime();
        // Each reference is tested again here, because an event fired by an earlier animator in
        // this walk may have destroyed or disabled a later one.
        for (const Ref<Animator>& ref : snapshot)
            if (Animator* a = ref.get(); a && a->isActiveAndEnabled())
                a->step(a->unscaledTime ? real : scaled);
    }

    std::vector<Ref<Animator>> animators_;
};

/// More passes than this in one step means a clip far shorter than a frame; the rest are dropped.
constexpr int kMaxPassesPerStep = 64;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Transition

Transition Transition::fromState(std::string state) {
    Transition t;
    t.from = std::move(state);
    return t;
}

// Leaves from empty; ready does not look at it once fromAnyState is set.
Transition Transition::fromAny() {
    Transition t;
    t.fromAnyState = true;
    return t;
}

Transition& Transition::toState(std::string state) {
    to = std::move(state);
    return *this;
}

// Conditions pile up across the chained calls, and all of them must hold together for the
// transition to be taken.
Transition& Transition::whenBool(std::string parameter, bool value) {
    conditions.push_back({std::move(parameter), value ? Condition::Test::IsTrue : Condition::Test::IsFalse,
                          ParameterType::Bool});
    return *this;
}

Transition& Transition::whenTrigger(std::string parameter) {
    conditions.push_back({std::move(parameter), Condition::Test::Triggered, ParameterType::Trigger});
    return *this;
}

Transition& Transition::whenFloat(std::string parameter, Condition::Test test, float threshold) {
    conditions.push_back({std::move(parameter), test, ParameterType::Float, threshold});
    return *this;
}

Transition& Transition::whenInt(std::string parameter, Condition::Test test, int threshold) {
    // Ints share the float field with floats, so values beyond 2^24 (16777216) may be rounded.
    conditions.push_back({std::move(parameter), test, ParameterType::Int, float(threshold)});
    return *this;
}

// A clip that does not loop stops counting at 1, so a share above 1 is never reached there; on a
// looping clip 2.5 means halfway through the third pass.
Transition& Transition::afterExitTime(float share) {
    exitTime = share;
    return *this;
}

Transition& Transition::toSelf(bool allowed) {
    // Read only for any-state transitions. One made with fromState may name its own state as the
    // target and restarts it without this flag.
    canTransitionToSelf = allowed;
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Building

Animator& Animator::addState(std::string name, Clip clip, float stateSpeed) {
    FAIL_IF(hasState(name), fmt::format("animator state '{}' is added twice", name), *this);
    // States are only ever appended, which keeps the indices in current_ and defaultState_ valid
    // when content adds more later.
    states_.push_back({std::move(name), std::make_shared<const Clip>(std::move(clip)), stateSpeed});
    if (defaultState_ < 0) defaultState_ = 0;
    return *this;
}

Animator& Animator::setDefaultState(std::string name) {
    // The state must have been added already. An animator that is playing stays where it is; the
    // new default counts the next time the default state is entered.
    const int index = stateIndex(name);
    FAIL_IF(index < 0, fmt::format("animator has no state '{}' to make the default", name), *this);
    defaultState_ = index;
    return *this;
}

Animator& Animator::addBool(std::string name, bool initial) {
    return declare(std::move(name), {ParameterType::Bool, initial, 0});
}
Animator& Animator::addTrigger(std::string name) {
    return declare(std::move(name), {ParameterType::Trigger});
}
Animator& Animator::addFloat(std::string name, float initial) {
    return declare(std::move(name), {ParameterType::Float, false, initial});
}
Animator& Animator::addInt(std::string name, int initial) {
    return declare(std::move(name), {ParameterType::Int, false, float(initial)});
}

Animator& Animator::declare(std::string name, Parameter initial) {
    FAIL_IF(name.empty(), "an animator parameter needs a name", *this);
    // Declaring a name again overwrites its type and value, which is why addTransition checks
    // hasParameter first.
    parameters_[std::move(name)] = initial;
    return *this;
}

Animator& Animator::addTransition(Transition transition) {
    FAIL_IF(transition.to.empty(), "an animator transition needs a target state", *this);
    if (transition.conditions.empty() && !transition.exitTime)
        log::warn("animator transition to '{}' has neither a condition nor an exit time: it is taken at once",
                  transition.to);
    // Only missing parameters are declared, so one set up earlier keeps its initial value. The
    // target state is looked up when the transition is taken, so states may be added after the
    // transitions that lead to them.
    for (const Condition& c : transition.conditions)
        if (!hasParameter(c.parameter)) declare(c.parameter, {c.type});
    transitions_.push_back(std::move(transition));
    return *this;
}

Animator& Animator::bindEvent(std::string name, std::function<void()> call) {
    FAIL_IF(!call, fmt::format("animation event '{}' is bound to nothing", name), *this);
    // A plain function has no receivers to count; returning 1 keeps fire from reporting that the
    // event reached nobody.
    return bindCall(std::move(name), [call = std::move(call)](Object&) {
        call();
        return 1;
    });
}

Animator& Animator::bindCall(std::string name, EventCall call) {
    // Binding a name a second time replaces the earlier call.
    events_[std::move(name)] = std::move(call);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Parameters

const Animator::Parameter* Animator::find(std::string_view name) const {
    auto it = parameters_.find(std::string(name));
    return it == parameters_.end() ? nullptr : &it->second;
}

// The setters go through here and do nothing on a null result. A missing name is reported once
// whichever setter asked, a wrong type once per setter, since the key then includes use.
Animator::Parameter* Animator::parameter(std::string_view name, ParameterType type, const char* use) {
    auto it = parameters_.find(std::string(name));
    if (it == parameters_.end()) {
        reportOnce(false, fmt::format("param:{}", name),
                   fmt::format("animator on '{}' has no parameter '{}' ({})", object().name(), name, use));
        return nullptr;
    }
    if (it->second.type != type) {
        reportOnce(false, fmt::format("type:{}:{}", name, use),
                   fmt::format("animator on '{}': parameter '{}' is not of the type {} sets", object().name(),
                               name, use));
        return nullptr;
    }
    return &it->second;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Parameter* p = parameter(name, ParameterType::Bool, "setBool")) p->flag = value;
}
// The flag stays up until a taken transition consumes it or resetTrigger clears it. Setting it
// twice before that still counts as one.
void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, ParameterType::Trigger, "setTrigger")) p->flag = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, ParameterType::Trigger, "resetTrigger")) p->flag = false;
}
void Animator::setFloat(std::string_view name, float value) {
    if (Parameter* p = parameter(name, ParameterType::Float, "setFloat")) p->number = value;
}
void Animator::setInt(std::string_view name, int value) {
    if (Parameter* p = parameter(name, ParameterType::Int, "setInt")) p->number = float(value);
}

// The getters are lenient: an unknown name gives false or 0 without a report, and the type is not
// checked.
bool Animator::getBool(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->flag;
}
float Animator::getFloat(std::string_view name) const {
    const Parameter* p = find(name);
    return p ? p->number : 0.0f;
}
int Animator::getInt(std::string_view name) const {
    const Parameter* p = find(name);
    // Rounds instead of cutting off, so a float parameter of 2.6 reads as 3.
    return p ? int(std::lround(p->number)) : 0;
}
bool Animator::hasParameter(std::string_view name) const { return find(name) != nullptr; }

// ---------------------------------------------------------------------------------------------
// States

int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

bool Animator::hasState(std::string_view name) const { return stateIndex(name) >= 0; }

const std::string& Animator::currentState() const {
    static const std::string none;
    // The reference points into states_, so copy the name if a state may be added while it is in
    // use.
    return current_ < 0 ? none : states_[current_].name;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const float length = states_[current_].clip->length();
    // A clip without length would divide by zero. It counts as unplayed until the first step that
    // moves, then as finished.
    if (length <= 0) return fresh_ ? 0.0f : 1.0f;
    // One finished pass of a 2 s clip plus 1 s into the next gives 1.5.
    return float(passes_) + time_ / length;
}

bool Animator::isPlaying() const {
    if (!isActiveAndEnabled() || current_ < 0) return false;
    return states_[current_].clip->loops() || normalizedTime() < 1.0f;
}

// The state changes at once, but its pose is written by the next step, which tests transitions
// first and may already leave the state again.
bool Animator::play(std::string_view state) {
    const int index = stateIndex(state);
    if (index < 0) {
        reportOnce(true, fmt::format("state:{}", state),
                   fmt::format("animator on '{}' has no state '{}' to play", object().name(), state));
        return false;
    }
    enterDefault_ = false;  // an explicit play wins over a pending restart
    enter(index);
    return true;
}

// Runs in full even when the state is the current one, so play restarts a clip. The entries_
// count, not the index, is what tells advance that this happened.
void Animator::enter(int state) {
    current_ = state;
    time_ = 0;
    passes_ = 0;
    fresh_ = true;
    ++entries_;
    // Targets are found once per entry; Refs follow a clone to its own children.
    targets_.clear();
    for (const Clip::Track& track : states_[state].clip->tracks()) {
        Object* target = track.path.empty() ? &object() : object().find(track.path);
        if (!target)
            reportOnce(true, fmt::format("path:{}", track.path),
                       fmt::format("animator on '{}': state '{}' animates '{}', which is not a child of it",
                                   object().name(), states_[state].name, track.path));
        // A missing target is stored as null, because writePose pairs targets_ with the clip's
        // tracks by index.
        targets_.emplace_back(target);
    }
}

// ---------------------------------------------------------------------------------------------
// Transitions

bool Animator::holds(const Condition& c) const {
    const Parameter* p = find(c.parameter);
    // A condition on an unknown parameter fails whatever it tests, IsFalse included.
    if (!p) return false;
    switch (c.test) {
        case Condition::Test::IsTrue:
        case Condition::Test::Triggered:
            return p->flag;
        case Condition::Test::IsFalse:
            return !p->flag;
        case Condition::Test::Greater:
            return p->number > c.threshold;
        case Condition::Test::Less:
            return p->number < c.threshold;
        case Condition::Test::Equals:
            return p->number == c.threshold;
        case Condition::Test::NotEquals:
            return p->number != c.threshold;
    }
    return false;
}

bool Animator::ready(const Transition& t) const {
    if (t.fromAnyState) {
        // Without this an any-state transition on a bool would restart its target at every step
        // for as long as the bool stays true.
        if (t.to == currentState() && !t.canTransitionToSelf) return false;
    } else if (t.from != currentState()) {
        return false;
    }
    // Tested before the head moves in this step. A 1 s clip at 0.95 s stepped by 0.1 s first stops
    // at its end and fires its events; a transition with exit time 1 follows in the next step.
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    // An empty condition list passes, so exit time alone can drive a transition.
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [this](const Condition& c) { return holds(c); });
}

void Animator::takeTransition() {
    // Any-state transitions go first; within each kind, the order they were added.
    for (bool anyState : {true, false})
        for (const Transition& t : transitions_) {
            if (t.fromAnyState != anyState || !ready(t)) continue;
            const int target = stateIndex(t.to);
            if (target < 0) {
                reportOnce(true, fmt::format("state:{}", t.to),
                           fmt::format("animator on '{}': a transition leads to no state '{}'",
                                       object().name(), t.to));
                // A transition to an unknown state is skipped before its triggers are cleared, so
                // a later one can still use them.
                continue;
            }
            // Only the triggers of the transition taken are cleared; a trigger that no taken
            // transition tested stays set for later steps.
            for (const Condition& c : t.conditions)
                if (c.test == Condition::Test::Triggered) parameters_[c.parameter].flag = false;
            enter(target);
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// Stepping

void Animator::onCreate() { AnimatorSystem::of(world()).add(*this); }

void Animator::onEnable() {
    // Only marks the restart, and step carries it out. A play called between the enable and that
    // step clears the mark and wins.
    if (restartOnEnable) enterDefault_ = true;
}

void Animator::step(float seconds) {
    if (current_ < 0 || enterDefault_) {
        enterDefault_ = false;
        // An animator without states leaves here, so the code below can index states_ with
        // current_.
        if (defaultState_ < 0) return;
        enter(defaultState_);
    }
    // Also runs right after the default state is entered, so that state can be left before any
    // pose of it is written.
    takeTransition();
    // The speed is read after the transition, so the new state's own speed applies to this step.
    advance(seconds * speed * states_[current_].speed);
}

void Animator::advance(float seconds) {
    const std::shared_ptr<const Clip> clip = states_[current_].clip;  // events may add states
    // A zero or negative step holds the head, so clips never run backwards. fresh_ stays set, and
    // an event at 0 s still waits for the first real move.
    if (seconds <= 0) {
        writePose();
        return;
    }
    const std::vector<Span> spans = moveHead(*clip, seconds);
    // The pose goes out before the events, so an event call sees the object where this step puts
    // it.
    writePose();
    const uint64_t entry = entries_;
    for (const Span& span : spans)
        for (const Clip::Event& e : clip->events()) {
            // The end of a span counts and its start normally does not: an event at 0.5 s fires on
            // the step from 0.4 to 0.5 and not again on the one from 0.5 to 0.6.
            const bool crossed =
                (span.includeFrom ? e.time >= span.from : e.time > span.from) && e.time <= span.to;
            if (!crossed) continue;
            fire(e.method);
            // An event that plays another state, disables or hides the animator ends this pass.
            if (entries_ != entry || !isActiveAndEnabled()) return;
        }
}

// Moves the head and returns the stretches it covered, in order. A looping 1 s clip at 0.9 s
// stepped by 0.3 s gives 0.9 to 1 and then 0 to 0.2 with its start included; passes_ goes up by
// one.
std::vector<Animator::Span> Animator::moveHead(const Clip& clip, float seconds) {
    std::vector<Span> spans;
    bool includeFrom = fresh_;
    fresh_ = false;
    const float length = clip.length();
    if (!clip.loops()) {
        // Once the clip has finished, the span runs from the end to the end with its start
        // excluded, so nothing fires again while the last pose is held.
        spans.push_back({time_, std::min(time_ + seconds, length), includeFrom});
        time_ = spans.back().to;
        return spans;
    }
    // Split the step at each wrap, so every pass's events are crossed once.
    float left = seconds;
    // The cap also ends the loop for a clip of zero length, where left would never shrink. Time
    // left over at the cap is dropped.
    while (left > 0 && int(spans.size()) < kMaxPassesPerStep) {
        const float room = length - time_;
        // Strictly less: a step that lands exactly on the end takes the wrap below and leaves the
        // head at 0.
        if (left < room) {
            spans.push_back({time_, time_ + left, includeFrom});
            time_ += left;
            break;
        }
        spans.push_back({time_, length, includeFrom});
        left -= room;
        time_ = 0;
        ++passes_;
        includeFrom = true;
        // The next step starts at 0 with its start excluded, so without this extra span the events
        // at 0 s would be missed for that pass.
        if (left <= 0) spans.push_back({0, 0, true});  // landed on the wrap: events at 0 s are crossed
    }
    return spans;
}

void Animator::fire(const std::string& method) {
    auto it = events_.find(method);
    if (it == events_.end()) {
        reportOnce(true, fmt::format("event:{}", method),
                   fmt::format("animator on '{}': animation event '{}' has no bound method (bind it with "
                               "Animator::bindEvent)",
                               object().name(), method));
        return;
    }
    const EventCall call = it->second;  // the call may bind events and so move the map
    if (call(object()) == 0)
        reportOnce(
            true, fmt::format("receiver:{}", method),
            fmt::format("animator on '{}': animation event '{}' reached no component: the object has none "
                        "of the type it is bound to",
                        object().name(), method));
}

// Uses the head as it stands after the whole step, so passes skipped over within one step leave no
// pose. Targets that are missing or were destroyed are passed over.
void Animator::writePose() {
    const Clip& clip = *states_[current_].clip;
    for (size_t i = 0; i < clip.tracks().size() && i < targets_.size(); ++i)
        if (Object* target = targets_[i].get())
            clip.tracks()[i].write(*target, Clip::sample(clip.tracks()[i], time_));
}

void Animator::reportOnce(bool error, const std::string& key, const std::string& message) {
    // insert reports whether the key was new, so a mistake met at every step is logged the first
    // time only.
    if (!reported_.insert(key).second) return;
    if (error)
        log::error("{}", message);
    else
        log::warn("{}", message);
}

}  // namespace engine::animation
