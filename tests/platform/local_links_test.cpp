// Links that leave the game: only plain http and https addresses are handed on, and every request,
// handed on or refused, is a line of links.jsonl beside the store.

#include "platform/local/local_links.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/world.h"
#include "platform/clock.h"
#include "platform/local/jsonl_file.h"
#include "support/scratch_dir.h"

namespace {

using platform::local::LocalLinks;

std::vector<nlohmann::json> lines(const std::filesystem::path& folder) {
    return platform::local::readJsonLines(folder / std::string(LocalLinks::kLogFile));
}

TEST(LocalLinks, OnlyPlainWebAddressesAreHandedOnAndEveryRequestIsWrittenDown) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.ardentfall.game", true},
        {"HTTP://ardentfall.example/privacy", true},
        {"market://details?id=com.ardentfall.game", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://ardentfall.example/a b", false},       // a space would split an argument
        {"https://ardentfall.example/\n--help", false},  // nor may a line break pass
        {"", false},
        {"ardentfall.example", false},
    };
    testsupport::ScratchDir dir;
    engine::World world;
    world.device().setHeadless(true);
    platform::MonotonicClock::install(world, platform::MonotonicClock::Source::Frames);
    auto& links = LocalLinks::install(world, dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(links.open(c.url), c.opens);
        EXPECT_EQ(platform::openLink(world, c.url), c.opens) << "the same through the world's links";
    }
    auto written = lines(dir.path());
    ASSERT_EQ(written.size(), 2 * std::size(cases));
    for (size_t i = 0; i < written.size(); ++i) {
        const Case& c = cases[i / 2];
        SCOPED_TRACE(c.url);
        EXPECT_EQ(written[i]["op"], "open");
        EXPECT_EQ(written[i]["url"], c.url);
        EXPECT_EQ(written[i]["result"], c.opens ? "recorded" : "refused");
    }
    // Headless, nothing is opened: the device only keeps the addresses it let through.
    EXPECT_EQ(world.device().openedUrls().size(), 4u);
}

}  // namespace
