/*
 * Checks how hex colour text becomes an RGB vector with channels from 0 to 1. The parser reports
 * bad text as an empty optional, the fallback variant logs an error and returns the caller's
 * colour, and the compile-time variant must agree with the parser exactly.
 */
#include "engine/render/glyph/glyph_skins.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine::render {
namespace {

TEST(SkinColor, ParsesSixHexDigitsOnly) {
    struct Case {
        const char* text;
        std::optional<glm::vec3> want;
    };
    const Case cases[] = {
        {"0B2A78", glm::vec3(0x0B, 0x2A, 0x78) / 255.0f},
        {"#ff8a2b", glm::vec3(0xFF, 0x8A, 0x2B) / 255.0f},
        {"000000", glm::vec3(0.0f)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"0B2A7", std::nullopt},
        {"0B2A780", std::nullopt},
        {"0B2A7880", std::nullopt},  // alpha has no place in a skin
        {"0G2A78", std::nullopt},
        {"##0B2A78", std::nullopt},
        {" 0B2A78", std::nullopt},
    };
    for (const Case& c : cases) {
        auto got = parseSkinColor(c.text);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (got) {
            EXPECT_LT(glm::length(*got - *c.want), 1e-6f) << c.text;
        }
    }
}

TEST(SkinColor, BadTextLogsAnErrorAndFallsBack) {
    int errors = 0;
    // The callback writes to a local by reference, so it is unsubscribed before the test ends.
    int id = log::subscribe([&](log::Level l, std::string_view) { errors += l == log::Level::Error; });
    glm::vec3 got = skinColor("blue", glm::vec3(0.25f));
    log::unsubscribe(id);
    EXPECT_EQ(got, glm::vec3(0.25f));
    EXPECT_EQ(errors, 1);
}

TEST(SkinColor, CompileTimeHexMatchesTheParser) {
    // Declaring it constexpr makes the build fail if the conversion cannot run at compile time.
    // The comparisons are exact, without a tolerance.
    constexpr glm::vec3 compiled = hexRgb("0B2A78");
    EXPECT_EQ(compiled, *parseSkinColor("0B2A78"));
    EXPECT_EQ(hexRgb("ff8a2b"), *parseSkinColor("FF8A2B"));
}

}  // namespace
}  // namespace engine::render
