#pragma once
// A monotonic clock for what the advert code measures between moments that may lie far apart
// (interstitial pacing, the gap after a rewarded advert, the local network's load times and
// count-downs). It never runs backwards: setting the device's date and time moves nothing.
//
// Two sources. Real reads the system's monotonic clock. Frames is for headless runs and tests:
// the world's real-time clock, plus 1/60 s for each frame in which the world stood halted (the
// world's own clock stands still then), so a headless run repeats frame for frame.
// Tests and tools may push either source on with advance().

#include <chrono>
#include <optional>

#include "engine/core/world.h"

namespace platform {

class MonotonicClock : public engine::Service {
public:
    enum class Source { Real, Frames };
    static constexpr double kHaltedFrameSeconds = 1.0 / 60.0;

    MonotonicClock(engine::World& world, Source source);
    ~MonotonicClock() override;

    static MonotonicClock& install(engine::World& world, Source source);
    /// The world's clock; when none is installed, one is: Frames when the device is headless,
    /// else Real.
    static MonotonicClock& of(engine::World& world);

    /// Seconds since the clock was made.
    double seconds() const;
    void advance(double seconds) { offset_ += seconds; }
    Source source() const { return source_; }

private:
    engine::World& world_;
    Source source_;
    double offset_ = 0, haltedSeconds_ = 0, realStart_ = 0;
    int hook_ = 0;
};

/// The date and time in UTC, for what must be measured against the calendar (an app-open advert
/// is fresh for four hours after it loaded, whatever the process did meanwhile). The system's
/// clock unless a test pins it; advance() moves either on.
class UtcClock : public engine::Service {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// The world's clock; the system's when none is installed.
    static UtcClock& of(engine::World& world);

    TimePoint now() const { return (pinned_ ? *pinned_ : std::chrono::system_clock::now()) + offset_; }
    void pin(TimePoint at) {
        pinned_ = at;
        offset_ = {};
    }
    void advance(std::chrono::system_clock::duration by) { offset_ += by; }

private:
    std::optional<TimePoint> pinned_;
    std::chrono::system_clock::duration offset_{};
};

}  // namespace platform
