#pragma once
// Checks of meshes made by code, for the tests of the shapes the engine and content make.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <tuple>

#include "engine/render/mesh_data.h"

namespace engine::render::testing {

using WeldKey = std::tuple<long, long, long>;

inline WeldKey weld(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Closed and consistently wound: after welding equal positions, every directed edge of a real
// (non-degenerate) triangle has exactly one partner running the other way. Wound outward means
// counter-clockwise seen from outside, which in our left-handed space gives a negative sum of
// dot(a, cross(b, c)): the volume is minus that sum over six.
inline ::testing::AssertionResult closedAndOutward(const MeshData& m) {
    std::map<WeldKey, int> ids;
    auto id = [&](uint32_t i) {
        return ids.try_emplace(weld(m.positions[i]), int(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    double volume = 0.0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        int v[3] = {id(m.indices[t]), id(m.indices[t + 1]), id(m.indices[t + 2])};
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;
        for (int k = 0; k < 3; ++k) ++edges[{v[k], v[(k + 1) % 3]}];
        glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                  c = m.positions[m.indices[t + 2]];
        volume -= glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    for (auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        if (n != 1 || back == edges.end() || back->second != 1)
            return ::testing::AssertionFailure() << "open or doubled edge " << e.first << "-" << e.second;
    }
    if (volume <= 0.0) return ::testing::AssertionFailure() << "wound inward, volume " << volume;
    return ::testing::AssertionSuccess() << "volume " << volume;
}

}  // namespace engine::render::testing
