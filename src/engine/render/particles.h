// CPU particle emitters. An emitter owns its live particles and simulates them on the caller's
// clock (seconds of game time); drawing hands them to the renderer as instanced small meshes, so
// a thousand particles cost one or two draw calls. World space throughout: the emitter's matrix
// places new particles, which then fly free of it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <vector>

#include "engine/render/renderer.h"

namespace engine::render {

enum class ParticleShape : uint8_t { Quad, Cube, Coin, Note, Puff };
constexpr int kParticleShapeCount = 5;

struct ParticleSettings {
    float rate = 0.0f;      // particles per second while playing
    float duration = 1.0f;  // seconds of one cycle; emission stops after it unless `loop`
    bool loop = false;
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 10;
    };
    std::vector<Burst> bursts;
    glm::vec2 lifetime{0.6f, 1.0f};                  // seconds, min..max
    glm::vec2 speed{2.0f, 5.0f};                     // world units per second, min..max
    glm::vec3 direction{0.0f, 1.0f, 0.0f};           // emitter space
    float spreadDegrees = 60.0f;                     // cone half-angle around `direction`
    float emitRadius = 0.2f;                         // world units: particles start inside this ball
    glm::vec3 gravity{0.0f, -9.8f, 0.0f};            // world units per second squared
    float drag = 0.0f;                               // fraction of speed lost per second
    glm::vec2 size{0.15f, 0.25f};                    // world units, min..max
    float endSize = 0.0f;                            // size at death as a fraction of the start
    glm::vec2 spinDegrees{-360.0f, 360.0f};          // degrees per second, min..max
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};  // each particle takes one at random
    ParticleShape shape = ParticleShape::Quad;
    bool lit = false;
    float alpha = 1.0f;  // < 1 draws see-through (smoke)
    int maxParticles = 512;
};

struct Particle {
    glm::vec3 position;  // world
    glm::vec3 velocity;  // world units per second
    glm::quat rotation;
    glm::vec3 spinAxis;
    float spin;           // degrees per second
    float size;           // world units at birth
    float age, lifetime;  // seconds
    glm::vec4 color;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings = {}, uint32_t seed = 1);

    void play();
    /// Stops emitting; live particles go on until they die. With `clear`, they go at once.
    void stop(bool clear = false);
    void clear();
    void restart() {
        clear();
        play();
    }
    /// Emits `count` at once, whether playing or not.
    void emit(int count, const glm::mat4& emitterWorld);
    /// Advances by `dt` seconds; new particles start from `emitterWorld`.
    void update(float dt, const glm::mat4& emitterWorld);

    bool emitting() const { return playing_; }
    /// Playing, or particles still alive.
    bool alive() const { return playing_ || !particles_.empty(); }
    size_t liveCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    ParticleSettings& settings() { return settings_; }

    float scale = 1.0f;  // multiplies sizes, speeds and the emit radius

private:
    void spawn(const glm::mat4& emitterWorld);
    float random(glm::vec2 range);

    ParticleSettings settings_;
    std::mt19937 rng_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;   // seconds into the cycle
    float carry_ = 0.0f;  // fraction of a particle owed by `rate`
    size_t nextBurst_ = 0;
};

/// Draws emitters: owns one small mesh per shape, uploaded on first use.
class ParticleDrawer {
public:
    explicit ParticleDrawer(Renderer& renderer) : renderer_(renderer) {}
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    void draw(const ParticleEmitter& emitter);

private:
    MeshId mesh(ParticleShape shape);
    Renderer& renderer_;
    MeshId meshes_[kParticleShapeCount] = {};
    std::vector<glm::mat4> worlds_;
    std::vector<glm::vec4> tints_;
};

namespace particle_presets {
ParticleSettings sparkles();                        // small bright stars drifting up, looping
ParticleSettings smoke();                           // soft grey puffs that grow and rise, looping
ParticleSettings coins();                           // a burst of spinning gold coins
ParticleSettings dollars();                         // a burst of green notes fluttering down
ParticleSettings confetti();                        // a burst of many-coloured flakes
ParticleSettings brickDust();                       // a burst of chunks of the given colour, falling
ParticleSettings hitBurst(const glm::vec4& color);  // a quick ring of bits
}  // namespace particle_presets

}  // namespace engine::render
