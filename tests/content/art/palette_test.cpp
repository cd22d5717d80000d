// The palette's colours are made at compile time: each channel must be the very float that
// engine::render::hexColor makes of the same text at run time, or a named colour would draw a
// shade apart from the text it replaced.

#include "content/art/palette.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "engine/render/color.h"

namespace {

namespace palette = content::palette;

constexpr char kDigits[] = "0123456789ABCDEF";

/// palette::hex of "VV0000" for every byte value VV, its first channel, made by the compiler.
consteval std::array<float, 256> compiledChannels() {
    std::array<float, 256> out{};
    for (int v = 0; v < 256; ++v) {
        const char text[] = {kDigits[v >> 4], kDigits[v & 15], '0', '0', '0', '0'};
        out[std::size_t(v)] = palette::hex(std::string_view(text, 6)).rgba.x;
    }
    return out;
}

TEST(Palette, EveryByteMakesTheFloatThatHexTextMakesAtRunTime) {
    constexpr std::array<float, 256> compiled = compiledChannels();
    for (int v = 0; v < 256; ++v) {
        float run = engine::render::hexColor(fmt::format("{:02X}0000", v)).r;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(compiled[std::size_t(v)]), std::bit_cast<std::uint32_t>(run))
            << v;
    }
}

TEST(Palette, ChannelsReadInOrderAndAlphaIsOpaque) {
    constexpr palette::Color c = palette::hex("1B2559");
    const glm::vec4 run = engine::render::hexColor("1B2559");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(c.rgba[i]), std::bit_cast<std::uint32_t>(run[i])) << i;
    EXPECT_EQ(engine::render::hexColor(c.hex), c.rgba)
        << "the text a colour keeps is the text it was made of";
    EXPECT_EQ(c.withAlpha(0.25f), glm::vec4(glm::vec3(run), 0.25f));
}

}  // namespace
