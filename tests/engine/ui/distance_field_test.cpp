// The glyph atlas's distance fields: the values a pixel gets, and the same bytes as measuring every
// pixel against every segment, for outlines that fill the cell, cross its edges or reach past it.

#include "engine/ui/distance_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace engine::ui {
namespace {

using Contour = std::vector<glm::vec2>;

std::vector<EdgeSegment> segmentsOf(const std::vector<Contour>& contours) {
    std::vector<EdgeSegment> out;
    for (const Contour& c : contours)
        for (size_t i = 0; i < c.size(); ++i)
            out.push_back(EdgeSegment::between(c[i], c[(i + 1) % c.size()]));
    return out;
}

// Every pixel against every segment, and the crossings of its row counted from the left.
std::vector<uint8_t> measuredOneByOne(const std::vector<EdgeSegment>& segments, glm::vec2 lo, int w, int h,
                                      float spread) {
    std::vector<uint8_t> out(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row) {
        float y = lo.y + float(h - row) - 0.5f;
        for (int col = 0; col < w; ++col) {
            glm::vec2 p{lo.x + float(col) + 0.5f, y};
            int winding = 0;
            float d = spread + 1;
            for (const EdgeSegment& s : segments) {
                if ((s.a.y <= y) != (s.b.y <= y)) {
                    float x = s.a.x + (y - s.a.y) / (s.b.y - s.a.y) * (s.b.x - s.a.x);
                    if (x < p.x) winding += s.b.y > s.a.y ? 1 : -1;
                }
                glm::vec2 ab = s.b - s.a, ap = p - s.a;
                float t = std::clamp(glm::dot(ap, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
                d = std::min(d, glm::length(ap - ab * t));
            }
            float v = std::clamp(0.5f + (winding != 0 ? d : -d) / (2 * spread), 0.0f, 1.0f);
            out[size_t(row) * size_t(w) + size_t(col)] = uint8_t(std::lround(v * 255));
        }
    }
    return out;
}

std::vector<uint8_t> filled(const std::vector<EdgeSegment>& segments, glm::vec2 lo, int w, int h,
                            float spread) {
    std::vector<uint8_t> out(size_t(w) * size_t(h), 7);
    fillDistances(segments, lo, w, h, out.data(), w, spread);
    return out;
}

Contour box(glm::vec2 lo, glm::vec2 hi) { return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}; }

TEST(DistanceField, ValuesRiseInsideAndClampBeyondTheSpread) {
    // A 40-pixel square from (0,0), in a cell from (-20,-20) of 80 by 80 pixels; spread 10.
    auto segments = segmentsOf({box({0, 0}, {40, 40})});
    const glm::vec2 lo{-20, -20};
    std::vector<uint8_t> field = filled(segments, lo, 80, 80, 10);
    auto at = [&](float x, float y) {  // the pixel whose centre is (x, y)
        int col = int(x - lo.x - 0.5f), row = int(lo.y + 80 - 0.5f - y);
        return int(field[size_t(row) * 80 + size_t(col)]);
    };
    auto expected = [](float inside) { return int(std::lround((0.5f + inside / 20) * 255)); };
    EXPECT_EQ(at(20.5f, 20.5f), 255);                                // the middle, far inside
    EXPECT_EQ(at(-15.5f, 20.5f), 0);                                 // far outside
    EXPECT_EQ(at(5.5f, 20.5f), expected(5.5f));                      // inside the left edge
    EXPECT_EQ(at(-2.5f, 20.5f), expected(-2.5f));                    // outside it
    EXPECT_EQ(at(-3.5f, -4.5f), expected(-std::hypot(3.5f, 4.5f)));  // by a corner
}

TEST(DistanceField, SameBytesAsMeasuringEveryPixelAgainstEverySegment) {
    struct Case {
        std::string name;
        std::vector<Contour> contours;
        glm::vec2 lo;
        int w, h;
    };
    std::vector<Case> cases = {
        {"square inside the cell", {box({0, 0}, {30, 20})}, {-11, -11}, 52, 42},
        {"a sliver", {{{0, 0}, {60, 1.5f}, {0, 3}}}, {-11, -11}, 82, 25},
        {"a bar reaching far past the cell", {box({-200, 3}, {300, 9})}, {-5, -10}, 40, 30},
        {"the cell inside the outline", {box({-50, -50}, {50, 50})}, {-6, -6}, 12, 12},
        {"a ring", {box({0, 0}, {40, 40}), {{10, 10}, {10, 30}, {30, 30}, {30, 10}}}, {-11, -11}, 62, 62},
        {"a one-pixel cell on an edge", {box({0, 0}, {10, 10})}, {-0.5f, 4}, 1, 1},
    };
    // Star outlines of many short chords, as curved glyphs have, with cells placed anywhere on them.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 24; ++i) {
        Contour star;
        int points = 5 + int(unit(random) * 120);
        glm::vec2 centre{unit(random) * 30, unit(random) * 30};
        for (int k = 0; k < points; ++k) {
            float angle = 6.2831853f * float(k) / float(points);
            float radius = 4 + unit(random) * 25;
            star.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
        glm::vec2 lo{unit(random) * 40 - 25, unit(random) * 40 - 25};
        cases.push_back({"star " + std::to_string(i),
                         {star},
                         lo,
                         10 + int(unit(random) * 70),
                         10 + int(unit(random) * 70)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto segments = segmentsOf(c.contours);
        EXPECT_EQ(filled(segments, c.lo, c.w, c.h, 10), measuredOneByOne(segments, c.lo, c.w, c.h, 10));
    }
}

}  // namespace
}  // namespace engine::ui
