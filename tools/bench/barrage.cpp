// Benchmark "barrage": a runner's volleys made of the engine's own pieces. A kinematic player runs
// forward; every 0.075 s it fires five pooled dynamic bullets, each carrying a row of five digit
// clones rebuilt at the shot; 150 static triggers stand along the way, each with a row of three
// digit clones rebuilt whenever a bullet enters it (the bullet then goes back to the pool).
// Prints the main thread's CPU time per frame and how much of it Bullet's own step takes: the
// rest is the engine (clones, destruction, contacts, components, the physics layer).

#include <fmt/core.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "bench.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/glyph/glyph_library.h"

namespace {

using namespace engine;
namespace r = engine::render;

constexpr float kPlayerSpeed = 15;                       ///< units/s along +z
constexpr float kVolleyPeriod = 0.075f;                  ///< seconds of game time
constexpr std::array<float, 5> kLaneX{-4, -2, 0, 2, 4};  ///< units right of the player
constexpr float kMuzzleAhead = 2;                        ///< units ahead of the player
constexpr float kBulletSpeed = 60;                       ///< units/s, world
constexpr int kPoolSize = 128;
constexpr float kBulletRange = 100;  ///< units from the player
constexpr int kTriggerCount = 150;
constexpr std::array<float, 5> kTriggerX{-6, -2, 6, 2, 8};  ///< units, cycled
constexpr float kFirstTriggerZ = 30, kTriggerGap = 6.5f;    ///< units
constexpr int kBulletDigits = 5, kTriggerDigits = 3;
constexpr float kGlyphScale = 0.2f;  ///< a digit unit in world units

/// The ten digit templates: inactive roots, each with a shared Bullet-detail mesh.
struct DigitTemplates {
    std::array<Object*, 10> digit{};
};

DigitTemplates makeTemplates(World& world, const r::GlyphLibrary& glyphs) {
    DigitTemplates t;
    for (int d = 0; d < 10; ++d) {
        Object& o = world.createObject(fmt::format("Digit{}", d));
        o.setActive(false);
        o.transform().setLocalScale(glm::vec3(kGlyphScale));
        auto& renderer = o.addComponent<r::MeshRenderer>();
        renderer.mesh = std::make_shared<const r::MeshData>(
            glyphs.get(r::NumeralStyle::Latin, U'0' + d, r::GlyphLod::Bullet).mesh);
        renderer.outline = true;
        t.digit[size_t(d)] = &o;
    }
    return t;
}

/// A number shown as digit clones under an object: rebuilding destroys the old clones and clones
/// new ones, as the game's number displays do.
struct GlyphRow {
    std::vector<Ref<Object>> glyphs;

    void rebuild(World& world, const DigitTemplates& templates, Object& under, int value, int digits) {
        for (Ref<Object>& g : glyphs)
            if (g) world.destroy(*g);
        glyphs.clear();
        float left = -0.5f * float(digits - 1) * kGlyphScale;
        for (int i = digits - 1; i >= 0; --i, value /= 10) {
            Object& copy = world.clone(*templates.digit[size_t(value % 10)], &under);
            copy.transform().setLocalPosition({left + float(i) * kGlyphScale, 0.6f, 0});
            copy.setActive(true);
            glyphs.emplace_back(copy);
        }
    }
};

struct Barrage;

/// One of the pool's bullets: its body and its number.
struct PooledBullet : Component {
    Rigidbody* body = nullptr;
    GlyphRow row;
};

/// Rebuilds its number when a bullet enters, and sends the bullet back to the pool.
struct CountingTrigger : Component {
    Barrage* barrage = nullptr;
    int hits = 0;
    GlyphRow row;
    void onTriggerEnter(Collider& other) override;
};

/// Runs the player, fires the volleys and keeps the pool.
struct Barrage : Component {
    const DigitTemplates* templates = nullptr;
    Rigidbody* player = nullptr;
    std::deque<PooledBullet*> idle;    ///< hidden, longest idle first
    std::deque<PooledBullet*> flying;  ///< oldest shot first
    int shots = 0, hits = 0;

    void onFirstFrame() override { invokeRepeating(METHOD(fireVolley), 0, kVolleyPeriod); }

    void onPhysicsStep() override {
        glm::vec3 at = player->position();
        player->movePosition(at + glm::vec3(0, 0, kPlayerSpeed * Time::kPhysicsStep));
        std::vector<PooledBullet*> far;
        for (PooledBullet* b : flying)
            if (glm::distance(b->body->position(), at) > kBulletRange) far.push_back(b);
        for (PooledBullet* b : far) giveBack(*b);
    }

    void fireVolley() {
        glm::vec3 muzzle = player->position() + glm::vec3(0, 0, kMuzzleAhead);
        for (float x : kLaneX) {
            PooledBullet& b = take();
            Object& o = b.object();
            // Placed before it shows, so its body enters the world where it starts.
            o.transform().setPosition(muzzle + glm::vec3(x, 0, 0));
            o.setActive(true);
            b.body->setVelocity({0, 0, kBulletSpeed});
            b.row.rebuild(world(), *templates, o, shots % 100000, kBulletDigits);
            ++shots;
        }
    }

    /// The bullet idle longest; when none is idle, the oldest in flight is shot again.
    PooledBullet& take() {
        std::deque<PooledBullet*>& from = idle.empty() ? flying : idle;
        PooledBullet* b = from.front();
        from.pop_front();
        flying.push_back(b);
        return *b;
    }

    void giveBack(PooledBullet& b) {
        if (!b.object().activeSelf()) return;
        b.object().setActive(false);
        std::erase(flying, &b);
        idle.push_back(&b);
    }
};

void CountingTrigger::onTriggerEnter(Collider& other) {
    auto* bullet = other.getComponent<PooledBullet>();
    if (!bullet || !bullet->object().activeSelf()) return;
    barrage->giveBack(*bullet);
    ++barrage->hits;
    ++hits;
    row.rebuild(world(), *barrage->templates, object(), hits % 1000, kTriggerDigits);
}

void buildBarrage(World& world, const DigitTemplates& templates, Barrage*& out) {
    Object& player = world.createObject("Player");
    player.addComponent<BoxCollider>();
    auto& runner = player.addComponent<Rigidbody>();
    runner.isKinematic = true;
    runner.useGravity = false;
    auto& barrage = world.createObject("Barrage").addComponent<Barrage>();
    barrage.templates = &templates;
    barrage.player = &runner;
    for (int i = 0; i < kPoolSize; ++i) {
        Object& o = world.createObject(fmt::format("Bullet{}", i));
        o.setActive(false);
        o.addComponent<BoxCollider>();
        auto& body = o.addComponent<Rigidbody>();
        body.useGravity = false;
        body.linearDamping = 0;
        body.angularDamping = 0;
        body.neverSleep = true;
        auto& bullet = o.addComponent<PooledBullet>();
        bullet.body = &body;
        barrage.idle.push_back(&bullet);
    }
    for (int i = 0; i < kTriggerCount; ++i) {
        Object& o = world.createObject(fmt::format("Trigger{}", i));
        o.transform().setPosition(
            {kTriggerX[size_t(i) % kTriggerX.size()], 0, kFirstTriggerZ + kTriggerGap * float(i)});
        auto& box = o.addComponent<BoxCollider>();
        box.size = {2, 2, 1};
        box.isTrigger = true;
        auto& trigger = o.addComponent<CountingTrigger>();
        trigger.barrage = &barrage;
        trigger.row.rebuild(world, templates, o, 0, kTriggerDigits);
    }
    out = &barrage;
}

/// One barrage: 60 s of game time at 60 frames per second after its start-up.
struct BarrageRun {
    bench::FloorFigure figure;
    double bulletShare = 0;  ///< of the main thread's time, in Bullet's step
};

BarrageRun runBarrage(const r::GlyphLibrary& glyphs, int frames) {
    World world;
    DigitTemplates templates;
    Barrage* barrage = nullptr;
    world.registerScene("barrage", [&](World& w) {
        templates = makeTemplates(w, glyphs);
        buildBarrage(w, templates, barrage);
    });
    world.loadSceneNow("barrage");
    // Start-up: first moments, first volley and first physics step. A 1/60 s frame owes no step
    // yet, so one frame alone would leave the first step (and Bullet's first pair search) inside
    // the measured run.
    Physics& physics = Physics::of(world);
    while (physics.stats().steps == 0) world.frame(1 / 60.0f);
    double bulletBefore = physics.stats().bulletSeconds;
    int shotsBefore = barrage->shots, hitsBefore = barrage->hits;
    double start = bench::threadSeconds();
    for (int i = 0; i < frames; ++i) world.frame(1 / 60.0f);
    double total = bench::threadSeconds() - start;
    double bullet = physics.stats().bulletSeconds - bulletBefore;
    return {{total / frames * 1e6, barrage->shots - shotsBefore, barrage->hits - hitsBefore},
            total > 0 ? bullet / total : 0.0};
}

}  // namespace

/// Runs the barrage and its floor in turns, three times each, and prints the medians: the
/// barrage's line, how its frame compares with Bullet's step alone, the floor and the ratio.
void benchBarrage(bench::Results& results) {
    auto glyphs = r::GlyphLibrary::load();
    if (!glyphs) {
        fmt::print("barrage: skipped (no digit font)\n");
        return;
    }
    const int frames = 60 * 60, rounds = 3;
    std::vector<double> engine, floor, share;
    BarrageRun last;
    bench::FloorFigure lastFloor;
    for (int i = 0; i < rounds; ++i) {
        last = runBarrage(*glyphs, frames);
        lastFloor = bench::barrageFloor(frames);
        engine.push_back(last.figure.micros);
        share.push_back(last.bulletShare);
        floor.push_back(lastFloor.micros);
    }
    double micros = bench::median(engine), floorMicros = bench::median(floor), bullet = bench::median(share);
    fmt::print("barrage: {:.1f} us/frame ({} shots, {} hits; Bullet step {:.0f}%; median of {})\n", micros,
               last.figure.shots, last.figure.hits, bullet * 100, rounds);
    results.barrageMicros = micros;
    if (bullet > 0) bench::printRatio("barrage/Bullet step", 1 / bullet, 1.5);
    fmt::print("barrage floor: {:.1f} us/frame ({} shots, {} hits; Bullet alone; median of {})\n",
               floorMicros, lastFloor.shots, lastFloor.hits, rounds);
    if (floorMicros > 0) bench::printRatio("barrage/floor", micros / floorMicros, 1.5);
}
