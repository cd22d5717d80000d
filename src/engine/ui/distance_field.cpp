#include "engine/ui/distance_field.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Distance from p to segment ab.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a, ap = p - a;
    float t = std::clamp(glm::dot(ap, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    glm::vec2 d = ap - ab * t;
    return std::sqrt(glm::dot(d, d));
}

}  // namespace

// Distances beyond the spread are clamped anyway, so a pixel looks only at the segments whose box
// lies nearer than its best distance so far. A row takes its segments in turn, each to just the
// columns its box can reach: every pixel meets the same segments in the same order as when it
// went over all of them itself, at a fraction of the box tests. The inside test counts crossings
// along each row.
void fillDistances(const std::vector<EdgeSegment>& segments, glm::vec2 lo, int w, int h, uint8_t* out, int stride,
                   float spread) {
    const float reach = spread + 1;
    std::vector<std::pair<float, int>> crossings;
    std::vector<float> best(static_cast<size_t>(w));  // of this row's pixels
    for (int row = 0; row < h; ++row) {
        float y = lo.y + float(h - row) - 0.5f;
        crossings.clear();
        std::fill(best.begin(), best.end(), reach);
        for (const EdgeSegment& s : segments) {
            float gapY = std::max(std::max(s.lo.y - y, y - s.hi.y), 0.0f);
            if (gapY < reach) {
                // The columns whose centres lie within reach of the box, and one more either side:
                // the test below has the last word.
                int first = std::max(int(std::floor(s.lo.x - reach - lo.x - 0.5f)) - 1, 0);
                int last = std::min(int(std::ceil(s.hi.x + reach - lo.x - 0.5f)) + 1, w - 1);
                for (int col = first; col <= last; ++col) {
                    glm::vec2 p{lo.x + float(col) + 0.5f, y};
                    float& d = best[size_t(col)];
                    glm::vec2 gap = glm::max(glm::max(s.lo - p, p - s.hi), glm::vec2(0));
                    if (gap.x >= d || gap.y >= d) continue;
                    d = std::min(d, segmentDistance(p, s.a, s.b));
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
            float d = best[size_t(col)];
            float v = std::clamp(0.5f + (winding != 0 ? d : -d) / (2 * spread), 0.0f, 1.0f);
            out[size_t(row) * size_t(stride) + size_t(col)] = uint8_t(std::lround(v * 255));
        }
    }
}

}  // namespace engine::ui
