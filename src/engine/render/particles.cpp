/*
 * Simulates particles on the CPU, draws them as instanced meshes and defines ready-made effect
 * settings. update() first emits what is due, from timed bursts and from the steady rate, and then
 * moves, ages and removes particles, so new ones already take part in the step that made them.
 * Both ways of emitting end in spawn(), which draws all its random values from the emitter's own
 * generator. ParticleDrawer turns the live particles into one matrix and one tint each and submits
 * them in a single instanced draw. The presets only fill in settings and leave the rest at the
 * defaults.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/color.h"
#include "engine/render/primitives.h"

namespace engine::render {

ParticleEmitter::ParticleEmitter(ParticleSettings settings, uint32_t seed)
    : settings_(std::move(settings)), rng_(seed) {}

// Rewinds the cycle but keeps live particles and the random generator's state, so a second play()
// adds to what is still flying and looks different from the first.
void ParticleEmitter::play() {
    playing_ = true;
    time_ = 0.0f;
    carry_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleEmitter::stop(bool clearToo) {
    playing_ = false;
    if (clearToo) clear();
}

void ParticleEmitter::clear() { particles_.clear(); }

float ParticleEmitter::random(glm::vec2 range) {
    // The distribution requires its lower end first, so the two values are sorted and a setting
    // may give them in either order.
    return std::uniform_real_distribution<float>(std::min(range.x, range.y),
                                                 std::max(range.x, range.y) + 1e-6f)(rng_);
}

void ParticleEmitter::spawn(const glm::mat4& world) {
    // At the limit new particles are dropped, not queued: with 500 of 512 alive, a burst of 60
    // adds 12.
    if (int(particles_.size()) >= settings_.maxParticles) return;
    // A direction inside the cone: tilt `direction` by up to the spread, about a random axis.
    glm::vec3 dir = glm::normalize(glm::mat3(world) * settings_.direction);
    // The helper vector must not be parallel to dir, or the cross product below would be zero and
    // could not be normalized. Up serves until dir itself is nearly vertical.
    glm::vec3 side = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 axis =
        glm::angleAxis(random({0.0f, glm::two_pi<float>()}), dir) * glm::normalize(glm::cross(dir, side));
    // The tilt is uniform in angle, not over the cone's area, so particles crowd toward the middle
    // of the cone.
    float tilt = glm::radians(random({0.0f, settings_.spreadDegrees}));
    dir = glm::angleAxis(tilt, axis) * dir;
    glm::vec3 offset(random({-1, 1}), random({-1, 1}), random({-1, 1}));
    // Corners of the random cube are pulled back onto the unit ball. Nearly half of the cube lies
    // outside the ball, so many particles start on its surface.
    if (glm::length(offset) > 1.0f) offset = glm::normalize(offset);
    Particle p;
    p.position = glm::vec3(world[3]) + offset * settings_.emitRadius * scale;
    p.velocity = dir * random(settings_.speed) * scale;
    p.rotation =
        glm::angleAxis(random({0.0f, glm::two_pi<float>()}), glm::normalize(offset + glm::vec3(0.01f, 1, 0)));
    p.spinAxis =
        glm::normalize(glm::vec3(random({-1, 1}), random({-1, 1}), random({-1, 1})) + glm::vec3(0, 0, 0.01f));
    p.spin = random(settings_.spinDegrees);
    p.size = random(settings_.size) * scale;
    p.age = 0.0f;
    // The floor keeps age / lifetime in ParticleDrawer::draw from dividing by zero.
    p.lifetime = std::max(random(settings_.lifetime), 0.01f);
    const auto& colors = settings_.colors;
    p.color = colors.empty() ? glm::vec4(1.0f) : colors[rng_() % colors.size()];
    particles_.push_back(p);
}

void ParticleEmitter::emit(int count, const glm::mat4& emitterWorld) {
    for (int i = 0; i < count; ++i) spawn(emitterWorld);
}

void ParticleEmitter::update(float dt, const glm::mat4& emitterWorld) {
    if (playing_) {
        float end = time_ + dt;
        const auto& bursts = settings_.bursts;
        // Bursts must be sorted by time, since the loop stops at the first one that is not due
        // yet. A burst at time 0 goes off in the first update after play().
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end)
            emit(bursts[nextBurst_++].count, emitterWorld);
        // Carries the fraction over, so low rates work at any frame rate: at 14 per second and dt
        // 0.05, the first step owes 0.7 and emits none, the second reaches 1.4, emits one and
        // keeps 0.4.
        carry_ += settings_.rate * dt;
        int n = int(carry_);
        carry_ -= float(n);
        emit(n, emitterWorld);
        time_ = end;
        if (time_ >= settings_.duration) {
            if (settings_.loop) {
                // Keeps the overshoot, so that loops do not drift: with duration 1, a cycle ending
                // at 1.03 goes on from 0.03. The floor guards fmod against a zero duration.
                time_ = std::fmod(time_, std::max(settings_.duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    // Clamped at zero so that strong drag over a long step stops a particle instead of reversing
    // it. Drag 4 with dt 0.05 keeps 0.8 of the velocity.
    float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep + settings_.gravity * scale * dt;
        p.position += p.velocity * dt;
        p.rotation = glm::angleAxis(glm::radians(p.spin * dt), p.spinAxis) * p.rotation;
    }
    // Removing at age >= lifetime means the life fraction used in drawing stays below 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// ---------------------------------------------------------------------------------------------

ParticleDrawer::~ParticleDrawer() {
    // The renderer is held by reference and needed here, so it must outlive the drawer.
    for (MeshId m : meshes_) renderer_.release(m);
}

MeshId ParticleDrawer::mesh(ParticleShape shape) {
    // A reference into meshes_, so assigning `id` after the upload is what caches the mesh. Zero
    // marks a shape not uploaded yet.
    MeshId& id = meshes_[int(shape)];
    if (id) return id;
    MeshData m;
    switch (shape) {
        case ParticleShape::Quad: {
            // A four-pointed star in xy facing -z (toward a camera looking along +z).
            m.positions = {{0, 0, 0},           {0, 1, 0},          {0.25f, 0.25f, 0},
                           {1, 0, 0},           {0.25f, -0.25f, 0}, {0, -1, 0},
                           {-0.25f, -0.25f, 0}, {-1, 0, 0},         {-0.25f, 0.25f, 0}};
            m.normals.assign(m.positions.size(), {0, 0, -1});
            // A fan around vertex 0. The outline runs clockwise for the viewer, so the next point
            // is named before the current one to get counter-clockwise triangles; i % 8 + 1 leads
            // from 8 back to 1.
            for (uint32_t i = 1; i <= 8; ++i) m.indices.insert(m.indices.end(), {0, i % 8 + 1, i});
            m.computeBounds();
            break;
        }
        case ParticleShape::Cube:
            m = primitives::cube();
            break;
        case ParticleShape::Coin:
            // The diameter is 1, so a particle's size is the coin's width in world units.
            m = primitives::cylinder(0.5f, 0.15f, 10);
            break;
        case ParticleShape::Note:
            m = primitives::cube({1.0f, 0.04f, 0.5f});
            break;
        case ParticleShape::Puff:
            m = primitives::sphere(0.5f, 7, 4);
            break;
    }
    id = renderer_.upload(m);
    return id;
}

void ParticleDrawer::draw(const ParticleEmitter& emitter) {
    const auto& ps = emitter.particles();
    if (ps.empty()) return;
    // settings() has no const overload, hence the cast; the settings are only read here.
    const ParticleSettings& s = const_cast<ParticleEmitter&>(emitter).settings();
    bool billboard = s.shape == ParticleShape::Quad;
    glm::mat4 facing = glm::mat4_cast(renderer_.camera().rotation);
    // Kept as members so that their memory is reused from draw to draw. Entry i of both lists
    // belongs to the same particle.
    worlds_.clear();
    tints_.clear();
    for (const Particle& p : ps) {
        float t = p.age / p.lifetime;
        // For smoke of size 0.4 and endSize 2.2, half way through life the factor is 1.6 and the
        // size 0.64.
        float size = p.size * glm::mix(1.0f, s.endSize, t);
        glm::mat4 w = glm::translate(glm::mat4(1.0f), p.position);
        if (billboard) {
            // The camera's rotation turns the star to the viewer, and the spin is then a roll
            // within its own plane, worked out from age. The rotation that update() keeps is used
            // by the solid shapes only.
            w = w * facing * glm::rotate(glm::mat4(1.0f), glm::radians(p.spin * p.age), glm::vec3(0, 0, 1));
        } else {
            w = w * glm::mat4_cast(p.rotation);
        }
        worlds_.push_back(glm::scale(w, glm::vec3(size)));
        tints_.push_back(p.color);
    }
    Material m;
    m.lit = s.lit;
    m.color.a = s.alpha;
    m.emission = billboard ? glm::vec3(0.15f) : glm::vec3(0.0f);
    DrawOptions o;
    o.cullDistance = 120.0f;
    renderer_.drawInstanced(mesh(s.shape), worlds_, tints_, m, o);
}

// ---------------------------------------------------------------------------------------------

namespace particle_presets {

ParticleSettings sparkles() {
    ParticleSettings s;
    // At an average life of 0.7 seconds this keeps about 10 sparkles alive per emitter.
    s.rate = 14.0f;
    s.loop = true;
    s.lifetime = {0.5f, 0.9f};
    s.speed = {0.5f, 1.5f};
    s.spreadDegrees = 50.0f;
    s.emitRadius = 0.8f;
    s.gravity = {0.0f, 0.5f, 0.0f};
    s.size = {0.12f, 0.22f};
    s.endSize = 0.0f;
    s.colors = {hexColor("FFE14A"), hexColor("FFFFFF"), hexColor("FFC83D")};
    return s;
}

ParticleSettings smoke() {
    ParticleSettings s;
    s.rate = 10.0f;
    s.loop = true;
    s.lifetime = {0.8f, 1.4f};
    s.speed = {0.6f, 1.2f};
    s.spreadDegrees = 25.0f;
    s.gravity = {0.0f, 0.8f, 0.0f};
    // Drag against the upward pull settles the rise at about 0.8 / 0.8 = 1 world unit per second.
    s.drag = 0.8f;
    s.size = {0.4f, 0.6f};
    s.endSize = 2.2f;
    s.spinDegrees = {-40.0f, 40.0f};
    s.colors = {glm::vec4(0.85f, 0.87f, 0.92f, 1.0f)};
    s.shape = ParticleShape::Puff;
    s.lit = true;
    s.alpha = 0.6f;
    return s;
}

ParticleSettings coins() {
    ParticleSettings s;
    // With no rate and no loop, this one burst is all that a play() emits.
    s.bursts = {{0.0f, 14}};
    s.lifetime = {0.8f, 1.2f};
    s.speed = {5.0f, 9.0f};
    s.spreadDegrees = 35.0f;
    s.gravity = {0.0f, -22.0f, 0.0f};
    s.size = {0.35f, 0.45f};
    s.endSize = 0.8f;
    s.spinDegrees = {360.0f, 720.0f};
    s.colors = {hexColor("FFC928"), hexColor("FFB81F")};
    s.shape = ParticleShape::Coin;
    s.lit = true;
    return s;
}

ParticleSettings dollars() {
    // Takes burst, speed, spread, spin, end size and lighting from coins(), so changing those
    // there changes the notes too.
    ParticleSettings s = coins();
    s.gravity = {0.0f, -9.0f, 0.0f};
    // Limits the fall to about 9 / 1.5 = 6 world units per second.
    s.drag = 1.5f;
    s.lifetime = {1.0f, 1.6f};
    s.size = {0.5f, 0.7f};
    s.colors = {hexColor("22C03C"), hexColor("7DF04F")};
    s.shape = ParticleShape::Note;
    return s;
}

ParticleSettings confetti() {
    ParticleSettings s;
    s.bursts = {{0.0f, 60}};
    s.lifetime = {1.2f, 2.0f};
    s.speed = {6.0f, 12.0f};
    s.spreadDegrees = 40.0f;
    s.gravity = {0.0f, -12.0f, 0.0f};
    s.drag = 1.8f;
    s.size = {0.2f, 0.3f};
    s.endSize = 0.6f;
    s.colors = {hexColor("FF4F9A"), hexColor("4FCAFF"), hexColor("FFE14A"), hexColor("7DF04F"),
                hexColor("C58CFF")};
    s.shape = ParticleShape::Note;
    s.lit = true;
    return s;
}

ParticleSettings brickDust() {
    ParticleSettings s;
    s.bursts = {{0.0f, 18}};
    s.lifetime = {0.5f, 0.9f};
    s.speed = {3.0f, 7.0f};
    s.spreadDegrees = 70.0f;
    s.emitRadius = 0.6f;
    s.gravity = {0.0f, -25.0f, 0.0f};
    s.size = {0.15f, 0.35f};
    s.endSize = 0.3f;
    s.colors = {hexColor("FF8A2B"), hexColor("C25A08")};
    s.shape = ParticleShape::Cube;
    s.lit = true;
    return s;
}

ParticleSettings hitBurst(const glm::vec4& color) {
    ParticleSettings s;
    s.bursts = {{0.0f, 12}};
    s.lifetime = {0.25f, 0.4f};
    s.speed = {6.0f, 9.0f};
    // A half-angle of 90 degrees fills the whole half-space around `direction`.
    s.spreadDegrees = 90.0f;
    s.gravity = glm::vec3(0.0f);
    // Without gravity, drag alone shapes the motion: the bits shoot out and have lost well over
    // half their speed when they vanish.
    s.drag = 4.0f;
    s.size = {0.18f, 0.28f};
    s.endSize = 0.0f;
    s.colors = {color, glm::vec4(1.0f)};
    return s;
}

}  // namespace particle_presets

}  // namespace engine::render
