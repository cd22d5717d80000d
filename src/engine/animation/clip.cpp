/*
 * Builds keyframe clips through chained calls and works out a track's value at a given moment. The
 * typed builders widen their keys to vec4 and pass them with a write function to addTrack, which
 * sorts and stores them. sample finds its place by binary search, so it relies on that order and
 * on at least one key.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/core/scene/object.h"

namespace engine::animation {
namespace {

template <class T>
std::vector<Key<glm::vec4>> widen(const std::vector<Key<T>>& keys, glm::vec4 (*toVec4)(T)) {
    std::vector<Key<glm::vec4>> out;
    out.reserve(keys.size());
    for (const Key<T>& k : keys) out.push_back({k.time, toVec4(k.value), k.ease});
    return out;
}

glm::vec4 fromVec3(glm::vec3 v) { return {v, 0}; }
glm::vec4 fromFloat(float v) { return {v, 0, 0, 0}; }
glm::vec4 same(glm::vec4 v) { return v; }

}  // namespace

// A negative length becomes 0, which keeps 0 to length_ a valid range for the clamp in event.
Clip::Clip(float lengthSeconds) : length_(lengthSeconds < 0 ? 0 : lengthSeconds) {}

Clip& Clip::looping(bool loop) {
    loop_ = loop;
    return *this;
}

Clip& Clip::position(std::string path, std::vector<Key<glm::vec3>> keys) {
    return addTrack(
        std::move(path), [](Object& o, glm::vec4 v) { o.transform().setLocalPosition(glm::vec3(v)); },
        widen(keys, fromVec3));
}

Clip& Clip::euler(std::string path, std::vector<Key<glm::vec3>> keys) {
    return addTrack(
        std::move(path), [](Object& o, glm::vec4 v) { o.transform().setLocalEulerAngles(glm::vec3(v)); },
        widen(keys, fromVec3));
}

Clip& Clip::scale(std::string path, std::vector<Key<glm::vec3>> keys) {
    return addTrack(
        std::move(path), [](Object& o, glm::vec4 v) { o.transform().setLocalScale(glm::vec3(v)); },
        widen(keys, fromVec3));
}

Clip& Clip::channel(std::string path, FloatSetter set, std::vector<Key<float>> keys) {
    // Calling an empty std::function throws. The lambda below is never empty itself, so it would
    // hide a missing setter until the track is written.
    FAIL_IF(!set, "an animation channel needs a setter", *this);
    return addTrack(
        std::move(path), [set = std::move(set)](Object& o, glm::vec4 v) { set(o, v.x); },
        widen(keys, fromFloat));
}

Clip& Clip::color(std::string path, Vec4Setter set, std::vector<Key<glm::vec4>> keys) {
    FAIL_IF(!set, "an animation colour track needs a setter", *this);
    return addTrack(std::move(path), std::move(set), widen(keys, same));
}

Clip& Clip::event(float seconds, std::string method) {
    FAIL_IF(method.empty(), "an animation event needs a method name", *this);
    // An event past the end could never be crossed; pull it onto the clip so it still fires.
    if (seconds < 0 || seconds > length_) {
        log::warn("animation event '{}' at {} s lies outside the clip (0 to {} s); moved onto it", method,
                  seconds, length_);
        seconds = std::clamp(seconds, 0.0f, length_);
    }
    // upper_bound lands after equal times, so events sharing a moment stay in the order they were
    // added: with events at 0.1 and 0.3, a new one at 0.3 goes last.
    auto at = std::upper_bound(events_.begin(), events_.end(), seconds,
                               [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, Event{seconds, std::move(method)});
    return *this;
}

Clip& Clip::addTrack(std::string path, std::function<void(Object&, glm::vec4)> write,
                     std::vector<Key<glm::vec4>> keys) {
    FAIL_IF(keys.empty(), "an animation track needs at least one key", *this);
    // Stable, so two keys at 1 s keep the caller's order and make a jump: sample heads for the
    // first until 1 s and gives the second from then on.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    tracks_.push_back(Track{std::move(path), std::move(write), std::move(keys)});
    return *this;
}

glm::vec4 Clip::sample(const Track& track, float seconds) {
    const auto& keys = track.keys;
    auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                 [](float t, const Key<glm::vec4>& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key<glm::vec4>& from = *(next - 1);
    const float span = next->time - from.time;
    const float share = span > 0 ? (seconds - from.time) / span : 1.0f;
    // With linear keys at 0 and 0.2 s, 0.05 s gives a share of 0.25. The curve is that of the key
    // being approached, so the first key's ease has no effect.
    return glm::mix(from.value, next->value, tween::ease(next->ease, share));
}

}  // namespace engine::animation
