#include "engine/core/time/time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, kMaximumDelta);
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    ++frameCount_;
}

int Time::physicsStepsDue() const {
    // A small tolerance keeps 50 Hz steps from slipping a frame on float rounding.
    return int((accumulator_ + 1e-7) / kPhysicsStep);
}

void Time::beginPhysicsStep() {
    inPhysicsStep_ = true;
    physicsTime_ += kPhysicsStep;
}

void Time::endPhysicsStep() {
    inPhysicsStep_ = false;
    accumulator_ = std::max(0.0, accumulator_ - kPhysicsStep);
}

}  // namespace engine
