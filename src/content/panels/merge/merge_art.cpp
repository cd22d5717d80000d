/*
 * Makes the look of the merge blocks: the lists of values, their short texts and colours, the
 * painted tile pictures and the bevelled box mesh. Pictures are drawn pixel by pixel from signed
 * distances, to a rounded box for the block and from the font atlas for the digits. layOutTiles
 * does all the work that needs the atlas itself and copies its pixels; paintTiles then works from
 * that copy alone, which lets it spread over worker threads. A value's position in its list, not
 * the value, picks its colour.
 */
#include "content/panels/merge/merge_art.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/palette.h"
#include "engine/core/workers.h"
#include "engine/ui/font_atlas.h"

namespace content::merge {

namespace r = engine::render;

namespace {

// `first` must be above 0, since 0 doubled stays 0 and the loop would not end. `last` is included
// when the doubling lands on it: 1000 to 512000 gives ten values.
std::vector<std::int32_t> doublings(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> out;
    // Counted in 64 bits because the step past `last` may not fit in 32: 1,073,741,824 doubled is
    // already too large.
    for (std::int64_t v = first; v <= last; v *= 2) out.push_back(std::int32_t(v));
    return out;
}

std::vector<std::int32_t> sortedUnion(std::initializer_list<std::vector<std::int32_t>> parts) {
    std::vector<std::int32_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    // std::unique drops only neighbouring equals, so the sort has to come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

/// `v` over `unit` with the fewest decimals (0 to 2) that do not read as a whole number.
std::string scaled(std::int32_t v, std::int32_t unit, char letter) {
    if (v % unit == 0) return fmt::format("{}{}", v / unit, letter);
    double q = double(v) / double(unit);
    std::string one = fmt::format("{:.1f}", q);
    // One decimal is enough unless it rounds to 0: 16384 gives "16.4K", but 1048576 would read
    // "1.0M" and so becomes "1.05M".
    if (one.back() != '0') return one + letter;
    return fmt::format("{:.2f}{}", q, letter);
}

/// Signed distance (pixels, negative inside) from `p` to a rounded box of centre `c`, half size `h`.
float roundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float radius) {
    // By symmetry one quarter is enough; q is measured from the centre of that quarter's corner
    // arc. For half size 10 and radius 2, the box's centre gives -8 - 2 = -10 and the middle of a
    // side 2 - 2 = 0.
    glm::vec2 q = glm::abs(p - c) - h + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Takes a distance that is positive inside, so callers negate roundedBox. The edge fades over one
// pixel: -0.5 gives 0, 0 gives 0.5 and 0.5 gives 1.
float coverage(float insideDistance) { return std::clamp(insideDistance + 0.5f, 0.0f, 1.0f); }

/// Source-over of `color` with `alpha` onto the pixel `px`.
void blend(uint8_t* px, glm::vec4 color, float alpha) {
    float a = alpha * color.a;
    if (a <= 0) return;
    if (a >= 1) {  // most pixels: fully covered
        for (int i = 0; i < 3; ++i) px[i] = uint8_t(color[i] * 255 + 0.5f);
        px[3] = 255;
        return;
    }
    // Colours are stored without alpha multiplied in, hence the division by `out`. White at 0.5
    // over an empty pixel stays 255 with alpha 128; undivided, soft edges would darken.
    float under = px[3] / 255.0f;
    float out = a + under * (1 - a);
    for (int i = 0; i < 3; ++i) {
        float c = color[i] * a + (px[i] / 255.0f) * under * (1 - a);
        px[i] = uint8_t(std::lround(std::clamp(out > 0 ? c / out : 0.0f, 0.0f, 1.0f) * 255));
    }
    px[3] = uint8_t(std::lround(out * 255));
}

using AtlasPixels = std::vector<std::uint8_t>;  ///< FontAtlas::kSize squared, row 0 first

/// The atlas's distance at uv (0..1), atlas pixels, positive inside; bilinear.
float atlasDistance(const AtlasPixels& px, glm::vec2 uv) {
    constexpr int n = engine::ui::FontAtlas::kSize;
    // Pixel centres lie at half steps, hence the 0.5. Clamping the corner to n - 2 keeps the
    // neighbour at +1 inside the atlas.
    glm::vec2 p = uv * float(n) - 0.5f;
    int x0 = std::clamp(int(std::floor(p.x)), 0, n - 2), y0 = std::clamp(int(std::floor(p.y)), 0, n - 2);
    float fx = std::clamp(p.x - float(x0), 0.0f, 1.0f), fy = std::clamp(p.y - float(y0), 0.0f, 1.0f);
    auto at = [&](int x, int y) { return px[size_t(y) * n + size_t(x)] / 255.0f; };
    float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    // A stored 0.5 is the glyph's edge; 0 and 1 stand for kSpread pixels outside and inside.
    return ((top * (1 - fy) + bottom * fy) - 0.5f) * 2.0f * engine::ui::FontAtlas::kSpread;
}

/// The text's distance at a point of the layout (em), sprite pixels at `emPixels`; very
/// negative outside every glyph.
float textDistance(const AtlasPixels& atlas, const engine::ui::TextLayout& layout, glm::vec2 em,
                   float emPixels) {
    float best = -1e9f;
    for (const auto& g : layout.glyphs) {
        if (em.x < g.quadMin.x || em.y < g.quadMin.y || em.x > g.quadMax.x || em.y > g.quadMax.y) continue;
        glm::vec2 t = (em - g.quadMin) / (g.quadMax - g.quadMin);
        float d = atlasDistance(atlas, g.uvMin + t * (g.uvMax - g.uvMin));
        // The largest distance wins, which joins glyphs whose quads overlap. The ratio turns atlas
        // pixels into sprite pixels.
        best = std::max(best, d * emPixels / engine::ui::FontAtlas::kEmPixels);
    }
    return best;
}

void paintBlock(r::Image& image, const BlockColors& colors, float lip, float radius) {
    float s = float(image.width);
    // Leaves a margin of 2 pixels and room for the lip. At width 100 and lip 9 the face covers
    // rows 2 to 89 and the rim, the same shape moved down by the lip, rows 11 to 98. The face is
    // painted second, so the rim shows only as the strip below it.
    glm::vec2 half{s * 0.5f - 2, (s - lip) * 0.5f - 2};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            glm::vec2 p{x + 0.5f, y + 0.5f};
            uint8_t* px = &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
            blend(px, colors.rim, coverage(-roundedBox(p, {s * 0.5f, half.y + 2 + lip}, half, radius)));
            float t = std::clamp((p.y - 2) / (2 * half.y), 0.0f, 1.0f);
            glm::vec4 face = colors.top * (1 - t) + colors.bottom * t;
            blend(px, face, coverage(-roundedBox(p, {s * 0.5f, half.y + 2}, half, radius)));
        }
}

/// Paints laid-out text onto the block; only reads the atlas's pixels, so blocks can be painted at
/// once on several threads once their text is laid out.
void paintText(r::Image& image, const AtlasPixels& atlas, const engine::ui::TextLayout& layout, float lip) {
    float s = float(image.width);
    // Short texts take 0.62 of the side as their em; wider ones shrink to fill 0.78 of it. A text
    // 1 em wide keeps 0.62, one 2.5 em wide gets 0.312. The lower bound on the width avoids
    // dividing by zero.
    float emPixels = std::min(s * 0.62f, s * 0.78f / std::max(layout.size.x, 1e-3f));
    float outline = std::max(3.0f, emPixels * 0.1f);
    glm::vec2 centre{s * 0.5f, (s - lip) * 0.5f};
    const glm::vec4 ink = palette::Navy, white{1.0f};
    // Only the pixels under the glyphs' quads can be touched.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const auto& g : layout.glyphs) {
        lo = glm::min(lo, g.quadMin);
        hi = glm::max(hi, g.quadMax);
    }
    // Without glyphs `lo` and `hi` still hold their huge start values, which would not fit the int
    // conversions below.
    if (layout.glyphs.empty()) return;
    int x0 = std::max(0, int(centre.x + lo.x * emPixels) - 1),
        x1 = std::min(image.width, int(centre.x + hi.x * emPixels) + 2);
    // The layout's y points up and image rows run down, so the highest glyph edge gives the first
    // row.
    int y0 = std::max(0, int(centre.y - hi.y * emPixels) - 1),
        y1 = std::min(image.height, int(centre.y - lo.y * emPixels) + 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            glm::vec2 em{(x + 0.5f - centre.x) / emPixels, (centre.y - y - 0.5f) / emPixels};
            float d = textDistance(atlas, layout, em, emPixels);
            if (d < -outline - 1) continue;
            uint8_t* px = &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
            // The ink is the same glyph grown by the outline, so it has to go under the white.
            blend(px, ink, coverage(d + outline));
            blend(px, white, coverage(d));
        }
}

/// A point of a rounded rectangle in the xz plane and its outward normal there.
struct Outline {
    glm::vec2 point, normal;
};

/// The outline of a rounded rectangle of half size `half`, counter-clockwise from +x.
std::vector<Outline> roundedOutline(glm::vec2 half, float radius) {
    constexpr int kSteps = 5;  ///< segments per corner
    const glm::vec2 corners[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    std::vector<Outline> out;
    for (int c = 0; c < 4; ++c) {
        glm::vec2 centre = corners[c] * (half - glm::vec2(radius));
        // Both ends of each arc are included, giving 6 points a corner and 24 in all. The straight
        // sides arise where one corner's last point joins the next one's first.
        for (int s = 0; s <= kSteps; ++s) {
            // Corner c sweeps the quarter turn that starts at c times 90 degrees, so `corners`
            // must keep its order: {-1, 1} is second and covers 90 to 180.
            float angle = (float(c) + float(s) / kSteps) * glm::half_pi<float>();
            glm::vec2 n{std::cos(angle), std::sin(angle)};
            out.push_back({centre + n * radius, n});
        }
    }
    return out;
}

/// One triangle with per-corner normals, wound so it faces along `facing`.
void addTriangle(r::MeshData& m, std::array<glm::vec3, 3> p, std::array<glm::vec3, 3> n, glm::vec3 facing) {
    // Callers may pass corners in either order. Swapping two of them turns the triangle round, and
    // their normals have to move along.
    if (glm::dot(glm::cross(p[2] - p[0], p[1] - p[0]), facing) < 0) {
        std::swap(p[1], p[2]);
        std::swap(n[1], n[2]);
    }
    for (int i = 0; i < 3; ++i) {
        m.indices.push_back(uint32_t(m.positions.size()));
        m.positions.push_back(p[size_t(i)]);
        m.normals.push_back(n[size_t(i)]);
        m.uvs.push_back({0, 0});
    }
}

void triangle(r::MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
    addTriangle(m, {a, b, c}, {normal, normal, normal}, normal);
}

void quad(r::MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 na, glm::vec3 nb,
          glm::vec3 nc, glm::vec3 nd) {
    // Only the sign of the dot product with it counts, so the sum needs no normalizing. The four
    // corners must follow each other round the quad, as it is split along a to c.
    glm::vec3 facing = na + nb + nc + nd;
    addTriangle(m, {a, b, c}, {na, nb, nc}, facing);
    addTriangle(m, {a, c, d}, {na, nc, nd}, facing);
}

}  // namespace

// The plain doublings and the round thousands interleave once sorted: 512, 1000, 1024, 2000, 2048.
std::vector<std::int32_t> boxValues() {
    return sortedUnion({doublings(1, 65536), doublings(1000, 512000), doublings(1000000, 16000000)});
}

// Here the round thousands begin at 8000, between 4096 and 8192, and 1048576 falls between 1000000
// and 2000000.
std::vector<std::int32_t> tileValues() {
    return sortedUnion({doublings(1, 1048576), doublings(8000, 512000), doublings(1000000, 16000000)});
}

// Four digits are still written out: 8192 stays "8192", while 16000 becomes "16K" and 2000000
// "2M".
std::string blockText(std::int32_t value) {
    if (value < 10000) return std::to_string(value);
    if (value < 1000000) return scaled(value, 1000, 'K');
    return scaled(value, 1000000, 'M');
}

BlockColors blockColors(std::size_t rank) {
    // The interface's button families and those the blocks add to them.
    static constexpr std::array<palette::Face, kBlockColorCount> kFamilies{
        palette::Blue, palette::Green,  palette::Yellow, palette::Orange,
        palette::Pink, palette::Purple, palette::Teal,   palette::Red,
    };
    // Ranks past the last family start again at the first. paintTiles counts on the same wrap when
    // it reuses a block.
    const palette::Face& f = kFamilies[rank % kFamilies.size()];
    return {f.top, f.bottom, f.lip};
}

std::shared_ptr<const r::MeshData> boxMesh(glm::vec2 size, float height) {
    // A rounded-rectangle prism whose top edge is bevelled: walls, a bevel band, two caps.
    const float radius = std::min(size.x, size.y) * 0.16f, bevel = radius * 0.55f;
    // The height must exceed the bevel, or the shoulder would sink below the bottom.
    const float bottom = -height * 0.5f, shoulder = height * 0.5f - bevel, top = height * 0.5f;
    std::vector<Outline> ring = roundedOutline(size * 0.5f, radius);
    r::MeshData mesh;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Outline& a = ring[i];
        // The remainder joins the last point to the first and closes the ring.
        const Outline& b = ring[(i + 1) % ring.size()];
        glm::vec3 na{a.normal.x, 0, a.normal.y}, nb{b.normal.x, 0, b.normal.y};
        quad(mesh, {a.point.x, bottom, a.point.y}, {b.point.x, bottom, b.point.y},
             {b.point.x, shoulder, b.point.y}, {a.point.x, shoulder, a.point.y}, na, nb, nb, na);
        // The top edge moves in by as much as the bevel rises, so the slope is 45 degrees, which
        // the normals below match. The bevel is 0.55 of the corner radius, so the inset corners
        // keep some roundness.
        glm::vec2 ai = a.point - a.normal * bevel, bi = b.point - b.normal * bevel;
        glm::vec3 ua = glm::normalize(na + glm::vec3(0, 1, 0)), ub = glm::normalize(nb + glm::vec3(0, 1, 0));
        quad(mesh, {a.point.x, shoulder, a.point.y}, {b.point.x, shoulder, b.point.y}, {bi.x, top, bi.y},
             {ai.x, top, ai.y}, ua, ub, ub, ua);
        // Both caps are fans from the centre, which works because the outline is convex.
        triangle(mesh, {0, top, 0}, {ai.x, top, ai.y}, {bi.x, top, bi.y}, {0, 1, 0});
        triangle(mesh, {0, bottom, 0}, {a.point.x, bottom, a.point.y}, {b.point.x, bottom, b.point.y},
                 {0, -1, 0});
    }
    mesh.computeBounds();
    return std::make_shared<const r::MeshData>(std::move(mesh));
}

constexpr float kLipShare = 0.09f;  ///< of the tile's side

r::Image tileBlock(std::size_t rank, int pixels) {
    r::Image image;
    image.width = image.height = pixels;
    // Starts fully transparent, so whatever lies outside the rounded shapes stays see-through.
    image.rgba.assign(size_t(pixels) * size_t(pixels) * 4, 0);
    paintBlock(image, blockColors(rank), float(pixels) * kLipShare, float(pixels) * 0.2f);
    return image;
}

// `block` is the caller's own copy, painted on and handed back. It must be square, as its width
// stands for the side, and of the size the text is meant for.
r::Image tileSprite(engine::ui::FontAtlas& atlas, std::int32_t value, r::Image block) {
    engine::ui::TextLayout layout = atlas.layoutText(blockText(value));
    paintText(block, atlas.pixels(), layout, float(block.width) * kLipShare);
    return block;
}

TileTexts layOutTiles(engine::ui::FontAtlas& atlas, const std::vector<std::int32_t>& values) {
    // Laying text out may add glyphs to the atlas, so the copy of its pixels comes after.
    TileTexts texts;
    for (std::int32_t v : values) texts.layouts.push_back(atlas.layoutText(blockText(v)));
    texts.atlasPixels = atlas.pixels();
    return texts;
}

std::vector<r::Image> paintTiles(const TileTexts& texts, int pixels) {
    const std::size_t count = texts.layouts.size();
    // Each colour's block is painted once and then copied, and a short list paints no more blocks
    // than it has values.
    std::vector<r::Image> blocks(std::min(count, kBlockColorCount));
    engine::Workers::shared().parallelFor(blocks.size(),
                                          [&](std::size_t k) { blocks[k] = tileBlock(k, pixels); });
    std::vector<r::Image> out(count);
    // Both vectors have their full size beforehand and each task writes only its own slot, so the
    // tasks need no lock. This pass copies from `blocks`, so it has to follow the one that fills
    // them.
    engine::Workers::shared().parallelFor(count, [&](std::size_t k) {
        out[k] = blocks[k % kBlockColorCount];
        paintText(out[k], texts.atlasPixels, texts.layouts[k], float(pixels) * kLipShare);
    });
    return out;
}

// Picture i belongs to values[i] and takes its colour from i, so leaving values out of the list
// shifts the colours of those after them.
std::vector<r::Image> tileSprites(engine::ui::FontAtlas& atlas, const std::vector<std::int32_t>& values,
                                  int pixels) {
    return paintTiles(layOutTiles(atlas, values), pixels);
}

}  // namespace content::merge
