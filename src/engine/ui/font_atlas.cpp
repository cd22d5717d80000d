/*
 * Turns text into textured quads, drawing each character's distance field into one shared square
 * atlas the first time it is needed. layoutText() leads to layOut(), which asks glyph() for each
 * character; glyph() takes a cell from the background worker or calls drawCell(), then place()
 * copies it into the atlas. The worker only draws cells: fontMutex_ guards the outlines it shares
 * with the caller, and preparedMutex_ guards the finished cells. Glyphs, shelves, pixels, dirty
 * rows and layouts have no lock, so the calls that touch them belong on one thread.
 */
#include "engine/ui/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/render/glyph/glyph_outline.h"
#include "engine/ui/distance_field.h"

namespace engine::ui {

namespace {

struct FaceSource {
    const char* file;
    const char* systemDir;
};

// load() pairs these with faces_ by index, so the order must match FontFace.
constexpr FaceSource kSources[kFontFaceCount] = {
    {"Mplus1-Black.otf", "/usr/share/fonts/opentype/mplus"},
    {"MaterialIcons-Regular.ttf", "/usr/share/fonts/truetype/material-design-icons-iconfont"},
    {"NotoSansArabic-Bold.ttf", "/usr/share/fonts/truetype/noto"},
    {"NotoSansDevanagari-Bold.ttf", "/usr/share/fonts/truetype/noto"},
};

// A copy in the font directory wins over the system's. The system path is not checked here; load()
// handles a font that did not open.
std::unique_ptr<render::glyph::OutlineFont> openFace(const std::string& dir, const FaceSource& s) {
    std::string local = dir + "/" + s.file;
    std::string path = std::filesystem::exists(local) ? local : std::string(s.systemDir) + "/" + s.file;
    return render::glyph::OutlineFont::open(path);
}

// Starts inside out, so the first point sets both corners and a box that got no point still reads
// as empty.
struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
    bool empty() const { return min.x > max.x; }
};

Bounds boundsOf(const render::glyph::RawGlyph& g) {
    Bounds b;
    for (const auto& c : g.contours)
        for (glm::vec2 p : c) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    return b;
}

}  // namespace

std::string FontAtlas::defaultFontDir() { return std::string(ARDENT_DATA_DIR) + "/fonts"; }

// The background task holds a plain pointer to this atlas, so its members must outlive the task.
// The flag ends it after the character in hand, which keeps the wait short.
FontAtlas::~FontAtlas() {
    stopPreparing_ = true;
    if (preparer_.valid()) preparer_.wait();
}

// Only the text font is required; a missing one of the others just logs a warning. The text face
// is measured first because the others are fitted to its capHeight_.
std::unique_ptr<FontAtlas> FontAtlas::load(const std::string& fontDir) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    for (int i = 0; i < kFontFaceCount; ++i) {
        atlas->faces_[i].font = openFace(fontDir, kSources[i]);
        if (!atlas->faces_[i].font) log::warn("interface font '{}' is missing", kSources[i].file);
    }
    Face& text = atlas->faces_[int(FontFace::Text)];
    FAIL_NULL(text.font, nullptr);

    // The text font's em comes from a full-width space; its digits set the band text centres on.
    auto wide = text.font->outline(U'\u3000', 1.0f);
    // emScale turns font units into ems: a full-width space 1000 units wide gives 0.001.
    text.emScale = 1.0f / (wide && wide->advance > 0 ? wide->advance : 1000.0f);
    if (auto zero = text.font->outline(U'0', 1.0f)) atlas->capHeight_ = boundsOf(*zero).max.y * text.emScale;

    // Icons: one em square each, centred on the cap band (a close cross is centred in its square).
    Face& icons = atlas->faces_[int(FontFace::Icons)];
    if (icons.font)
        if (auto close = icons.font->outline(U'\uE5CD', 1.0f); close && close->advance > 0) {
            icons.emScale = 1.0f / close->advance;
            Bounds b = boundsOf(*close);
            // With a cap height of 0.7 em and the cross centred at 0.5 em, the offset is 0.35 -
            // 0.5 = -0.15 em, which lowers the icons onto the band's middle.
            icons.offset.y = atlas->capHeight_ / 2 - (b.min.y + b.max.y) / 2 * icons.emScale;
        }

    // Other numerals stand on the baseline and are as tall as the text font's digits.
    const std::pair<FontFace, char32_t> references[] = {{FontFace::Arabic, U'\u0662'},
                                                        {FontFace::Devanagari, U'\u0966'}};
    for (auto [which, reference] : references) {
        Face& f = atlas->faces_[int(which)];
        if (!f.font) continue;
        auto g = f.font->outline(reference, 1.0f);
        if (!g || boundsOf(*g).empty()) continue;
        Bounds b = boundsOf(*g);
        // A digit from -10 to 690 units with a cap height of 0.7 em gives a scale of 0.001 and an
        // offset of 0.01 em, which lifts its foot onto the baseline.
        f.emScale = atlas->capHeight_ / (b.max.y - b.min.y);
        f.offset.y = -b.min.y * f.emScale;
    }
    atlas->pixels_.assign(size_t(kSize) * kSize, 0);
    return atlas;
}

// Goes by code point alone, without asking whether that face is loaded or has the character;
// drawCell() returns an empty cell in those cases.
FontFace FontAtlas::faceFor(char32_t ch) const {
    if (ch >= 0xE000 && ch <= 0xF8FF) return FontFace::Icons;
    if (ch >= 0x0600 && ch <= 0x06FF) return FontFace::Arabic;
    if (ch >= 0x0900 && ch <= 0x097F) return FontFace::Devanagari;
    return FontFace::Text;
}

// Each character is placed once. Empty results are stored too, so a character the font lacks is
// not looked up again.
const AtlasGlyph& FontAtlas::glyph(char32_t ch) {
    auto it = glyphs_.find(ch);
    if (it != glyphs_.end()) return it->second;
    std::optional<Cell> ready;
    {
        // The lock covers only the hand-over. Drawing and placing happen after it is released, so
        // the worker can go on storing cells meanwhile.
        std::lock_guard lock(preparedMutex_);
        if (auto p = prepared_.find(ch); p != prepared_.end()) {
            ready = std::move(p->second);
            prepared_.erase(p);
        }
    }
    return glyphs_.emplace(ch, place(ready ? *ready : drawCell(ch))).first->second;
}

bool FontAtlas::has(char32_t ch) {
    const Face& f = faces_[int(faceFor(ch))];
    if (!f.font || f.emScale <= 0) return false;
    std::lock_guard lock(fontMutex_);
    // Only the outline's existence matters, so a coarse tolerance will do. The lock is needed
    // because the worker may be reading the same font.
    return f.font->outline(ch, 10.0f).has_value();
}

// Packs cells left to right on shelves with a one-pixel gap, so neighbours don't touch. A shelf at
// row 1 whose tallest cell is 40 high is followed by one at row 42. Returns none when the cell
// would pass the bottom edge.
std::optional<glm::ivec2> FontAtlas::reserve(int w, int h) {
    if (shelfX_ + w + 1 > kSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kSize) return std::nullopt;
    glm::ivec2 at{shelfX_, shelfY_};
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return at;
}

// Runs on the worker as well as on the caller's thread, so it must not touch the atlas's pixels,
// shelves or glyph store.
FontAtlas::Cell FontAtlas::drawCell(char32_t ch) const {
    Cell cell;
    const Face& f = faces_[int(faceFor(ch))];
    if (!f.font || f.emScale <= 0) return cell;
    std::optional<render::glyph::RawGlyph> raw;
    {
        std::lock_guard lock(fontMutex_);
        // Chords within a sixth of an atlas pixel of their curves.
        raw = f.font->outline(ch, 1.0f / (6 * kEmPixels * f.emScale));
    }
    if (!raw) return cell;
    // Set before the test for an empty box, so that a space still moves the pen although it has no
    // pixels.
    cell.advance = raw->advance * f.emScale;
    Bounds b = boundsOf(*raw);
    if (b.empty()) return cell;

    // The cell, in atlas pixels, covers the glyph's box plus the distance spread.
    std::vector<EdgeSegment> segments;
    for (const auto& c : raw->contours)
        for (size_t i = 0, n = c.size(); i < n; ++i) {
            // Scales to ems, applies the face's offset, then scales to atlas pixels. The modulo
            // below joins the last point to the first, closing the contour as the inside test
            // needs.
            glm::vec2 p = (c[i] * f.emScale + f.offset) * kEmPixels;
            glm::vec2 q = (c[(i + 1) % n] * f.emScale + f.offset) * kEmPixels;
            segments.push_back(EdgeSegment::between(p, q));
        }
    glm::vec2 lo = (b.min * f.emScale + f.offset) * kEmPixels - glm::vec2(kSpread + 1);
    glm::vec2 hi = (b.max * f.emScale + f.offset) * kEmPixels + glm::vec2(kSpread + 1);
    // Rounding down to a whole pixel can widen the cell, so the size is measured from the rounded
    // corner: -3.4 to 20.2 becomes -4 and a width of 25.
    cell.lo = glm::floor(lo);
    cell.w = int(std::ceil(hi.x - cell.lo.x));
    cell.h = int(std::ceil(hi.y - cell.lo.y));
    cell.pixels.assign(size_t(cell.w) * size_t(cell.h), 0);
    // Row 0 of the cell is its top; distances are positive inside the glyph.
    fillDistances(segments, cell.lo, cell.w, cell.h, cell.pixels.data(), cell.w, kSpread);
    return cell;
}

AtlasGlyph FontAtlas::place(const Cell& cell) {
    AtlasGlyph out;
    out.advance = cell.advance;
    // An empty cell takes no atlas room, but its advance is kept, as it is when the atlas is full,
    // so the spacing of the text stays right.
    if (cell.pixels.empty()) return out;
    auto at = reserve(cell.w, cell.h);
    if (!at) {
        if (!full_) log::warn("interface glyph atlas is full; later characters draw empty");
        full_ = true;
        return out;
    }
    for (int row = 0; row < cell.h; ++row)
        std::copy_n(cell.pixels.data() + size_t(row) * size_t(cell.w), cell.w,
                    pixels_.data() + size_t(at->y + row) * kSize + size_t(at->x));
    // The dirty rows run from first up to but not including last, and equal ends mean none. Adding
    // rows 10 to 30 to a range of 42 to 80 gives 10 to 80.
    dirtyFirst_ = dirtyFirst_ == dirtyLast_ ? at->y : std::min(dirtyFirst_, at->y);
    dirtyLast_ = std::max(dirtyLast_, at->y + cell.h);

    out.visible = true;
    // The quad includes the spread margin around the glyph, so it is larger than the ink. Layout
    // must go by the advance, not by the quad's width.
    out.quadMin = cell.lo / kEmPixels;
    out.quadMax = (cell.lo + glm::vec2(cell.w, cell.h)) / kEmPixels;
    out.uvMin = glm::vec2(at->x, at->y + cell.h) / float(kSize);  // bottom-left of the quad
    out.uvMax = glm::vec2(at->x + cell.w, at->y) / float(kSize);
    return out;
}

void FontAtlas::prepareInBackground(std::u32string chars) {
    // The future stays valid after the task ends, so later calls do nothing even then.
    if (preparer_.valid()) return;  // one set per atlas
    preparer_ = Workers::shared().run([this, chars = std::move(chars)] {
        for (char32_t ch : chars) {
            if (stopPreparing_) return;
            // Drawn before the lock is taken, so glyph() waits at most for a short insertion.
            Cell cell = drawCell(ch);
            std::lock_guard lock(preparedMutex_);
            prepared_.emplace(ch, std::move(cell));
        }
    });
}

// Reading the range also clears it, so the caller must use the rows it gets or those changes go
// unreported.
std::pair<int, int> FontAtlas::takeDirtyRows() {
    std::pair<int, int> rows{dirtyFirst_, dirtyLast_};
    dirtyFirst_ = dirtyLast_ = 0;
    return rows;
}

// The reference lasts only until the store for that alignment is cleared, which a later call with
// a new text may do. Use it before laying out more text.
const TextLayout& FontAtlas::layoutText(std::string_view utf8, TextAlign align) {
    // A placed glyph never moves, so a kept layout stays right; texts that change every frame
    // (counters, timers) would grow the store without end, so it starts over past a bound.
    constexpr size_t kKept = 1024;
    auto& kept = layouts_[size_t(align)];
    if (auto it = kept.find(utf8); it != kept.end()) return it->second;
    if (kept.size() >= kKept) kept.clear();
    return kept.emplace(std::string(utf8), layOut(utf8, align)).first->second;
}

// Measures the lines first, because placing any of them needs the width of the widest. Positions
// are in ems around the block's centre.
TextLayout FontAtlas::layOut(std::string_view utf8, TextAlign align) {
    std::u32string text = decodeUtf8(utf8);
    std::vector<std::u32string> lines(1);
    for (char32_t ch : text) {
        // Dropping the carriage return makes a two-character line ending count as one break. Empty
        // text still yields one line.
        if (ch == U'\n')
            lines.emplace_back();
        else if (ch != U'\r')
            lines.back().push_back(ch);
    }
    TextLayout out;
    std::vector<float> widths;
    for (const auto& line : lines) {
        float w = 0;
        for (char32_t ch : line) w += glyph(ch).advance;
        widths.push_back(w);
        out.size.x = std::max(out.size.x, w);
    }
    // One line with a cap height of 0.7 em gives a baseline at -0.35, so its digits reach from
    // -0.35 to 0.35.
    out.size.y = capHeight_ + kLineHeight * float(lines.size() - 1);
    // The first baseline sits so that the block's cap band is centred on y = 0.
    float baseline = out.size.y / 2 - capHeight_;
    for (size_t i = 0; i < lines.size(); ++i, baseline -= kLineHeight) {
        float free = out.size.x - widths[i];
        // In a block 4 em wide, a line of 3 em starts at -2 on the left, -1.5 centred and -1 on
        // the right.
        float x = -out.size.x / 2 + (align == TextAlign::Left     ? 0
                                     : align == TextAlign::Center ? free / 2
                                                                  : free);
        for (char32_t ch : lines[i]) {
            const AtlasGlyph& g = glyph(ch);
            if (g.visible) {
                glm::vec2 pen{x, baseline};
                out.glyphs.push_back({g.quadMin + pen, g.quadMax + pen, g.uvMin, g.uvMax});
            }
            x += g.advance;
        }
    }
    return out;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto c = uint8_t(s[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that can't start a
        // character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra <= 0 ? c : c & (0x3F >> extra);
        // Checks that the whole sequence lies within the text before any following byte is read.
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto next = uint8_t(s[i + size_t(k)]);
            ok = (next & 0xC0) == 0x80;
            // Each following byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still found.
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

// The reverse of decodeUtf8() for one character: 0xE5CD, the close icon, becomes EE 97 8D. Zero
// gives a string of one zero byte, not an empty one.
std::string encodeUtf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xF0 | (ch >> 18));
        out += char(0x80 | ((ch >> 12) & 0x3F));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
    return out;
}

}  // namespace engine::ui
