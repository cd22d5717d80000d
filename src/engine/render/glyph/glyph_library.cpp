#include "engine/render/glyph/glyph_library.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/render/glyph/glyph_extrude.h"
#include "engine/render/glyph/glyph_outline.h"

namespace engine::render {
namespace {

using glyph::Contour;

constexpr float kDigitHeight = 1.38f;  // digit units, foot to top of a style's digits
constexpr float kSqueezeX = 0.87f;
constexpr char32_t kMinusSign = 0x2212;

struct StyleSource {
    const char* file;
    const char* systemDir;
    std::u32string_view chars;
    char32_t zero;  // the style's '0'
};

constexpr StyleSource kStyles[kNumeralStyleCount] = {
    {"Mplus1-Black.otf", "/usr/share/fonts/opentype/mplus", U"0123456789.KMB-", U'0'},
    {"NotoSansArabic-Bold.ttf", "/usr/share/fonts/truetype/noto",
     U"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669", 0x0660},
    {"NotoSansDevanagari-Bold.ttf", "/usr/share/fonts/truetype/noto",
     U"\u0966\u0967\u0968\u0969\u096A\u096B\u096C\u096D\u096E\u096F", 0x0966},
};

// Chord tolerance (digit units) to start from, and bevel steps, per level of detail. When a
// glyph goes over its budget the tolerance grows until it fits.
struct LodRecipe {
    float tolerance;
    int bevelSegments;
};
constexpr LodRecipe kLods[kGlyphLodCount] = {{0.0025f, 2}, {0.009f, 1}, {0.022f, 0}};

/// Where a style's font is: fontDir first, then the system folder; empty when in neither.
std::string fontPath(const std::string& dir, const StyleSource& src) {
    for (std::string folder : {dir, std::string(src.systemDir)}) {
        std::string path = folder + "/" + src.file;
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

// Font units to digit units for one style: the ten digits together span 0..kDigitHeight.
struct StyleFrame {
    float scale = 1.0f;   // digit units per font unit
    float yShift = 0.0f;  // digit units
};

std::optional<StyleFrame> frameOf(const glyph::OutlineFont& font, const StyleSource& src) {
    float lo = 1e30f, hi = -1e30f;
    for (char32_t d = 0; d < 10; ++d) {
        auto g = font.outline(src.zero + d, 1.0f);
        if (!g) continue;
        for (const auto& c : g->contours)
            for (glm::vec2 p : c) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    }
    FAIL_IF(hi <= lo, fmt::format("font {} has no digits", src.file), std::nullopt);
    float scale = kDigitHeight / (hi - lo);
    return StyleFrame{scale, -lo * scale};
}

GlyphMesh buildOnce(const glyph::RawGlyph& raw, const StyleFrame& f, float tolerance, int bevelSegments) {
    std::vector<Contour> contours = raw.contours;
    for (auto& c : contours)
        for (glm::vec2& p : c) p = {p.x * f.scale * kSqueezeX, p.y * f.scale + f.yShift};
    glyph::RoundSettings round;
    round.tolerance = tolerance;
    glyph::ExtrudeSettings extrude;
    extrude.bevelSegments = bevelSegments;
    // Without a bevel to reach back out, the face itself takes the full rounded outline.
    if (bevelSegments == 0) round.grow += extrude.bevel;
    extrude.gradientHeight = kDigitHeight;
    GlyphMesh out;
    glyph::extrudeFaces(glyph::roundOutline(contours, round), extrude, out.mesh);
    out.mesh.computeBounds();
    out.advance = raw.advance * f.scale * kSqueezeX;
    return out;
}

std::optional<GlyphMesh> buildGlyph(const glyph::OutlineFont& font, const StyleFrame& f, char32_t ch,
                                    GlyphLod lod) {
    const LodRecipe& r = kLods[static_cast<int>(lod)];
    float tolerance = r.tolerance;
    for (int attempt = 0; attempt < 12; ++attempt, tolerance *= 1.3f) {
        auto raw = font.outline(ch, tolerance / f.scale);
        if (!raw) return std::nullopt;
        GlyphMesh m = buildOnce(*raw, f, tolerance, r.bevelSegments);
        if (m.mesh.triangleCount() <= glyphTriangleBudget(lod)) return m;
    }
    log::warn("glyph U+{:04X} stays over its budget at level {}", static_cast<uint32_t>(ch),
              static_cast<int>(lod));
    return std::nullopt;
}

using Levels = std::array<GlyphMesh, kGlyphLodCount>;

/// Every level of `chars`, read from a font opened here: a FreeType face is not shared between
/// threads, so each worker opens its own.
std::vector<Levels> buildChars(const std::string& path, const StyleFrame& frame, std::u32string_view chars) {
    std::vector<Levels> out(chars.size());
    auto font = glyph::OutlineFont::open(path);
    if (!font) return out;
    for (size_t i = 0; i < chars.size(); ++i) {
        // The minus sign is wider than the hyphen; the hyphen stands in where it is missing.
        char32_t ch = chars[i];
        char32_t source = (ch == U'-' && font->outline(kMinusSign, 1.0f)) ? kMinusSign : ch;
        for (int l = 0; l < kGlyphLodCount; ++l)
            if (auto m = buildGlyph(*font, frame, source, static_cast<GlyphLod>(l)))
                out[i][l] = std::move(*m);
    }
    return out;
}

}  // namespace

std::string GlyphLibrary::defaultFontDir() { return std::string(ARDENT_DATA_DIR) + "/fonts"; }

std::u32string_view GlyphLibrary::characters(NumeralStyle style) {
    return kStyles[static_cast<int>(style)].chars;
}

uint64_t GlyphLibrary::key(NumeralStyle style, char32_t ch) {
    return (static_cast<uint64_t>(style) << 32) | ch;
}

std::unique_ptr<GlyphLibrary> GlyphLibrary::load(const std::string& fontDir) {
    // Rounding and extruding every glyph at every level takes tens of ms on one thread, and the
    // game waits for it at start-up: the work is shared out a few characters at a time.
    constexpr size_t kCharsPerShare = 4;
    struct Share {
        NumeralStyle style;
        const std::string* path;
        StyleFrame frame;
        std::u32string_view chars;
        std::vector<Levels> levels;
    };
    std::unique_ptr<GlyphLibrary> lib(new GlyphLibrary());
    std::array<std::string, kNumeralStyleCount> paths;
    std::vector<Share> shares;
    for (int s = 0; s < kNumeralStyleCount; ++s) {
        const StyleSource& src = kStyles[s];
        paths[s] = fontPath(fontDir, src);
        auto font = paths[s].empty() ? nullptr : glyph::OutlineFont::open(paths[s]);
        auto frame = font ? frameOf(*font, src) : std::nullopt;
        if (!frame) {
            FAIL_IF(s == 0, fmt::format("no digit font {}", src.file), nullptr);
            log::warn("numeral font {} missing: its digits fall back to Latin", src.file);
            continue;
        }
        for (size_t first = 0; first < src.chars.size(); first += kCharsPerShare)
            shares.push_back({static_cast<NumeralStyle>(s),
                              &paths[s],
                              *frame,
                              src.chars.substr(first, kCharsPerShare),
                              {}});
        lib->styleLoaded[s] = true;
    }
    Workers::shared().parallelFor(shares.size(), [&shares](size_t i) {
        shares[i].levels = buildChars(*shares[i].path, shares[i].frame, shares[i].chars);
    });
    for (Share& share : shares)
        for (size_t i = 0; i < share.chars.size(); ++i)
            lib->glyphs[key(share.style, share.chars[i])] = std::move(share.levels[i]);
    return lib;
}

char32_t GlyphLibrary::resolve(NumeralStyle& style, char32_t ch) const {
    if (ch == kMinusSign) ch = U'-';
    if (!styleLoaded[static_cast<int>(style)]) style = NumeralStyle::Latin;
    if (style == NumeralStyle::Latin) return ch;
    if (ch >= U'0' && ch <= U'9') return kStyles[static_cast<int>(style)].zero + (ch - U'0');
    if (!glyphs.count(key(style, ch))) style = NumeralStyle::Latin;
    return ch;
}

bool GlyphLibrary::has(NumeralStyle style, char32_t ch) const {
    ch = resolve(style, ch);
    return glyphs.count(key(style, ch)) > 0;
}

const GlyphMesh& GlyphLibrary::get(NumeralStyle style, char32_t ch, GlyphLod lod) const {
    static const GlyphMesh empty;
    ch = resolve(style, ch);
    auto it = glyphs.find(key(style, ch));
    if (it == glyphs.end()) {
        log::debug("no numeral glyph for U+{:04X}", static_cast<uint32_t>(ch));
        return empty;
    }
    return it->second[static_cast<int>(lod)];
}

std::shared_ptr<const MeshData> sharedGlyphMesh(const std::shared_ptr<const GlyphLibrary>& library,
                                                NumeralStyle style, char32_t ch, GlyphLod lod) {
    return std::shared_ptr<const MeshData>(library, &library->get(style, ch, lod).mesh);
}

}  // namespace engine::render
