// A skin of the 3D numerals as the renderer draws it: a vertical gradient (top and bottom colour)
// and an outline colour. The engine holds the type and the colour parsing; the game keeps its
// table of skins (game/common/glyph_looks.h). Colours are display values 0..1 (see
// engine/render/color.h).
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "engine/render/color.h"

namespace engine::render {

struct GlyphSkin {
    std::string_view name;
    glm::vec3 top;                // colour at the top of the digit band
    glm::vec3 bottom;             // colour at its foot
    std::string_view outlineHex;  // six hex digits, e.g. "0B2A78"
    glm::vec3 outline() const;
};

/// Exactly six hex digits ("0B2A78" or "#0B2A78"); none on anything else.
std::optional<glm::vec3> parseSkinColor(std::string_view text);
/// Like parseSkinColor, but logs an error and gives `fallback` on bad text.
glm::vec3 skinColor(std::string_view text, glm::vec3 fallback = glm::vec3(1.0f, 0.0f, 1.0f));

}  // namespace engine::render
