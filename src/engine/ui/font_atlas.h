#pragma once
// The interface's glyph atlas: one single-channel signed-distance texture holding every character
// drawn so far, from the text font (M+ 1 Black), the icon font (Material Icons) and the fonts of
// the Arabic and Devanagari digits. Glyphs are built on first use from the fonts' exact outlines
// (read through the renderer's OutlineFont), so outlines of any width up to kSpread come free in
// the shader; a set of characters known to come can be drawn ahead on a thread of its own, so
// that a text's first showing costs its frame only a copy. The atlas owns its pixels; the drawer
// uploads the rows that changed.
//
// Units: "em" is the text font's em square. Text layout works in em and callers scale by the font
// size (screen units or world units, whichever space they draw in).

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::render::glyph {
class OutlineFont;
}

namespace engine::ui {

enum class FontFace : uint8_t { Text, Icons, Arabic, Devanagari };
constexpr int kFontFaceCount = 4;

/// One character in the atlas. Quad and advance in em, uv in 0..1 of the atlas (v down).
struct AtlasGlyph {
    glm::vec2 quadMin{0}, quadMax{0};  ///< em, from the pen on the baseline, y up
    glm::vec2 uvMin{0}, uvMax{0};
    float advance = 0;     ///< em
    bool visible = false;  ///< false for spaces and missing characters
};

/// One placed character of a laid-out string, em from the text's origin (see layoutText).
struct PlacedGlyph {
    glm::vec2 quadMin, quadMax, uvMin, uvMax;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0};  ///< em: widest line, and the lines' total height
};

enum class TextAlign : uint8_t { Left, Center, Right };

class FontAtlas {
public:
    static constexpr int kSize = 1024;          ///< atlas pixels on a side
    static constexpr float kEmPixels = 48;      ///< atlas pixels per em
    static constexpr float kSpread = 10;        ///< atlas pixels of distance either side of an edge
    static constexpr float kLineHeight = 1.2f;  ///< em between baselines

    /// Opens the fonts from fontDir, falling back to the system folders. None when the text
    /// font cannot be read; a missing icon or digit font only logs (its characters draw empty).
    static std::unique_ptr<FontAtlas> load(const std::string& fontDir = defaultFontDir());
    static std::string defaultFontDir();  ///< ARDENT_DATA_DIR/fonts
    ~FontAtlas();

    /// The glyph of a character, built into the atlas on first use. Icons (the private use area)
    /// come from the icon font, Arabic and Devanagari digits from their fonts, the rest from the
    /// text font.
    const AtlasGlyph& glyph(char32_t ch);
    bool has(char32_t ch);
    /// Draws these characters' glyphs on a background worker; `glyph` then only copies them in (and
    /// draws on the spot any the worker has not reached). Once per atlas.
    void prepareInBackground(std::u32string chars);
    /// Em: the height of the text font's digits, the band that text centres on.
    float capHeight() const { return capHeight_; }

    /// Lays out UTF-8 text (lines split at '\n'), aligned within its widest line. The origin is the
    /// centre of the block's cap-height band, so a block centres on a point by being drawn at it.
    /// Texts repeat frame after frame, so each layout is kept: the reference holds until the next
    /// call, which may drop every kept layout once there are many.
    const TextLayout& layoutText(std::string_view utf8, TextAlign align = TextAlign::Center);

    const std::vector<uint8_t>& pixels() const { return pixels_; }  ///< kSize * kSize, row 0 first
    /// Rows changed since the last call ([first, last), empty when none); clears the record.
    std::pair<int, int> takeDirtyRows();

private:
    FontAtlas() = default;
    /// A glyph's distances, drawn before they have a place in the atlas.
    struct Cell {
        float advance = 0;            ///< em
        glm::vec2 lo{0};              ///< atlas pixels: the cell's bottom-left, from the pen
        int w = 0, h = 0;             ///< atlas pixels
        std::vector<uint8_t> pixels;  ///< w * h, row 0 the top; empty: nothing to draw
    };
    FontFace faceFor(char32_t ch) const;
    Cell drawCell(char32_t ch) const;  ///< any thread
    TextLayout layOut(std::string_view utf8, TextAlign align);
    AtlasGlyph place(const Cell& cell);
    std::optional<glm::ivec2> reserve(int w, int h);

    struct Face {
        std::unique_ptr<render::glyph::OutlineFont> font;
        float emScale = 0;    ///< em per font unit
        glm::vec2 offset{0};  ///< em added after scaling (icons sit on the cap band)
    };
    Face faces_[kFontFaceCount];
    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
    /// Laid-out texts by alignment, found by the text without copying it.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TextLayout, TextHash, std::equal_to<>> layouts_[3];
    std::vector<uint8_t> pixels_;
    float capHeight_ = 0.73f;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyFirst_ = 0, dirtyLast_ = 0;
    bool full_ = false;
    // The worker that draws cells ahead, and what it has drawn that no text has used yet.
    mutable std::mutex fontMutex_;  ///< the fonts are read by one thread at a time
    std::mutex preparedMutex_;
    std::unordered_map<char32_t, Cell> prepared_;
    std::atomic<bool> stopPreparing_{false};
    std::future<void> preparer_;  ///< on the workers; waited for before anything it uses goes
};

/// Decodes UTF-8; bad bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t ch);

}  // namespace engine::ui
