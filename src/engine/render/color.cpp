/*
 * Reads hex colour text into floats at run time, with hexColor wrapping parseHexColor for callers
 * that want a colour whatever the text.
 */
#include "engine/render/color.h"

#include "engine/core/log.h"

namespace engine::render {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<glm::vec4> parseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Starts at one so six digits leave alpha opaque. Each pair then fills one channel: "3B" is 3
    // * 16 + 11 = 59, or about 0.231.
    glm::vec4 out(1.0f);
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hexDigit(text[2 * i]);
        int lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[static_cast<int>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return out;
}

glm::vec4 hexColor(std::string_view text, glm::vec4 fallback) {
    auto c = parseHexColor(text);
    if (!c) {
        log::warn("bad colour text '{}'", text);
        return fallback;
    }
    return *c;
}

}  // namespace engine::render
