#include "content/art/digit_picture.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

namespace content {

namespace r = engine::render;

namespace {

constexpr int kSupersample = 2;  ///< drawn at twice the size, then averaged down: smooth edges

struct Vertex {
    glm::vec3 screen;  ///< x, y in supersampled pixels, z depth (larger is farther)
    glm::vec3 normal;  ///< turned with the row
    glm::vec2 uv;      ///< gradient height, flank shade
};

/// The row's triangles, turned and centred, in digit units.
std::vector<Vertex> rowVertices(const std::vector<r::GlyphMesh>& row, const DigitPictureLook& look,
                                glm::vec3& lo, glm::vec3& hi) {
    float pen = 0;
    std::vector<Vertex> out;
    for (const r::GlyphMesh& g : row) {
        for (uint32_t index : g.mesh.indices) {
            Vertex v;
            v.screen = g.mesh.positions[index] + glm::vec3(pen, 0, 0);
            v.normal = index < g.mesh.normals.size() ? g.mesh.normals[index] : glm::vec3(0, 0, -1);
            v.uv = index < g.mesh.uvs.size() ? g.mesh.uvs[index] : glm::vec2(0.5f, 1);
            out.push_back(v);
        }
        pen += g.advance;
    }
    glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(look.tiltDegrees), glm::vec3(1, 0, 0)) *
                     glm::rotate(glm::mat4(1), glm::radians(look.turnDegrees), glm::vec3(0, 1, 0));
    glm::vec3 centre(pen * 0.5f, 0.69f, 0.19f);
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = -lo;
    for (Vertex& v : out) {
        v.screen = glm::vec3(turn * glm::vec4(v.screen - centre, 1));
        v.normal = glm::normalize(glm::vec3(turn * glm::vec4(v.normal, 0)));
        lo = glm::min(lo, v.screen);
        hi = glm::max(hi, v.screen);
    }
    return out;
}

/// The lit colour of a point: the skin's gradient, its flank shade, a light from the upper left.
glm::vec3 shade(const r::GlyphSkin& skin, const glm::vec3& normal, glm::vec2 uv) {
    glm::vec3 base = glm::mix(skin.bottom, skin.top, std::clamp(uv.x, 0.0f, 1.0f));
    const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.7f, -0.55f));
    float diffuse = std::max(0.0f, glm::dot(normal, light));
    float flank = std::clamp(uv.y, 0.0f, 1.0f);
    glm::vec3 c = base * (0.55f + 0.45f * flank) * (0.78f + 0.32f * diffuse);
    float shine =
        std::pow(std::max(0.0f, glm::dot(glm::reflect(-light, normal), glm::vec3(0, 0, -1))), 24.0f);
    return glm::min(c + glm::vec3(0.35f * shine * flank), glm::vec3(1));
}

constexpr int kBandRows = 32;  ///< output rows painted at a time: a band's canvas stays small

/// A band of the supersampled picture: rows `top` .. `top + h - 1` of a picture `pictureH` tall.
struct Canvas {
    int w, h, top, pictureH;
    std::vector<float> depth;
    std::vector<glm::vec3> color;
    std::vector<uint8_t> covered;
};

void fillTriangle(Canvas& c, const Vertex& a, const Vertex& b, const Vertex& d, const r::GlyphSkin& skin) {
    glm::vec2 p0(a.screen), p1(b.screen), p2(d.screen);
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (std::abs(area) < 1e-6f) return;
    int x0 = std::max(0, int(std::floor(std::min({p0.x, p1.x, p2.x}))));
    int x1 = std::min(c.w - 1, int(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    int y0 = std::max(c.top, int(std::floor(std::min({p0.y, p1.y, p2.y}))));
    int y1 = std::min(c.top + c.h - 1, int(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            float w0 = ((p1.x - p.x) * (p2.y - p.y) - (p2.x - p.x) * (p1.y - p.y)) / area;
            float w1 = ((p2.x - p.x) * (p0.y - p.y) - (p0.x - p.x) * (p2.y - p.y)) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float z = w0 * a.screen.z + w1 * b.screen.z + w2 * d.screen.z;
            std::size_t at = std::size_t((y - c.top) * c.w + x);
            if (c.covered[at] && z >= c.depth[at]) continue;
            glm::vec3 n = glm::normalize(w0 * a.normal + w1 * b.normal + w2 * d.normal);
            c.depth[at] = z;
            c.covered[at] = 1;
            c.color[at] = shade(skin, n, w0 * a.uv + w1 * b.uv + w2 * d.uv);
        }
}

/// Marks in `ring` the pixels of rows `from` .. `to - 1` (picture rows, inside the band) within
/// `radius` of the digits, outside them, in the outline colour; indexed as the band is. The band must
/// reach `radius + 1` rows beyond them where the picture does, so that every edge pixel whose
/// ring reaches them is seen as an edge.
void outlineRing(const Canvas& c, int radius, int from, int to, std::vector<uint8_t>& ring) {
    ring.assign(c.covered.size(), 0);
    std::vector<glm::ivec2> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius) disc.push_back({dx, dy});
    auto covered = [&c](int x, int y) { return c.covered[std::size_t((y - c.top) * c.w + x)] != 0; };
    const int first = std::max(c.top, from - radius), last = std::min(c.top + c.h, to + radius);
    for (int y = first; y < last; ++y)
        for (int x = 0; x < c.w; ++x) {
            if (!covered(x, y)) continue;
            // Only the digits' edge spreads the ring: an inner pixel's disc lies under its neighbours'.
            bool edge = x == 0 || y == 0 || x == c.w - 1 || y == c.pictureH - 1 || !covered(x - 1, y) ||
                        !covered(x + 1, y) || !covered(x, y - 1) || !covered(x, y + 1);
            if (!edge) continue;
            for (glm::ivec2 d : disc) {
                int px = x + d.x, py = y + d.y;
                if (px >= 0 && py >= from && px < c.w && py < to)
                    ring[std::size_t((py - c.top) * c.w + px)] = 1;
            }
        }
}

}  // namespace

std::vector<r::GlyphMesh> digitRow(const r::GlyphLibrary& glyphs, const std::u32string& text) {
    std::vector<r::GlyphMesh> row;
    for (char32_t ch : text) row.push_back(glyphs.get(r::NumeralStyle::Latin, ch, r::GlyphLod::Player));
    return row;
}

r::Image digitPicture(const std::vector<r::GlyphMesh>& row, const r::GlyphSkin& skin, int width, int height,
                      const DigitPictureLook& look) {
    r::Image out{width, height, std::vector<uint8_t>(std::size_t(width * height * 4), 0)};
    glm::vec3 lo, hi;
    std::vector<Vertex> tris = rowVertices(row, look, lo, hi);
    if (tris.empty()) return out;
    const int canvasW = width * kSupersample, canvasH = height * kSupersample;
    // Fit the row into the picture, less the margin and the outline, y down.
    float ring = look.outline * float(canvasH);
    glm::vec2 room = glm::vec2(canvasW, canvasH) * (1 - 2 * look.margin) - glm::vec2(2 * ring);
    glm::vec2 extent(hi.x - lo.x, hi.y - lo.y);
    float scale = std::min(room.x / extent.x, room.y / extent.y);
    glm::vec2 middle = (glm::vec2(lo) + glm::vec2(hi)) * 0.5f;
    for (Vertex& v : tris)
        v.screen = {float(canvasW) * 0.5f + (v.screen.x - middle.x) * scale,
                    float(canvasH) * 0.5f - (v.screen.y - middle.y) * scale, v.screen.z};
    const int radius = int(ring);
    const glm::vec3 edge = skin.outline();
    // A band at a time, each with the rows around it that its outline reaches: every pixel comes
    // out as it would from the whole picture at once, in a small part of the memory.
    Canvas c{canvasW, 0, 0, canvasH, {}, {}, {}};  // its buffers serve every band in turn
    std::vector<uint8_t> outline;
    for (int bandY = 0; bandY < height; bandY += kBandRows) {
        const int rows = std::min(kBandRows, height - bandY);
        const int from = bandY * kSupersample, to = (bandY + rows) * kSupersample;
        const int top = std::max(0, from - radius - 1), bottom = std::min(canvasH, to + radius + 1);
        c.h = bottom - top;
        c.top = top;
        c.depth.assign(std::size_t(c.w * c.h), 0);
        c.color.assign(std::size_t(c.w * c.h), glm::vec3(0));
        c.covered.assign(std::size_t(c.w * c.h), 0);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
            fillTriangle(c, tris[i], tris[i + 1], tris[i + 2], skin);
        outlineRing(c, radius, from, to, outline);
        // Average each block of supersampled pixels into one, alpha from its coverage.
        for (int y = bandY; y < bandY + rows; ++y)
            for (int x = 0; x < width; ++x) {
                glm::vec3 sum(0);
                int hits = 0;
                for (int sy = 0; sy < kSupersample; ++sy)
                    for (int sx = 0; sx < kSupersample; ++sx) {
                        std::size_t at =
                            std::size_t((y * kSupersample + sy - top) * c.w + x * kSupersample + sx);
                        if (c.covered[at])
                            sum += c.color[at], ++hits;
                        else if (outline[at])
                            sum += edge, ++hits;
                    }
                if (hits == 0) continue;
                glm::vec3 col = sum / float(hits);
                float alpha = float(hits) / float(kSupersample * kSupersample);
                uint8_t* p = &out.rgba[std::size_t(y * width + x) * 4];
                for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(col[k], 0.0f, 1.0f) * 255.0f + 0.5f);
                p[3] = uint8_t(alpha * 255.0f + 0.5f);
            }
    }
    return out;
}

}  // namespace content
