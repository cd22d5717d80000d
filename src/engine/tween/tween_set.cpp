// The tween kinds: each builds a Driver over its property, and the set's controls.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene/object.h"
#include "engine/tween/detail/tween_state.h"
#include "engine/tween/tweens.h"

namespace engine::tween {

using detail::Driver;
using detail::TweenState;

namespace {

// Overload resolution prefers this non-template version for floats; vectors go to the template
// below.
float magnitude(float v) { return std::abs(v); }
template <class V>
float magnitude(V v) {
    return glm::length(v);
}

/// Exact at both ends: a * 0 + b is b, so a tween lands on its end value bit for bit.
template <class V>
V lerp(V a, V b, float t) {
    return a * (1.0f - t) + b * t;
}

/// Drives any value that can be read, set and blended, from its value at start to `end`.
template <class V>
Driver blendDriver(std::function<V()> get, std::function<void(V)> set, V end) {
    // The closures capture by value, so the start value sits behind a shared pointer: what begin
    // writes is then what apply and length read.
    auto from = std::make_shared<V>();
    return {
        [=] {
            *from = get();
            return true;
        },
        [=](float eased, int cycle) {
            const V change = end - *from;
            // Cycle 0 blends straight to `end` to land on it exactly; from + (end - from) may
            // differ by a rounding error.
            if (cycle == 0) return set(lerp(*from, end, eased));
            // From 2 to 5, cycle 2 begins at 2 + 3 * 2 = 8 and runs to 11, so half way gives 9.5.
            // Only Incremental loops pass a cycle above 0.
            const V base = *from + change * float(cycle);
            set(lerp(base, base + change, eased));
        },
        [=] { return magnitude(end - *from); },
    };
}

using QuatGet = std::function<glm::quat(Transform&)>;
using QuatSet = std::function<void(Transform&, glm::quat)>;

/// Turns along the shortest arc from the start orientation to `end`, as one angle about one axis,
/// so Incremental loops keep turning the same way.
Driver shortestRotation(Ref<Object> object, QuatGet get, QuatSet set,
                        std::function<glm::vec3(glm::vec3)> end) {
    // What begin works out once and each later step reads: both orientations, and the turn between
    // them as an axis and an angle.
    struct Arc {
        glm::quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
        glm::vec3 axis{0, 0, 1};
        float angle = 0;  ///< radians, 0 to pi
    };
    // Shared by the three closures, which each hold only a copy of the pointer.
    auto arc = std::make_shared<Arc>();
    return {
        [=] {
            Transform& t = object->transform();
            arc->from = get(t);
            // `end` is given the start's Euler angles, because some ends keep part of them, as
            // rotateZ does with x and y.
            arc->to = eulerToQuat(end(quatToEuler(arc->from)));
            // Chosen so that delta * from = to. That is why apply multiplies the partial turn on
            // the left of `from`.
            glm::quat delta = arc->to * glm::inverse(arc->from);
            // q and -q are the same orientation, but a negative w describes the long way round: w
            // = -0.5 would give 240 degrees, and negated it gives 120.
            if (delta.w < 0) delta = -delta;
            // Rounding can push w slightly past 1, where acos returns NaN.
            arc->angle = 2.0f * std::acos(std::clamp(delta.w, -1.0f, 1.0f));
            const glm::vec3 axis(delta.x, delta.y, delta.z);
            // With almost no turn the vector part is too short to give a direction, and
            // normalizing it could divide by zero. The axis already stored stays, and the angle is
            // close to 0 anyway.
            if (glm::length(axis) > 1e-6f) arc->axis = glm::normalize(axis);
            return true;
        },
        [=](float eased, int cycle) {
            if (Object* o = object.get()) {
                // Sets the stored end orientation instead of a product that carries rounding
                // errors. The exact comparison works because ease returns exactly 1 at the end.
                // Later Incremental cycles go past `to`: a 90 degree arc in cycle 2 at half way is
                // turned by 225 degrees.
                const bool atEnd = cycle == 0 && eased == 1.0f;
                set(o->transform(),
                    atEnd ? arc->to
                          : glm::angleAxis(arc->angle * (float(cycle) + eased), arc->axis) * arc->from);
            }
        },
        [=] { return glm::degrees(arc->angle); },
    };
}

// The result runs from -180 up to but not including 180: 270 gives -90, -190 gives 170, and 180
// itself gives -180.
float wrap180(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

/// Runs each Euler angle from its start (taken in -180..180, so a rotation read back as 359.99
/// counts as -0.01) to its end, however far that is.
Driver fullWayRotation(Ref<Object> object, QuatGet get, QuatSet set,
                       std::function<glm::vec3(glm::vec3)> end) {
    // Each angle is wrapped on its own, so the start is always within one turn around zero. The
    // end is not wrapped, which is what allows several full turns.
    auto read = [=]() -> glm::vec3 {
        const glm::vec3 e = quatToEuler(get(object->transform()));
        return {wrap180(e.x), wrap180(e.y), wrap180(e.z)};
    };
    auto endAngles = std::make_shared<glm::vec3>();
    // The end may depend on the start (rotateZ keeps x and y), so it is worked out at start.
    auto from = std::make_shared<glm::vec3>();
    // All three angles share one eased share and so arrive together. For speed-based tweens the
    // length combines them: changes of 30 and 40 degrees on two axes count as 50.
    return {
        [=] {
            *from = read();
            *endAngles = end(*from);
            return true;
        },
        [=](float eased, int cycle) {
            Object* o = object.get();
            if (!o) return;
            // A start of -10 and an end of 720 make a change of 730 degrees, a little over two
            // turns.
            const glm::vec3 change = *endAngles - *from;
            const glm::vec3 base = *from + change * float(cycle);
            set(o->transform(), eulerToQuat(lerp(base, base + change, eased)));
        },
        [=] { return glm::length(*endAngles - *from); },
    };
}

// Picks the world or local accessors once, so both rotation drivers work without knowing which
// space they turn in. `end` maps the start angles to the end angles and is called when the tween
// begins.
Driver rotation(Object& object, bool world, RotateMode mode, std::function<glm::vec3(glm::vec3)> end) {
    QuatGet get = world ? QuatGet([](Transform& t) { return t.rotation(); })
                        : QuatGet([](Transform& t) { return t.localRotation(); });
    QuatSet set = world ? QuatSet([](Transform& t, glm::quat q) { t.setRotation(q); })
                        : QuatSet([](Transform& t, glm::quat q) { t.setLocalRotation(q); });
    return mode == RotateMode::Shortest ? shortestRotation(&object, get, set, std::move(end))
                                        : fullWayRotation(&object, get, set, std::move(end));
}

/// A decaying shake that starts and ends at exactly 0: `vibrato` full swings, the swings back
/// past the start scaled by `elasticity`.
float punchShape(float p, int vibrato, float elasticity) {
    // Also covers shares outside 0..1, which the overshooting Back and Elastic curves can pass in.
    if (p <= 0.0f || p >= 1.0f) return 0.0f;
    const float wave = std::sin(2.0f * glm::pi<float>() * float(std::max(vibrato, 1)) * p);
    // Only the negative half of each swing is scaled. With vibrato 1 and elasticity 0.5, p = 0.25
    // gives 1 * 0.75 = 0.75, and p = 0.75 gives -0.5 * 0.25 = -0.125.
    const float swing = wave < 0 ? wave * std::clamp(elasticity, 0.0f, 1.0f) : wave;
    return swing * (1.0f - p);
}

/// Punches through a vec3 getter and setter: start + amplitude × shape.
Driver punchDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 amplitude,
                   int vibrato, float elasticity) {
    auto start = std::make_shared<glm::vec3>();
    // The cycle number is ignored, so each cycle shakes around the same start value, even with
    // Incremental loops. The size of the amplitude serves as the length for speed-based tweens.
    return {
        [=] {
            *start = get();
            return true;
        },
        [=](float eased, int) { set(*start + amplitude * punchShape(eased, vibrato, elasticity)); },
        [=] { return glm::length(amplitude); },
    };
}

// Reads through the object at each call, so the tween starts from where the object is when its
// delay is over, not where it was at creation.
std::function<glm::vec3()> positionGetter(Ref<Object> o, bool world) {
    return [=] { return world ? o->transform().position() : o->transform().localPosition(); };
}

// Does nothing when the reference no longer resolves to an object.
std::function<void(glm::vec3)> positionSetter(Ref<Object> o, bool world) {
    return [=](glm::vec3 p) {
        if (Object* obj = o.get())
            world ? obj->transform().setPosition(p) : obj->transform().setLocalPosition(p);
    };
}

/// One world axis of the position; the others are read back at each step and kept.
Driver axisMove(Object& object, int axis, float end) {
    // Because only one component is written, moves along different axes can run on the same object
    // at the same time without undoing each other.
    Ref<Object> o(&object);
    return blendDriver<float>([=] { return o->transform().position()[axis]; },
                              [=](float v) {
                                  if (Object* obj = o.get()) {
                                      glm::vec3 p = obj->transform().position();
                                      p[axis] = v;
                                      obj->transform().setPosition(p);
                                  }
                              },
                              end);
}

}  // namespace

TweenSet::~TweenSet() = default;

// The single way into the set. New tweens wait in added_ until the next update, and the default
// easing is fixed here, so changing it later does not affect them.
Tween TweenSet::add(std::shared_ptr<TweenState> state) {
    state->ease = defaultEase_;
    // Taken before the move below, which leaves `state` empty.
    std::weak_ptr<TweenState> weak = state;
    added_.push_back(std::move(state));
    return Tween(weak);
}

namespace {
// Negative durations become 0, which finishes a cycle on its first step. Without a target the
// tween does not depend on any object, unless the caller sets one through Tween::target.
std::shared_ptr<TweenState> made(Driver driver, float seconds, const HandleTarget* target) {
    auto s = std::make_shared<TweenState>();
    s->driver = std::move(driver);
    s->duration = std::max(seconds, 0.0f);
    if (target) {
        s->target = target->handleId();
        s->hasTarget = true;
    }
    return s;
}
}  // namespace

// The object is also the tween's target, so the tween ends without onComplete once the object is
// gone.
Tween TweenSet::move(Object& object, glm::vec3 worldPosition, float seconds) {
    return add(made(
        blendDriver<glm::vec3>(positionGetter(&object, true), positionSetter(&object, true), worldPosition),
        seconds, &object));
}

// Reads and writes the position relative to the parent, so the object still follows a parent that
// moves meanwhile.
Tween TweenSet::moveLocal(Object& object, glm::vec3 localPosition, float seconds) {
    return add(made(
        blendDriver<glm::vec3>(positionGetter(&object, false), positionSetter(&object, false), localPosition),
        seconds, &object));
}

// The last two components keep whatever they hold at each step; index 0 selects x.
Tween TweenSet::moveX(Object& object, float worldX, float seconds) {
    return add(made(axisMove(object, 0, worldX), seconds, &object));
}
Tween TweenSet::moveY(Object& object, float worldY, float seconds) {
    return add(made(axisMove(object, 1, worldY), seconds, &object));
}
Tween TweenSet::moveZ(Object& object, float worldZ, float seconds) {
    return add(made(axisMove(object, 2, worldZ), seconds, &object));
}

// The end ignores the start angles: all three are replaced by the given world angles.
Tween TweenSet::rotate(Object& object, glm::vec3 worldEuler, float seconds, RotateMode mode) {
    return add(made(rotation(object, true, mode, [=](glm::vec3) { return worldEuler; }), seconds, &object));
}

// As rotate, but read and written relative to the parent.
Tween TweenSet::rotateLocal(Object& object, glm::vec3 localEuler, float seconds, RotateMode mode) {
    return add(made(rotation(object, false, mode, [=](glm::vec3) { return localEuler; }), seconds, &object));
}

// Works on the local rotation. From start angles (10, 20, 30) with degrees = 90 the end is (10,
// 20, 90), worked out when the tween starts.
Tween TweenSet::rotateZ(Object& object, float degrees, float seconds, RotateMode mode) {
    auto end = [=](glm::vec3 start) { return glm::vec3(start.x, start.y, degrees); };
    return add(made(rotation(object, false, mode, end), seconds, &object));
}

// The angle is never reduced to the shortest arc, so 720 degrees turns twice round and a negative
// value turns the other way.
Tween TweenSet::turn(Object& object, glm::vec3 localAxis, float degrees, float seconds) {
    Ref<Object> o(&object);
    const float axisLength = glm::length(localAxis);
    // An axis too short to normalize is replaced by z, and the angle becomes 0 with it, so such a
    // tween runs its time without turning anything.
    const glm::vec3 axis = axisLength > 1e-6f ? localAxis / axisLength : glm::vec3(0, 0, 1);
    const float turnDegrees = axisLength > 1e-6f ? degrees : 0.0f;
    auto from = std::make_shared<glm::quat>();
    Driver d{[=] {
                 *from = o->transform().localRotation();
                 return true;
             },
             [=](float eased, int cycle) {
                 // The turn is multiplied on the right of the start rotation, so the axis is the
                 // object's own and not its parent's. With 90 degrees, cycle 1 at half way gives
                 // 90 * 1.5 = 135.
                 if (Object* obj = o.get())
                     obj->transform().setLocalRotation(
                         *from * glm::angleAxis(glm::radians(turnDegrees * (float(cycle) + eased)), axis));
             },
             [=] { return std::abs(turnDegrees); }};
    return add(made(std::move(d), seconds, &object));
}

// Blends each component on its own, from the local scale the object has when the tween starts.
Tween TweenSet::scale(Object& object, glm::vec3 localScale, float seconds) {
    Ref<Object> o(&object);
    return add(made(blendDriver<glm::vec3>([=] { return o->transform().localScale(); },
                                           [=](glm::vec3 s) {
                                               if (Object* obj = o.get()) obj->transform().setLocalScale(s);
                                           },
                                           localScale),
                    seconds, &object));
}

// Puts the same factor on all three axes; an uneven start scale therefore evens out on the way.
Tween TweenSet::scale(Object& object, float uniformScale, float seconds) {
    return scale(object, glm::vec3(uniformScale), seconds);
}

Tween TweenSet::punchRotation(Object& object, glm::vec3 eulerAmplitude, float seconds, int vibrato,
                              float elasticity) {
    // Shaken as Euler offsets on top of the start rotation, so the amplitude reads as angles.
    Ref<Object> o(&object);
    // Each step builds on this stored rotation rather than the current one, so the offsets do not
    // add up.
    auto start = std::make_shared<glm::quat>();
    Driver d{[=] {
                 *start = o->transform().localRotation();
                 return true;
             },
             [=](float eased, int) {
                 // Multiplied on the right, so the Euler offsets are taken in the object's own
                 // frame at the start.
                 if (Object* obj = o.get())
                     obj->transform().setLocalRotation(
                         *start * eulerToQuat(eulerAmplitude * punchShape(eased, vibrato, elasticity)));
             },
             [=] { return glm::length(eulerAmplitude); }};
    Tween t = add(made(std::move(d), seconds, &object));
    // Has to follow add, which sets the default easing. The punch shape expects plain time, and
    // another curve would squeeze its swings together or stretch them.
    t.ease(Ease::Linear);
    return t;
}

Tween TweenSet::punchScale(Object& object, glm::vec3 amplitude, float seconds, int vibrato,
                           float elasticity) {
    Ref<Object> o(&object);
    // The amplitude is added to the start scale and does not multiply it: 0.2 on a scale of 1
    // peaks below 1.2, because the decay has already begun at the first crest.
    Tween t = add(made(punchDriver([=] { return o->transform().localScale(); },
                                   [=](glm::vec3 s) {
                                       if (Object* obj = o.get()) obj->transform().setLocalScale(s);
                                   },
                                   amplitude, vibrato, elasticity),
                       seconds, &object));
    // Replaces the default easing set by add, as the swings are spaced over even time.
    t.ease(Ease::Linear);
    return t;
}

Tween TweenSet::punchPosition(Object& object, glm::vec3 localAmplitude, float seconds, int vibrato,
                              float elasticity) {
    // The offset is in the parent's space, since the local position is what gets read and written.
    Tween t = add(made(punchDriver(positionGetter(&object, false), positionSetter(&object, false),
                                   localAmplitude, vibrato, elasticity),
                       seconds, &object));
    // Linear again, so that the share of time reaches the shape unchanged.
    t.ease(Ease::Linear);
    return t;
}

// Both ends are known at creation, so there is nothing to read at the start. No object is tied to
// it: unless the caller sets a target, it runs until it finishes or is killed.
Tween TweenSet::value(float from, float to, float seconds, std::function<void(float)> step) {
    Driver d{[] { return true; },
             [=](float eased, int cycle) {
                 if (!step) return;
                 if (cycle == 0) return step(lerp(from, to, eased));
                 // From 0 to 10, cycle 2 begins at 20, so half way through it the step receives
                 // 25.
                 const float base = from + (to - from) * float(cycle);
                 step(lerp(base, base + (to - from), eased));
             },
             [=] { return std::abs(to - from); }};
    return add(made(std::move(d), seconds, nullptr));
}

// `get` is called when the tween starts, not here. Whatever `get` and `set` refer to must outlive
// the tween, or be tied to it with target() or a kill.
Tween TweenSet::floatTo(std::function<float()> get, std::function<void(float)> set, float end,
                        float seconds) {
    return add(made(blendDriver<float>(std::move(get), std::move(set), end), seconds, nullptr));
}

// Both components share one eased share, so the value moves in a straight line; speed-based tweens
// measure the length of that line.
Tween TweenSet::vec2To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                       float seconds) {
    return add(made(blendDriver<glm::vec2>(std::move(get), std::move(set), end), seconds, nullptr));
}

// The lifetime rule of floatTo applies here as well, because no target is set.
Tween TweenSet::vec3To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                       float seconds) {
    return add(made(blendDriver<glm::vec3>(std::move(get), std::move(set), end), seconds, nullptr));
}

// Blends the four components alike, the fourth included, which therefore also counts towards the
// length of a speed-based tween.
Tween TweenSet::colorTo(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
                        float seconds) {
    return add(made(blendDriver<glm::vec4>(std::move(get), std::move(set), end), seconds, nullptr));
}

// Starts out empty and without a target. It goes through add like any tween, so members appended
// before the next update are in place when it is first stepped.
Sequence TweenSet::sequence() {
    auto s = std::make_shared<TweenState>();
    s->isSequence = true;
    Tween t = add(std::move(s));
    return Sequence(t.state_);
}

// --- The whole set -------------------------------------------------------------------------------

template <class F>
int TweenSet::forEach(F&& call) const {
    // Over a snapshot: a completion run by a kill may create tweens, which must not disturb the walk.
    std::vector<std::shared_ptr<TweenState>> live;
    // Tweens created since the last update are still in added_, so both lists are searched.
    // Members of sequences are left out and are reached only through their sequence.
    for (const auto* list : {&running_, &added_})
        for (const auto& s : *list)
            if (!s->owned && !s->over()) live.push_back(s);
    int count = 0;
    // over() is checked again because a callback run for an earlier tween may have ended this one.
    // The result counts only the tweens for which `call` returned true.
    for (const auto& s : live)
        if (!s->over() && call(*s)) ++count;
    return count;
}

namespace {
// Returns whether anything changed, so tweens that were already paused are not counted.
bool pauseOne(TweenState& s) {
    if (s.paused) return false;
    s.paused = true;
    return true;
}
bool resumeOne(TweenState& s) {
    if (!s.paused) return false;
    s.paused = false;
    return true;
}
// complete may run callbacks. The killed flag is set afterwards in either case, so the tween is
// over whatever they did.
bool killOne(TweenState& s, bool complete) {
    if (complete) detail::complete(s);
    s.killed = true;
    return true;
}
// For a sequence this compares the sequence's own target, so an object that only a later member
// drives does not match.
bool targets(const TweenState& s, const HandleTarget& target) {
    return s.hasTarget && s.target == target.handleId();
}
// 0 is what tweens without an id hold, so asking for 0 matches none of them instead of all.
bool hasId(const TweenState& s, int id) { return id != 0 && s.id == id; }
}  // namespace

int TweenSet::pauseAll() { return forEach(pauseOne); }
int TweenSet::resumeAll() { return forEach(resumeOne); }
// Tweens that completion callbacks create during the walk are not in the snapshot and survive.
int TweenSet::killAll(bool complete) {
    return forEach([=](TweenState& s) { return killOne(s, complete); });
}

// The && matters in these helpers: the action runs only on tweens that matched first.
int TweenSet::pause(const HandleTarget& target) {
    return forEach([&](TweenState& s) { return targets(s, target) && pauseOne(s); });
}
int TweenSet::resume(const HandleTarget& target) {
    return forEach([&](TweenState& s) { return targets(s, target) && resumeOne(s); });
}
int TweenSet::kill(const HandleTarget& target, bool complete) {
    return forEach([&](TweenState& s) { return targets(s, target) && killOne(s, complete); });
}

// One id may be shared by several tweens, and all of them are affected.
int TweenSet::pauseById(int id) {
    return forEach([=](TweenState& s) { return hasId(s, id) && pauseOne(s); });
}
int TweenSet::resumeById(int id) {
    return forEach([=](TweenState& s) { return hasId(s, id) && resumeOne(s); });
}
int TweenSet::killById(int id, bool complete) {
    return forEach([=](TweenState& s) { return hasId(s, id) && killOne(s, complete); });
}

// A tween still waiting out its delay counts; a paused one does not.
bool TweenSet::isTweening(const HandleTarget& target) const {
    return forEach([&](TweenState& s) { return targets(s, target) && !s.paused; }) > 0;
}

// Counts paused and waiting tweens too, and a sequence as one however many members it has.
int TweenSet::activeCount() const {
    return forEach([](TweenState&) { return true; });
}

// Each tween is stepped once, by one of the two clocks. Finished tweens are dropped only after the
// walk, so indexes stay valid while callbacks run.
void TweenSet::update(float scaledSeconds, float realSeconds) {
    // Tweens made before this update join it; those made during it (in callbacks) wait for the
    // next one, so none is stepped by time from before it existed.
    for (auto& s : added_) running_.push_back(std::move(s));
    // The loop above leaves empty pointers behind, which must not be moved into running_ next
    // time.
    added_.clear();
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenState> s = running_[i];  // a callback may kill it meanwhile
        // A tween appended to a sequence is skipped here, as its sequence steps it; otherwise it
        // would move twice per update.
        if (s->owned || s->over()) continue;
        // The sequence's flag chooses the clock for all its members; their own unscaled setting is
        // not looked at.
        detail::advance(*s, s->unscaled ? realSeconds : scaledSeconds);
    }
    // Drops the set's strong pointers, after which handles to ended tweens stop resolving. A
    // member lives on through the pointer its sequence holds.
    std::erase_if(running_, [](const auto& s) { return s->owned || s->over(); });
}

}  // namespace engine::tween
