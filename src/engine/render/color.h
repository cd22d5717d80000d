// Colours for content and the renderer: hex text ("FF3B5C", "#FF3B5C", "FF3B5C80") to linear
// RGBA floats 0..1. Colours are used as written (the whole pipeline works in display values).
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine::render {

/// RRGGBB or RRGGBBAA, with or without a leading '#'; none on anything else.
std::optional<glm::vec4> parseHexColor(std::string_view text);

/// Like parseHexColor, but logs and gives `fallback` on bad text (for designer-typed values).
glm::vec4 hexColor(std::string_view text, glm::vec4 fallback = glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));

}  // namespace engine::render
