/*
 * Builds the wait records that `co_await` stores in a suspended routine's promise; nothing here
 * blocks or checks a wait.
 */
#include "engine/core/time/routine.h"

#include "engine/core/world.h"

namespace engine {
namespace {
using Kind = RoutineWait::Kind;
}

// The deadline is absolute and fixed at the call: at 12.5 s, seconds(2) stores 14.5. Without a
// current world it counts from 0.
detail::WaitAwaiter seconds(float s) {
    World* w = World::current();
    return {{Kind::Seconds, (w ? w->time().timeAsDouble() : 0) + s, 0, {}}};
}

detail::WaitAwaiter realSeconds(float s) {
    World* w = World::current();
    return {{Kind::RealSeconds, (w ? w->time().unscaledTimeAsDouble() : 0) + s, 0, {}}};
}

detail::WaitAwaiter nextFrame() {
    World* w = World::current();
    return {{Kind::NextFrame, 0, w ? w->time().frameCount() : 0, {}}};
}

detail::WaitAwaiter endOfFrame() { return {{Kind::EndOfFrame, 0, 0, {}}}; }
detail::WaitAwaiter nextPhysicsStep() { return {{Kind::PhysicsStep, 0, 0, {}}}; }
detail::WaitAwaiter until(std::function<bool()> condition) {
    return {{Kind::Until, 0, 0, std::move(condition)}};
}

}  // namespace engine
