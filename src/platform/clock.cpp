#include "platform/clock.h"

#include <chrono>

namespace platform {
namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

MonotonicClock::MonotonicClock(engine::World& world, Source source) : world_(world), source_(source) {
    realStart_ = steadySeconds();
    // The world's time stands still in halted frames; count them ourselves so that an advert's
    // count-down still runs down while the game waits.
    hook_ = world.addHook(engine::Phase::Halted, [this] { haltedSeconds_ += kHaltedFrameSeconds; });
}

MonotonicClock::~MonotonicClock() { world_.removeHook(hook_); }

MonotonicClock& MonotonicClock::install(engine::World& world, Source source) {
    return world.addService(std::make_unique<MonotonicClock>(world, source));
}

MonotonicClock& MonotonicClock::of(engine::World& world) {
    if (auto* clock = world.service<MonotonicClock>()) return *clock;
    return install(world, world.device().headless() ? Source::Frames : Source::Real);
}

double MonotonicClock::seconds() const {
    if (source_ == Source::Real) return steadySeconds() - realStart_ + offset_;
    return world_.time().unscaledTimeAsDouble() + haltedSeconds_ + offset_;
}

UtcClock& UtcClock::of(engine::World& world) {
    if (auto* clock = world.service<UtcClock>()) return *clock;
    return world.addService(std::make_unique<UtcClock>());
}

}  // namespace platform
