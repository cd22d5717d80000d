#pragma once
// A world with one animated object ("Number", with a child "Model"), stepped in frames of 1/16 s
// (exact in binary, so clip moments fall on frames without float slop), and a component that
// writes down the frame of every animation event it receives.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace test {

inline constexpr float kFrame = 1.0f / 16.0f;  ///< seconds

/// Receives animation events by method, as game components do.
class EventRecorder : public engine::Component {
public:
    std::vector<int64_t> frames;  ///< frame numbers (the first frame is 1) of each OnPopEnd
    void OnPopEnd() { frames.push_back(world().time().frameCount()); }
};

/// Counts the error lines that contain the given text.
class ErrorCounter {
public:
    explicit ErrorCounter(std::string text)
        : id_(engine::log::subscribe(
              [this, text = std::move(text)](engine::log::Level level, std::string_view line) {
                  if (level == engine::log::Level::Error && line.find(text) != std::string_view::npos)
                      ++count;
              })) {}
    ~ErrorCounter() { engine::log::unsubscribe(id_); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    int count = 0;

private:
    int id_;
};

struct AnimatorFixture {
    engine::World world;
    engine::Object& number = world.createObject("Number");
    engine::Object& model = world.createObject("Model", &number);
    EventRecorder& recorder = number.addComponent<EventRecorder>();
    engine::animation::Animator& animator = number.addComponent<engine::animation::Animator>();

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.frame(kFrame);
    }
    float x() const { return number.transform().localPosition().x; }
};

}  // namespace test
