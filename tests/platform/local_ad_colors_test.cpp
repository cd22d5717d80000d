// The advert overlay's colours are made at compile time: each channel must be the very float that
// engine::render::hexColor makes of the same hex text, so the overlay draws the game's shades.

#include "platform/local/local_ad_colors.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "engine/render/color.h"

namespace {

using platform::local::ad_colors::rgb;

/// rgb(0xVVVVVV) for every byte value VV, made by the compiler.
constexpr std::array<glm::vec4, 256> kCompiled = [] {
    std::array<glm::vec4, 256> out{};
    for (std::uint32_t v = 0; v < 256; ++v) out[v] = rgb(v << 16 | v << 8 | v);
    return out;
}();

TEST(LocalAdColors, EveryByteMakesTheFloatThatHexTextMakesAtRunTime) {
    for (int v = 0; v < 256; ++v) {
        glm::vec4 run = engine::render::hexColor(fmt::format("{0:02X}{0:02X}{0:02X}", v));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(kCompiled[std::size_t(v)][i]),
                      std::bit_cast<std::uint32_t>(run[i]))
                << v << " channel " << i;
    }
}

}  // namespace
