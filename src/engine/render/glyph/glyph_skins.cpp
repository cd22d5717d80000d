#include "engine/render/glyph/glyph_skins.h"

#include "engine/core/log.h"
#include "engine/render/color.h"

namespace engine::render {
namespace {

// Compile-time "RRGGBB" for the table, so a typo in it fails the build instead of a frame.
constexpr int hexNibble(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : throw "not a hex digit";
}
constexpr glm::vec3 rgb(const char (&hex)[7]) {
    float c[3] = {};
    for (int i = 0; i < 3; ++i)
        c[i] = static_cast<float>(hexNibble(hex[2 * i]) * 16 + hexNibble(hex[2 * i + 1])) / 255.0f;
    return {c[0], c[1], c[2]};
}

// The first seven come from the look's colour table (numbers, bullets and the buttons); aqua
// leans on the sea, midnight on the ink and the hazard stripes.
constexpr GlyphSkin kSkins[] = {
    {"blue", rgb("4FD2FF"), rgb("1683FF"), "0B2A78"},     {"red", rgb("FF6B6B"), rgb("EE1F45"), "7A0C2A"},
    {"gold", rgb("FFE14A"), rgb("FFA412"), "8A4300"},     {"green", rgb("7DF04F"), rgb("22C03C"), "12862B"},
    {"purple", rgb("C58CFF"), rgb("8A4DFF"), "5A2BC0"},   {"pink", rgb("FF8AB8"), rgb("FF4585"), "BD1F58"},
    {"orange", rgb("FFC83D"), rgb("FF8F1F"), "C25A08"},   {"aqua", rgb("7CF5E6"), rgb("1CC0EA"), "0A5C7A"},
    {"midnight", rgb("7C8CFF"), rgb("343A5E"), "1B2559"},
};

}  // namespace

glm::vec3 GlyphSkin::outline() const { return skinColor(outlineHex); }

std::span<const GlyphSkin> glyphSkins() { return kSkins; }

std::optional<GlyphSkin> findGlyphSkin(std::string_view name) {
    for (const GlyphSkin& s : kSkins)
        if (s.name == name) return s;
    return std::nullopt;
}

std::optional<glm::vec3> parseSkinColor(std::string_view text) {
    std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
    if (digits.size() != 6) return std::nullopt;
    auto c = parseHexColor(digits);
    if (!c) return std::nullopt;
    return glm::vec3(*c);
}

glm::vec3 skinColor(std::string_view text, glm::vec3 fallback) {
    auto c = parseSkinColor(text);
    if (!c) {
        log::error("skin colour '{}' is not six hex digits", text);
        return fallback;
    }
    return *c;
}

}  // namespace engine::render
