#pragma once
// The one seeded random source of the game. Same seed, same run.

#include <cstdint>
#include <glm/vec3.hpp>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }

    /// An int in [min, maxExclusive); min itself when the range is empty.
    int range(int min, int maxExclusive);
    /// A float in [min, maxInclusive].
    float range(float min, float maxInclusive);
    /// A float in [0, 1].
    float value();
    /// A point inside the unit sphere.
    glm::vec3 insideUnitSphere();

    std::mt19937_64& generator() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
