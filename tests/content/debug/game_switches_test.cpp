// The game's debug switches sit in the engine's registry, and "lanes" draws where the player
// mover clamps the player, around the player, only while it is on.
#include "content/debug/game_switches.h"

#include <gtest/gtest.h>

#include "engine/core/debug/debug_switches.h"
#include "engine/core/world.h"
#include "engine/render/debug_draw.h"
#include "game/stage/object_mover.h"

namespace content {
namespace {

TEST(GameSwitches, AreDeclaredOnceBesideTheEngines) {
    switches::declare();
    // Counted after the first declaration and compared only with itself, so the number of engine
    // switches does not matter.
    const size_t count = engine::debug::all().size();
    switches::declare();
    EXPECT_EQ(engine::debug::all().size(), count);
    for (std::string_view name : {switches::Lanes, switches::Adverts, switches::Offline}) {
        const engine::debug::Switch* s = engine::debug::find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->on) << name;
        EXPECT_FALSE(s->help.empty()) << name;
    }
}

// One player with a mover whose limits are not symmetric, so a line mirrored or drawn at the wrong
// limit shows up.
class LaneLimits : public ::testing::Test {
protected:
    void SetUp() override {
        switches::declare();
        engine::Object& player = world.createObject("Player");
        // The player stands off the origin on all three axes, so lines placed around the origin
        // would fail.
        player.transform().setPosition({1.0f, -7.0f, 30.0f});
        mover = &player.addComponent<game::ObjectMover>();
        mover->SwapLeftLimit = -5.5f;
        mover->SwapRightLimit = 6.0f;
    }
    // The registry outlives the fixture, so a switch left on would reach later tests that expect
    // it off.
    void TearDown() override { engine::debug::set(switches::Lanes, false); }

    engine::World world;
    game::ObjectMover* mover = nullptr;
    engine::render::DebugDraw overlay;
};

TEST_F(LaneLimits, DrawNothingWhileTheSwitchIsOff) {
    switches::drawLaneLimits(world, overlay);
    EXPECT_EQ(overlay.lineCount(), 0u);
}

TEST_F(LaneLimits, DrawALineAlongTheTrackAtEachLimit) {
    // The mover is already the current instance though no frame has run.
    ASSERT_EQ(game::ObjectMover::Instance.get(), mover);
    engine::debug::set(switches::Lanes, true);
    switches::drawLaneLimits(world, overlay);
    // Stops here on a wrong count, because the loop reads four vertices.
    ASSERT_EQ(overlay.lineCount(), 2u);
    const auto& v = overlay.lineVertices();
    const float limits[] = {-5.5f, 6.0f};
    for (size_t line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const glm::vec3 from = v[2 * line].position, to = v[2 * line + 1].position;
        // The limit is a world x, not an offset from the player at x = 1, which would give -4.5.
        EXPECT_FLOAT_EQ(from.x, limits[line]);
        EXPECT_FLOAT_EQ(to.x, limits[line]);
        EXPECT_FLOAT_EQ(from.y, -7.0f);  // at the player's height
        EXPECT_LT(from.z, 30.0f);        // from behind the player to ahead of it
        EXPECT_GT(to.z, 30.0f);
    }
}

TEST_F(LaneLimits, DrawNothingForTheMoverOfAnotherWorld) {
    // With the switch on, only the difference of worlds can keep the overlay empty.
    engine::debug::set(switches::Lanes, true);
    engine::World other;
    switches::drawLaneLimits(other, overlay);
    EXPECT_EQ(overlay.lineCount(), 0u);
}

}  // namespace
}  // namespace content
