#pragma once
// A world with one object to tween, stepped in frames of 1/16 s (exact in binary, so tween ends
// fall on frames without float slop), and a count of completions.

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace test {

inline constexpr float kFrame = 1.0f / 16.0f;  ///< seconds

struct TweenFixture {
    engine::World world;
    engine::Object& mover = world.createObject("Mover");
    engine::Object& victim = world.createObject("Victim");  ///< for cases that destroy a target
    int completions = 0;
    engine::tween::Tween held;  ///< a tween a case keeps to act on later

    engine::tween::TweenSet& motion() { return engine::tween::motion(world); }
    engine::tween::TweenSet& ui() { return engine::tween::ui(world); }
    std::function<void()> countCompletion() {
        return [this] { ++completions; };
    }
    glm::vec3 position() const { return mover.transform().position(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.frame(kFrame);
    }
};

}  // namespace test
