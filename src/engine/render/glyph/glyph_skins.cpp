/*
 * Turns hex colour text into vectors, with a parser that reports failure and a wrapper that logs
 * it and falls back.
 */
#include "engine/render/glyph/glyph_skins.h"

#include "engine/core/log.h"
#include "engine/render/color.h"

namespace engine::render {

glm::vec3 GlyphSkin::outline() const { return skinColor(outlineHex); }

std::optional<glm::vec3> parseSkinColor(std::string_view text) {
    std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
    // Counted after the '#' is gone: "#FFAA00" leaves six and passes, "#FFF" leaves three and
    // gives none.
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
