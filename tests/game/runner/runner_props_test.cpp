// The number model's animation-event hooks on the shipped runner rig over time (one table), and
// the runner's edge probes over a runner level built from its file, from level 11 on.

#include <gtest/gtest.h>

#include <functional>

#include "content/levels/level_builder.h"
#include "content/levels/level_file.h"
#include "content/track/track.h"
#include "runner_fixture.h"

namespace game::test {
namespace {

engine::animation::Animator& modelAnimator(RunnerScene& s) { return *s.trigger().NumberAnim; }

struct HookCase {
    const char* what;
    std::int32_t value;
    std::function<void(RunnerScene&)> before;  ///< just before the pop starts
    bool rebuilt;                              ///< the digits shown before are gone 0.3 s later
};

TEST(NumberModelHooks, APopEndsByRebuildingTheDigitsAboveNineAndClearingTheJumpPose) {
    const HookCase cases[] = {
        {"above nine the digits are rebuilt", 25, [](RunnerScene&) {}, true},
        {"nine keeps its digit", 9, [](RunnerScene&) {}, false},
        {"a finale under way keeps the digits", 25, [](RunnerScene& s) { s.trigger().Iscomplete = true; },
         false},
        {"the Jump pose is cleared whatever the value", 4,
         [](RunnerScene& s) { modelAnimator(s).setBool("Jump", true); }, false},
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerScene s;
        s.setValues(c.value);
        s.frames(1);
        c.before(s);
        std::vector<engine::Ref<engine::Object>> shown = s.number().SpwaningList;
        ASSERT_FALSE(shown.empty());
        modelAnimator(s).play("Pop");
        s.run(0.15f);
        EXPECT_TRUE(shown.front()) << "not before the pop has ended";
        s.run(0.15f);
        EXPECT_EQ(!shown.front(), c.rebuilt);
        EXPECT_EQ(s.number().number, c.value);
        EXPECT_EQ(s.number().SpwaningList.size(), c.value > 9 ? 2u : 1u);
        for (auto& clone : s.number().SpwaningList) EXPECT_TRUE(clone && clone->activeSelf());
        EXPECT_FALSE(modelAnimator(s).getBool("Jump"));
    }
}

TEST(NumberModelHooks, ADigitModelOffThePlayerIsHeldOnItsRowLine) {
    RunnerScene s;
    engine::Object& row = s.world.createObject("Row");
    row.transform().setPosition({0, 3, 0});
    for (bool player : {false, true}) {
        SCOPED_TRACE(player ? "the player's" : "a track number's");
        engine::Object& digit = s.world.createObject("Digit", &row);
        digit.transform().setLocalPosition({1.5f, 0.8f, -2});
        digit.addComponent<DisAbleAnim>().IsPlayer = player;
        s.frames(2);
        EXPECT_EQ(digit.transform().localPosition(),
                  player ? glm::vec3(1.5f, 0.8f, -2) : glm::vec3(1.5f, 0, 0));
    }
}

/// A short runner level with a gap, as a designer writes one.
constexpr const char* kGapLevel = R"({
  "name": "Probe Run", "runner": true, "speed": 13, "length": 100,
  "look": {"sky": "day", "islands": 0}, "finale": {"kind": "runner-walls", "values": [10, 20]},
  "pieces": [{"kind": "gap", "z": 40, "length": 10}]
})";

struct ProbeCase {
    const char* what;
    int levelNo;  ///< 0-based
    float x, z;   ///< where the runner stands
    bool left, right;
};

TEST(RunnerEdgeProbes, FromLevelElevenEachSideTellsWhetherItIsOverTheGround) {
    RunnerScene s(5);  // one digit: the probes stand 3.4 units either side of the runner
    content::LevelLoad load = content::parseLevel(kGapLevel, "levels/runner/probe.json");
    ASSERT_TRUE(load) << load.error;
    content::buildLevelObject(s.world, *load.level).setActive(true);
    s.frames(2);
    // In order: the flags a row leaves are where the next one starts.
    const ProbeCase cases[] = {
        {"level 10 at the lane's right end: the probes are still", 9, 6.4f, 20, false, false},
        {"level 11 in the middle of the track", 10, 0, 20, false, false},
        {"the right side past the track's edge", 10, 6.4f, 20, false, true},
        {"the left side past the other edge, the right back on the ground", 10, -6.4f, 20, true, false},
        {"both sides over the gap", 10, 0, 45, true, true},
        {"back on the track after the gap", 10, 0, 60, false, false},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.what);
        s.hub->LevelNo = c.levelNo;
        s.runner->transform().setPosition({c.x, content::kTrackY + 0.05f, c.z});
        s.frames(3);
        EXPECT_EQ(s.hub->IsLeft, c.left);
        EXPECT_EQ(s.hub->IsRight, c.right);
    }
}

}  // namespace
}  // namespace game::test
