// Benchmark "clash": two crowds of capsules walk into each other on a ground box and shove,
// moved by position through the physics every step. Prints the main thread's CPU time per frame
// and how much of it Bullet's own step takes; the rest is the engine's physics layer and world.

#include <fmt/core.h>

#include <vector>

#include "bench.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace {

using namespace engine;

/// Counts what the bodies hear, so contacts are really delivered to a component.
struct ContactCounter : Component {
    int* enters = nullptr;
    void onCollisionEnter(const Collision&) override { ++*enters; }
};

/// Moves every body of both crowds 4 units/s toward the centre of the other crowd, from where the
/// solver left it (so its push-out is kept).
struct Director : Component {
    std::vector<Rigidbody*> crowds[2];
    static constexpr float kSpeed = 4;  ///< units/s

    void onPhysicsStep() override {
        glm::vec3 centre[2];
        for (int c = 0; c < 2; ++c) {
            glm::vec3 sum{0};
            for (Rigidbody* rb : crowds[c]) sum += rb->position();
            centre[c] = sum / float(crowds[c].size());
        }
        float step = kSpeed * Time::kPhysicsStep;
        for (int c = 0; c < 2; ++c)
            for (Rigidbody* rb : crowds[c]) {
                glm::vec3 p = rb->position();
                glm::vec3 to = centre[1 - c] - p;
                to.y = 0;
                float len = glm::length(to);
                if (len > 1e-4f) rb->movePosition(p + to * (std::min(step, len) / len));
            }
    }
};

void buildClash(World& world, int* enters) {
    Object& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {100, 1, 100};
    auto& director = world.createObject("Director").addComponent<Director>();
    const int counts[2] = {64, 48};
    for (int c = 0; c < 2; ++c) {
        const int perRow = 8;
        for (int i = 0; i < counts[c]; ++i) {
            int row = i / perRow, column = i % perRow;
            float x = (float(column) - (perRow - 1) * 0.5f) * 1.1f;
            float z = (3.0f + float(row) * 1.1f) * (c == 0 ? -1.0f : 1.0f);
            Object& o = world.createObject(fmt::format("Crowd{}_{}", c, i));
            o.transform().setPosition({x, 1, z});
            auto& capsule = o.addComponent<CapsuleCollider>();
            capsule.radius = 0.5f;
            capsule.height = 2;
            auto& rb = o.addComponent<Rigidbody>();
            rb.constraints = FreezeRotation;
            rb.neverSleep = true;
            o.addComponent<ContactCounter>().enters = enters;
            director.crowds[c].push_back(&rb);
        }
    }
}

/// One clash: 60 s of game time at 60 frames per second after its first step.
bench::FloorFigure runClash(int frames, double& bulletShare) {
    int enters = 0;
    World world;
    world.registerScene("clash", [&](World& w) { buildClash(w, &enters); });
    world.loadSceneNow("clash");
    Physics& physics = Physics::of(world);
    while (physics.stats().steps == 0) world.frame(1 / 60.0f);  // start-up: first moments, first step
    double bulletBefore = physics.stats().bulletSeconds;
    uint64_t entersBefore = physics.stats().enters;
    double start = bench::threadSeconds();
    for (int i = 0; i < frames; ++i) world.frame(1 / 60.0f);
    double total = bench::threadSeconds() - start;
    bulletShare = total > 0 ? (physics.stats().bulletSeconds - bulletBefore) / total : 0.0;
    return {total / frames * 1e6, 0, int(physics.stats().enters - entersBefore)};
}

}  // namespace

/// Runs the clash and its floor in turns, three times each, and prints the medians with the ratio.
void benchClash(bench::Results& results) {
    const int frames = 60 * 60, rounds = 3;
    std::vector<double> engine, floor, share;
    bench::FloorFigure last, lastFloor;
    for (int i = 0; i < rounds; ++i) {
        double bullet = 0;
        last = runClash(frames, bullet);
        lastFloor = bench::clashFloor(frames);
        engine.push_back(last.micros);
        share.push_back(bullet);
        floor.push_back(lastFloor.micros);
    }
    double micros = bench::median(engine), floorMicros = bench::median(floor);
    results.clashMicros = micros;
    fmt::print("clash: {:.1f} us/frame ({} contact enters; Bullet step {:.0f}%; median of {})\n", micros,
               last.hits, bench::median(share) * 100, rounds);
    fmt::print("clash floor: {:.1f} us/frame ({} contact enters; Bullet alone; median of {})\n", floorMicros,
               lastFloor.hits, rounds);
    if (floorMicros > 0) bench::printRatio("clash/floor", micros / floorMicros, 1.15);
}
