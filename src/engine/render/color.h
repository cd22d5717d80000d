// Colours for content and the renderer: hex text ("FF3B5C", "#FF3B5C", "FF3B5C80") to linear
// RGBA floats 0..1. Colours are used as written (the whole pipeline works in display values).
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine::render {

namespace detail {
constexpr int hexNibble(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : throw "not a hex digit";
}
}  // namespace detail

/// "RRGGBB" as RGB at compile time, by the same division parseHexColor makes at run time, so a
/// colour named in a table draws exactly as its text would; other text fails the build.
constexpr glm::vec3 hexRgb(std::string_view text) {
    if (text.size() != 6) throw "a colour is six hex digits";
    float c[3] = {};
    for (int i = 0; i < 3; ++i)
        c[i] = static_cast<float>(detail::hexNibble(text[2 * i]) * 16 + detail::hexNibble(text[2 * i + 1])) /
               255.0f;
    return {c[0], c[1], c[2]};
}

/// RRGGBB or RRGGBBAA, with or without a leading '#'; none on anything else.
std::optional<glm::vec4> parseHexColor(std::string_view text);

/// Like parseHexColor, but logs and gives `fallback` on bad text (for designer-typed values).
glm::vec4 hexColor(std::string_view text, glm::vec4 fallback = glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));

}  // namespace engine::render
