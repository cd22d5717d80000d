#pragma once
// An animation clip made in code: a length, a loop flag, tracks of keyframes and events.
//
// A clip is plain data, shared by the animators (and their clones) that play it; it owns no
// object. A track names its target by a path of child names under the animator's object ("" is
// the object itself) and writes one channel of it: local position, local Euler angles (degrees,
// interpolated per angle, so 0 to 360 is one full turn), local scale, or a value handed to a
// setter of another module (a colour, a fill). Data flows one way: the animator samples the clip
// at its play head and writes the values to the targets; a clip never reads its targets.
//
//   Clip pop = Clip::build(0.3f)
//                  .scale("", {{0, {1, 1, 1}}, {0.15f, {1.2f, 1.2f, 1.2f}, Ease::OutQuad}, {0.3f, {1, 1,
//                  1}}}) .event(0.3f, "OnPopEnd");

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/tween/easing.h"

namespace engine {
class Object;
}

namespace engine::animation {

/// One keyframe: a value at a moment of the clip.
template <class T>
struct Key {
    float time = 0;  ///< seconds from the clip's start
    T value{};
    tween::Ease ease = tween::Ease::Linear;  ///< the curve from the previous key into this one
};

class Clip {
public:
    using FloatSetter = std::function<void(Object& target, float value)>;
    using Vec4Setter = std::function<void(Object& target, glm::vec4 value)>;

    /// A named moment of the clip: the animator calls the method bound to `method` when its play
    /// head crosses `time` (seconds from the start).
    struct Event {
        float time = 0;
        std::string method;
    };

    /// One channel of one target. Values are kept as vec4 whatever the channel (a vec3 in xyz, a
    /// float in x), so every channel interpolates alike.
    struct Track {
        std::string path;  ///< child path under the animator's object; "" for the object itself
        std::function<void(Object& target, glm::vec4 value)> write;
        std::vector<Key<glm::vec4>> keys;  ///< sorted by time, at least one
    };

    explicit Clip(float lengthSeconds = 0);
    /// Starts a clip of `lengthSeconds` to chain tracks and events onto.
    static Clip build(float lengthSeconds) { return Clip(lengthSeconds); }

    Clip& looping(bool loop = true);
    Clip& position(std::string path, std::vector<Key<glm::vec3>> keys);  ///< local, parent space
    Clip& euler(std::string path, std::vector<Key<glm::vec3>> keys);     ///< local, degrees
    Clip& scale(std::string path, std::vector<Key<glm::vec3>> keys);     ///< local
    /// Any float another module exposes: `set` gets the target object and the value.
    Clip& channel(std::string path, FloatSetter set, std::vector<Key<float>> keys);
    /// A colour (red, green, blue, alpha, 0 to 1) or any four values, through `set`.
    Clip& color(std::string path, Vec4Setter set, std::vector<Key<glm::vec4>> keys);
    Clip& event(float seconds, std::string method);

    float length() const { return length_; }  ///< seconds
    bool loops() const { return loop_ && length_ > 0; }
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Event>& events() const { return events_; }  ///< sorted by time

    /// A track's value at `seconds` into the clip (held before the first key and after the last).
    static glm::vec4 sample(const Track& track, float seconds);

private:
    Clip& addTrack(std::string path, std::function<void(Object&, glm::vec4)> write,
                   std::vector<Key<glm::vec4>> keys);

    float length_ = 0;
    bool loop_ = false;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

}  // namespace engine::animation
