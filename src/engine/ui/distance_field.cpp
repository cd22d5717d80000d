#include "engine/ui/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

// Distances beyond the spread are clamped anyway, so a row takes each segment only to the columns
// whose centres lie within the spread of its box. Each pixel keeps its nearest squared distance:
// the root of the smallest square is the smallest root, taken once. The loop over a segment's
// columns runs as vector code (see CMakeLists.txt). The inside test counts crossings along each
// row.
void fillDistances(const std::vector<EdgeSegment>& segments, glm::vec2 lo, int w, int h, uint8_t* out,
                   int stride, float spread) {
    const float reach = spread + 1;
    std::vector<std::pair<float, int>> crossings;
    std::vector<float> nearest2(static_cast<size_t>(w));  // of this row's pixels
    for (int row = 0; row < h; ++row) {
        float y = lo.y + float(h - row) - 0.5f;
        crossings.clear();
        std::fill(nearest2.begin(), nearest2.end(), std::numeric_limits<float>::infinity());
        for (const EdgeSegment& s : segments) {
            float gapY = std::max(std::max(s.lo.y - y, y - s.hi.y), 0.0f);
            if (gapY < reach) {
                // One column more either side than the box can reach: those stay farther anyway.
                int first = std::max(int(std::floor(s.lo.x - reach - lo.x - 0.5f)) - 1, 0);
                int last = std::min(int(std::ceil(s.hi.x + reach - lo.x - 0.5f)) + 1, w - 1);
                const float left = lo.x, ax = s.a.x;
                const float abx = s.b.x - s.a.x, aby = s.b.y - s.a.y, apy = y - s.a.y;
                const float length2 = std::max(abx * abx + aby * aby, 1e-12f);
                float* best = nearest2.data();
                for (int col = first; col <= last; ++col) {
                    float apx = left + float(col) + 0.5f - ax;
                    float t = std::min(std::max((apx * abx + apy * aby) / length2, 0.0f), 1.0f);
                    float dx = apx - abx * t, dy = apy - aby * t;
                    best[col] = std::min(best[col], dx * dx + dy * dy);
                }
            }
            if ((s.a.y <= y) == (s.b.y <= y)) continue;
            float x = s.a.x + (y - s.a.y) / (s.b.y - s.a.y) * (s.b.x - s.a.x);
            crossings.push_back({x, s.b.y > s.a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        size_t next = 0;
        int winding = 0;
        for (int col = 0; col < w; ++col) {
            float x = lo.x + float(col) + 0.5f;
            while (next < crossings.size() && crossings[next].first < x) winding += crossings[next++].second;
            float d = std::min(reach, std::sqrt(nearest2[size_t(col)]));
            float v = std::clamp(0.5f + (winding != 0 ? d : -d) / (2 * spread), 0.0f, 1.0f);
            out[size_t(row) * size_t(stride) + size_t(col)] = uint8_t(std::lround(v * 255));
        }
    }
}

}  // namespace engine::ui
