#include "engine/tween/tweens.h"

namespace engine::tween {

Tweens::Tweens(World& world) {
    // Both sets step on the same frame, each tween on the clock it chose.
    world.addHook(Phase::Animate, [this, &world] {
        const float scaled = world.time().deltaTime();
        const float real = world.time().unscaledDeltaTime();
        motion_.update(scaled, real);
        ui_.update(scaled, real);
    });
}

Tweens& Tweens::of(World& world) {
    if (Tweens* tweens = world.service<Tweens>()) return *tweens;
    return world.addService(std::make_unique<Tweens>(world));
}

}  // namespace engine::tween
