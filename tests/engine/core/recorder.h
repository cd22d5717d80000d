#pragma once
// A component that writes down every moment it is called at, for tests of the life cycle.

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace test {

using Log = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    explicit Recorder(Log* log, std::string label) : log_(log), label_(std::move(label)) {}

    bool recordFrames = false;  ///< frames and steps are many; record them only when asked

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstFrame() override { note("first"); }
    void onPhysicsStep() override {
        if (recordFrames) note("step");
    }
    void onFrame() override {
        if (recordFrames) note("frame");
    }
    void onLateFrame() override {
        if (recordFrames) note("late");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* moment) { log_->push_back(label_ + ":" + moment); }
    Log* log_;
    std::string label_;
};

/// Runs `n` frames of 1/60 s.
inline void frames(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
}

}  // namespace test
