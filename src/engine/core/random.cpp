/*
 * Maps raw 64-bit draws from one generator to ranges, so the order of calls decides the results.
 */
#include "engine/core/random.h"

namespace engine {

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Our own mapping, not std::uniform_int_distribution: runs must repeat across standard libraries.
    uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    return int(int64_t(min) + int64_t(engine_() % span));
}

float Random::range(float min, float maxInclusive) { return min + (maxInclusive - min) * value(); }

// Keeps the top 53 bits and divides by 2^53 - 1, so 1 itself can come out.
float Random::value() { return float(double(engine_() >> 11) * (1.0 / 9007199254740991.0)); }

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        // Points in the cube's corners are redrawn, so the number of draws varies.
        glm::vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace engine
