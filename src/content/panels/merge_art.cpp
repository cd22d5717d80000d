/*
 * Works out the look of the merge pieces from plain numbers: which values exist, how each is
 * written, its colours, the box model and the painted tile picture. A tile starts as a clear
 * image, gets its block and then its text, both blended pixel by pixel from signed distances,
 * which gives soft edges at whatever size is asked for. Block and text take the same lip height,
 * so the number stays centred on the face and not on the whole sprite.
 */
#include "content/panels/merge_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/color.h"
#include "engine/render/primitives.h"
#include "engine/ui/font_atlas.h"

namespace content::merge {

namespace r = engine::render;
using engine::render::hexColor;

namespace {

// `first` must be above zero, since doubling 0 would never pass `last`. The counter is 64-bit so
// that the step beyond `last` cannot overflow. `last` itself is included only when doubling lands
// on it, as 1000 does on 512000 after nine steps.
std::vector<std::int32_t> doublings(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> out;
    for (std::int64_t v = first; v <= last; v *= 2) out.push_back(std::int32_t(v));
    return out;
}

// Sorting comes first because std::unique drops only neighbouring duplicates.
std::vector<std::int32_t> sortedUnion(std::initializer_list<std::vector<std::int32_t>> parts) {
    std::vector<std::int32_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

/// `v` over `unit` with the fewest decimals (0 to 2) that do not read as a whole number.
std::string scaled(std::int32_t v, std::int32_t unit, char letter) {
    if (v % unit == 0) return fmt::format("{}{}", v / unit, letter);
    double q = double(v) / double(unit);
    std::string one = fmt::format("{:.1f}", q);
    // A single decimal that ends in 0 would pass for an exact value: 1048576 over a million gives
    // "1.0", so it becomes "1.05M", while 16384 over a thousand stays "16.4K".
    if (one.back() != '0') return one + letter;
    return fmt::format("{:.2f}{}", q, letter);
}

/// Signed distance (pixels, negative inside) from `p` to a rounded box of centre `c`, half size `h`.
float roundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float radius) {
    // Folds the point into one quadrant and measures to the box shrunk by the radius, then takes
    // the radius off again. The centre of a box with half size 10 and radius 2 gives -8 - 2 = -10.
    glm::vec2 q = glm::abs(p - c) - h + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Turns a distance, positive inside, into a one-pixel soft edge: 0.5 on the outline, 1 from half a
// pixel inside, 0 from half a pixel outside. Callers negate `roundedBox`, whose sign runs the
// other way.
float coverage(float insideDistance) { return std::clamp(insideDistance + 0.5f, 0.0f, 1.0f); }

/// Source-over of `color` with `alpha` onto the pixel `px`.
void blend(uint8_t* px, glm::vec4 color, float alpha) {
    float a = alpha * color.a;
    float under = px[3] / 255.0f;
    float out = a + under * (1 - a);
    for (int i = 0; i < 3; ++i) {
        float c = color[i] * a + (px[i] / 255.0f) * under * (1 - a);
        // Colour is stored unmultiplied, hence the division by the resulting alpha; the test
        // avoids 0/0 on a clear pixel. Half-covered white on a clear pixel stays 255 with alpha
        // 128, so edges get no dark fringe.
        px[i] = uint8_t(std::lround(std::clamp(out > 0 ? c / out : 0.0f, 0.0f, 1.0f) * 255));
    }
    px[3] = uint8_t(std::lround(out * 255));
}

/// The atlas's distance at uv (0..1), atlas pixels, positive inside; bilinear.
float atlasDistance(const engine::ui::FontAtlas& atlas, glm::vec2 uv) {
    constexpr int n = engine::ui::FontAtlas::kSize;
    glm::vec2 p = uv * float(n) - 0.5f;
    // Stopping at n - 2 keeps the right and lower neighbours inside the atlas; the clamped
    // fractions then hold the border value instead of extrapolating.
    int x0 = std::clamp(int(std::floor(p.x)), 0, n - 2), y0 = std::clamp(int(std::floor(p.y)), 0, n - 2);
    float fx = std::clamp(p.x - float(x0), 0.0f, 1.0f), fy = std::clamp(p.y - float(y0), 0.0f, 1.0f);
    const auto& px = atlas.pixels();
    auto at = [&](int x, int y) { return px[size_t(y) * n + size_t(x)] / 255.0f; };
    float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    // A stored 0.5 is the glyph's outline; 0 and 1 map to minus and plus `kSpread`.
    return ((top * (1 - fy) + bottom * fy) - 0.5f) * 2.0f * engine::ui::FontAtlas::kSpread;
}

/// The text's distance at a point of the layout (em), sprite pixels at `emPixels`; very
/// negative outside every glyph.
float textDistance(const engine::ui::FontAtlas& atlas, const engine::ui::TextLayout& layout, glm::vec2 em,
                   float emPixels) {
    float best = -1e9f;
    for (const auto& g : layout.glyphs) {
        if (em.x < g.quadMin.x || em.y < g.quadMin.y || em.x > g.quadMax.x || em.y > g.quadMax.y) continue;
        glm::vec2 t = (em - g.quadMin) / (g.quadMax - g.quadMin);
        float d = atlasDistance(atlas, g.uvMin + t * (g.uvMax - g.uvMin));
        // Converts atlas pixels to sprite pixels. Taking the largest distance joins glyphs whose
        // quads overlap.
        best = std::max(best, d * emPixels / engine::ui::FontAtlas::kEmPixels);
    }
    return best;
}

// The rim is the face's shape moved down by `lip` and painted first, so only a strip below the
// face remains visible. At 200 pixels with a lip of 18 the face spans rows 2 to 180 and the rim 20
// to 198, leaving a 2-pixel margin.
void paintBlock(r::Image& image, const BlockColors& colors, float lip, float radius) {
    float s = float(image.width);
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

void paintText(r::Image& image, engine::ui::FontAtlas& atlas, const std::string& text, float lip) {
    engine::ui::TextLayout layout = atlas.layoutText(text);
    float s = float(image.width);
    // Height limits short texts and width limits long ones: at 200 pixels a text 0.5 em wide gets
    // 124 pixels per em, one 3 em wide gets 52. The floor on the width avoids dividing by zero for
    // an empty layout.
    float emPixels = std::min(s * 0.62f, s * 0.78f / std::max(layout.size.x, 1e-3f));
    float outline = std::max(3.0f, emPixels * 0.1f);
    glm::vec2 centre{s * 0.5f, (s - lip) * 0.5f};
    const glm::vec4 ink = hexColor("1B2559"), white{1.0f};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Sprite rows run downwards and the layout's y upwards, so y is flipped here.
            glm::vec2 em{(x + 0.5f - centre.x) / emPixels, (centre.y - y - 0.5f) / emPixels};
            float d = textDistance(atlas, layout, em, emPixels);
            if (d < -outline - 1) continue;
            uint8_t* px = &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
            // Ink widened by the outline goes down first; the white on top leaves it showing as a
            // ring.
            blend(px, ink, coverage(d + outline));
            blend(px, white, coverage(d));
        }
}

}  // namespace

// Sorted, the series interleave: 512, 1000, 1024, 2000, 2048 and so on, 32 values in all.
std::vector<std::int32_t> boxValues() {
    return sortedUnion({doublings(1, 65536), doublings(1000, 512000), doublings(1000000, 16000000)});
}

std::vector<std::int32_t> tileValues() {
    return sortedUnion({doublings(1, 1048576), doublings(8000, 512000), doublings(1000000, 16000000)});
}

// Four digits are still written out: 8192 stays "8192", while 64000 becomes "64K".
std::string blockText(std::int32_t value) {
    if (value < 10000) return std::to_string(value);
    if (value < 1000000) return scaled(value, 1000, 'K');
    return scaled(value, 1000000, 'M');
}

BlockColors blockColors(std::size_t rank) {
    // Blue, green, yellow, orange, pink, purple, teal, red: the interface's button families.
    static const std::array<std::array<const char*, 3>, 8> kFamilies{{
        {"4FCAFF", "1E88FF", "1259C4"},
        {"7DF04F", "22C03C", "12862B"},
        {"FFE14A", "FFB81F", "B87A00"},
        {"FFB14A", "FF7A1F", "C25A08"},
        {"FF8AB8", "FF4585", "BD1F58"},
        {"C58CFF", "8A4DFF", "5A2BC0"},
        {"5FE8D8", "14B8A6", "0B7A6E"},
        {"FF6B6B", "EE1F45", "7A0C2A"},
    }};
    // Families repeat after eight, so ranks 0 and 8 look alike but neighbouring ranks differ.
    const auto& f = kFamilies[rank % kFamilies.size()];
    return {hexColor(f[0]), hexColor(f[1]), hexColor(f[2])};
}

std::shared_ptr<const r::MeshData> boxMesh(float size, float height) {
    // Two crossed slabs and four corner posts: a box with rounded upright edges.
    const float radius = size * 0.14f;
    // With size 1 the radius is 0.14 and `inner` 0.72: posts centred at 0.36 reach exactly 0.5,
    // flush with the slabs' outer faces.
    const float inner = size - 2 * radius;
    r::MeshData mesh;
    r::primitives::append(mesh, r::primitives::cube({size, height, inner}), glm::mat4(1));
    r::primitives::append(mesh, r::primitives::cube({inner, height, size}), glm::mat4(1));
    r::MeshData post = r::primitives::cylinder(radius, height, 12);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            r::primitives::append(mesh, post,
                                  glm::translate(glm::mat4(1), {sx * inner * 0.5f, 0, sz * inner * 0.5f}));
    return std::make_shared<const r::MeshData>(std::move(mesh));
}

r::Image tileSprite(engine::ui::FontAtlas& atlas, std::int32_t value, std::size_t rank, int pixels) {
    r::Image image;
    image.width = image.height = pixels;
    // All zero means fully transparent, which `blend` relies on for the soft outer edge.
    image.rgba.assign(size_t(pixels) * size_t(pixels) * 4, 0);
    const float lip = float(pixels) * 0.09f;
    paintBlock(image, blockColors(rank), lip, float(pixels) * 0.2f);
    paintText(image, atlas, blockText(value), lip);
    return image;
}

}  // namespace content::merge
