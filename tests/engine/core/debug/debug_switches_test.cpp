// Debug switches are found by name, start off, and keep their state apart from one another.
#include "engine/core/debug/debug_switches.h"

#include <gtest/gtest.h>

namespace engine::debug {
namespace {

TEST(DebugSwitches, TurnOnByNameAndRefuseUnknownNames) {
    EXPECT_FALSE(on(Colliders));
    EXPECT_TRUE(set(Colliders, true));
    EXPECT_TRUE(on(Colliders));
    EXPECT_FALSE(on(Contacts));  // the others stay as they were
    EXPECT_TRUE(set(Colliders, false));
    EXPECT_FALSE(set("no such switch", true));
    EXPECT_FALSE(on("no such switch"));
    EXPECT_EQ(find("no such switch"), nullptr);
}

TEST(DebugSwitches, TheEnginesComeFirstEachWithHelp) {
    ASSERT_GE(all().size(), 3u);
    EXPECT_EQ(all()[0].name, Colliders);
    EXPECT_EQ(all()[1].name, Contacts);
    EXPECT_EQ(all()[2].name, Bounds);
    for (const Switch& s : all()) EXPECT_FALSE(s.help.empty()) << s.name;
}

// A layer that declares a name again (a second world, a second test) gets the one switch there is.
TEST(DebugSwitches, DeclaredOnceWhateverTheCallsAndStayingPut) {
    Switch& first = declare("test-lanes", "draw the test's lanes");
    const size_t count = all().size();
    first.on = true;
    Switch& again = declare("test-lanes", "other help");
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.on);
    EXPECT_EQ(again.help, "draw the test's lanes");
    EXPECT_EQ(all().size(), count);
    for (int i = 0; i < 40; ++i) declare("test-more-" + std::to_string(i), "filler");
    EXPECT_EQ(find("test-lanes"), &first);  // later switches move no earlier one
    EXPECT_TRUE(on("test-lanes"));
    set("test-lanes", false);
}

}  // namespace
}  // namespace engine::debug
