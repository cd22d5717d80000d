// Levels of the shipped game played by the playtest bot from a store on disk, as a player's session
// goes: the store is written before the game starts, the game boots through the consent scene and
// the splash to "Ardentfall", which shows the stored level, and what the run leaves behind is read
// back from the same file once the game has closed it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/storage/preferences.h"
#include "game/common/pref_keys.h"
#include "game/run/player/number_player.h"
#include "game/run/track/hexagon.h"
#include "game/stage/object_mover.h"
#include "playtest/bot.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

using playtest::Bot;
using playtest::BotSettings;
using playtest::Outcome;
using playtest::RunResult;

bool overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

class ShippedLevel : public ::testing::Test {
protected:
    std::filesystem::path store() const { return dir.path() / "prefs.db"; }

    /// The store a returning player's phone holds: the tutorial done, a starting number and cash.
    void writeStore(std::int32_t playerNumber, std::int32_t cash) {
        engine::Preferences prefs = engine::Preferences::open(store()).value();
        prefs.setInt(game::prefs::SetnumFirst, 1);
        prefs.setInt(game::prefs::PlayerNumber, playerNumber);
        prefs.setInt(game::prefs::TotalCash, cash);
        prefs.close();
    }

    /// Boots the game on the store and plays `level` (1-based) with the bot.
    RunResult play(int level, BotSettings settings = {}) {
        runtime = playtest::startLevel({.level = level, .dataFolder = dir.path(), .draw = false});
        if (!runtime) {
            ADD_FAILURE() << "the game did not reach Ardentfall";
            return {};
        }
        bot = std::make_unique<Bot>(*runtime, std::move(settings));
        return bot->play();
    }

    /// Closes the game, then reads `key` from the file it stored into.
    int storedAfterwards(std::string_view key) {
        bot.reset();
        runtime.reset();
        return engine::Preferences::open(store())->getInt(key);
    }

    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
    std::unique_ptr<Bot> bot;
};

// A number this large banks its own tenth: 214,748,364 was the largest whose tenth used to come
// out right, and every number above it banked 21,474,836.
TEST_F(ShippedLevel, ANumberAboveTwoHundredMillionBanksItsOwnTenth) {
    writeStore(300'000'000, 1'000);
    RunResult run = play(2, {.needle = playtest::NeedleAnswer::Decline});
    ASSERT_EQ(run.outcome, Outcome::Completed) << run.reason;
    ASSERT_GT(run.number, 214'748'364);
    // The tenth, rounded to a 32-bit float as the bank does (exact below 16,777,216).
    const std::int32_t tenth = static_cast<std::int32_t>(static_cast<float>(run.number / 10));
    EXPECT_GT(tenth, 21'474'836);
    EXPECT_EQ(run.cashBanked, tenth);
    EXPECT_EQ(storedAfterwards(game::prefs::TotalCash), 1'000 + tenth);
}

// The right-hand lane of this level holds hexagons that the bullets break open before the number
// gets there. The bot leaves the steering to a finger of the test's own, which takes the number
// into that lane, through the first hexagon and on.
TEST_F(ShippedLevel, ARunThroughABrokenHexagonGoesOn) {
    writeStore(1, 0);
    constexpr float kLane = 5.9f;      // world x of the level's right-hand hexagons
    constexpr float kFingerStep = 30;  // screen units a frame, as a quick thumb moves
    constexpr float kRunOnUnits = 12;  // world units past the hexagon that show the run goes on
    glm::vec2 finger{300, 1300};
    bool fingerDown = false, stoppedThere = false;
    std::optional<float> brokenAtZ;
    BotSettings settings{
        .strategy = playtest::Strategy::Straight, .timeoutSeconds = 40, .afterFrame = [&] {
            auto* number = game::NumberPlayer::Instance.get();
            auto* mover = game::ObjectMover::Instance.get();
            if (!number || !mover || !number->AllNumberCollider) return false;
            engine::Input& input = runtime->world().input();
            if (!fingerDown) {
                input.pointerMove(finger);
                input.pointerDown(finger);
                fingerDown = true;
            } else if (float gap = kLane - mover->transform().position().x; gap > 0.05f) {
                finger.x += std::min(kFingerStep, gap / mover->speed);
                input.pointerMove(finger);
            }
            const engine::Bounds player = number->AllNumberCollider->bounds();
            for (auto* hexagon : runtime->world().findObjectsOfType<game::MoneyHexagonListiner>()) {
                auto* box = hexagon->object().getComponent<engine::BoxCollider>();
                if (!hexagon->broken() || !box || !overlap(box->bounds(), player)) continue;
                if (!brokenAtZ) brokenAtZ = hexagon->object().transform().position().z;
                stoppedThere = stoppedThere || number->isHexaTrigger || !mover->enabled();
            }
            return brokenAtZ && mover->transform().position().z > *brokenAtZ + kRunOnUnits;
        }};
    RunResult run = play(4, settings);
    ASSERT_TRUE(brokenAtZ) << "the number never went through a broken hexagon: " << run.reason;
    EXPECT_FALSE(stoppedThere) << "the broken hexagon stopped the run";
    EXPECT_EQ(run.outcome, Outcome::Stopped) << run.reason;
    auto* number = game::NumberPlayer::Instance.get();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->ReviveCounter, 0) << "a revive was offered";
    EXPECT_TRUE(game::ObjectMover::Instance && game::ObjectMover::Instance->enabled());
}

}  // namespace
