#pragma once
// Game time, as components read it.
//
// The world advances it once a frame: unscaled time from the clock (real, or a fixed 1/60 s when
// headless), scaled time by the time scale. A stall counts as 0.1 s at the most. Physics steps are
// 0.02 s of scaled time; inside a step, deltaTime() reads the step's length.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kPhysicsStep = 0.02f;  ///< seconds of scaled time
    static constexpr float kMaximumDelta = 0.1f;  ///< seconds: the longest frame that counts

    float time() const { return inPhysicsStep_ ? float(physicsTime_) : float(time_); }  ///< scaled s
    double timeAsDouble() const { return inPhysicsStep_ ? physicsTime_ : time_; }
    float deltaTime() const { return inPhysicsStep_ ? kPhysicsStep : deltaTime_; }  ///< scaled s
    float unscaledTime() const { return float(unscaledTime_); }                     ///< real s
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }  ///< real s
    float physicsDeltaTime() const { return kPhysicsStep; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }
    /// How far drawing lies between the last physics step and the next, 0 to 1.
    float physicsInterpolation() const { return float(accumulator_ / kPhysicsStep); }

    /// Frames per second the loop aims at; -1 means as fast as vsync allows.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int count) { vSyncCount_ = count; }

    // Driven by the world.
    void beginFrame(float unscaledDelta);
    /// Number of physics steps this frame owes; each one is bracketed by begin/endPhysicsStep.
    int physicsStepsDue() const;
    void beginPhysicsStep();
    void endPhysicsStep();

private:
    double time_ = 0, unscaledTime_ = 0, physicsTime_ = 0, accumulator_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    int64_t frameCount_ = 0;
    int targetFrameRate_ = -1, vSyncCount_ = 1;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
