// Whole runs of the number runner's test track, as the game boots on a phone (consent, splash,
// the main scene, then "Runner Test Track"), played through the game's own input: a free tap
// starts the run and one dragged finger steers. A runner that keeps to the middle meets every
// piece in its lane and fails at the solid 99, which replays the track; one that steers right
// passes it, bursts the finish walls its number reaches and stops at the next.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/common/ui_types.h"
#include "game/run/player/number_player.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/services/analytics_recorder.h"
#include "game/shell/game_manager.h"
#include "game/shell/shell_fixture.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

class RunnerTestTrack : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = playtest::startLevel(
            {.scene = "Runner Test Track", .level = 1, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime) << "the game did not reach the runner's test track";
        levelBefore = pref(game::prefs::CurrentLevel);
        eventsBefore = events().size();
        idle(0.3f);
    }

    engine::World& world() { return runtime->world(); }
    int pref(std::string_view key) { return engine::preferences(world()).getInt(key); }
    game::TriggerController* hub() { return game::TriggerController::Instance.get(); }
    game::Number* number() { return game::Number::Instance.get(); }
    glm::vec3 runnerAt() { return number()->transform().position(); }

    void frame() { world().frame(kFrame); }
    void idle(float seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) frame();
    }
    bool until(const std::function<bool()>& done, float seconds) {
        return playtest::stepUntil(*runtime, done, seconds);
    }

    /// A press and release at a point of the screen no interface element covers.
    void tapToStart() {
        engine::Input& input = world().input();
        glm::vec2 at{input.screenWidth() * 0.5f, input.screenHeight() * 0.42f};
        ASSERT_FALSE(game::pointerOverUi(world(), at));
        input.pointerMove(at);
        input.pointerDown(at);
        frame();
        input.pointerUp(at);
        frame();
        ASSERT_TRUE(game::GameManager::Instance->IsPlayerRun) << "the free tap did not start the run";
    }

    /// One finger dragged sideways until the runner stands right of `x` (world units).
    void steerRightOf(float x) {
        engine::Input& input = world().input();
        glm::vec2 at{input.screenWidth() * 0.3f, input.screenHeight() * 0.3f};
        input.pointerMove(at);
        input.pointerDown(at);
        frame();
        for (int i = 0; i < 120 && runnerAt().x < x; ++i) {
            at.x += 12;
            input.pointerMove(at);
            frame();
        }
        input.pointerUp(at);
        frame();
    }

    /// The cloud events since the track was loaded.
    std::vector<std::string> events() const {
        std::vector<std::string> out = shelltest::cloudEvents(dir.path());
        if (out.size() >= eventsBefore) out.erase(out.begin(), out.begin() + std::ptrdiff_t(eventsBefore));
        return out;
    }
    int count(const std::string& event) const {
        std::vector<std::string> got = events();
        return int(std::count(got.begin(), got.end(), event));
    }

    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
    int levelBefore = 0;
    size_t eventsBefore = 0;
};

TEST_F(RunnerTestTrack, KeepingToTheMiddleMeetsEveryLanePieceThenFailsOnceAtTheLargerNumber) {
    ASSERT_EQ(number()->number, 2) << "the runner starts on its seeded base number";
    tapToStart();
    // The gate, the pickup and the doubling: 2 + 5 = 7, + 3 = 10, x 2 = 20.
    ASSERT_TRUE(until([&] { return runnerAt().z > 58; }, 20));
    EXPECT_EQ(number()->number, 20);
    EXPECT_EQ(game::NumberValue::Instacne->Value, 20);
    // The "-N" block wears the number down while it holds the runner back.
    ASSERT_TRUE(until([&] { return runnerAt().z > 75; }, 20));
    EXPECT_LT(number()->number, 20);
    EXPECT_GT(number()->number, 14);
    std::int32_t worn = game::NumberValue::Instacne->Value;
    EXPECT_EQ(number()->number, worn) << "the wear moves both values together";
    // The factor gate (x1.5, truncated), then the jump over the gap: no fall.
    ASSERT_TRUE(until([&] { return runnerAt().z > 150; }, 20));
    EXPECT_EQ(number()->number, std::int32_t(1.5f * float(worn)));
    EXPECT_FALSE(hub()->IsFail) << "the jump pad carried the runner over the gap";
    EXPECT_GT(runnerAt().y, -9) << "the runner is back on the track";
    // The minus gate takes 3, then the solid 99 ends the run.
    ASSERT_TRUE(until([&] { return hub()->IsFail; }, 30));
    EXPECT_EQ(number()->number, std::int32_t(1.5f * float(worn)) - 3);
    EXPECT_GT(runnerAt().z, 270);
    // The replay: the digits break, one interstitial, then the track loads again.
    engine::Ref<game::TriggerController> failed(*hub());
    ASSERT_TRUE(until([&] { return !failed; }, 20)) << "the failed run was not replayed";
    idle(0.5f);
    EXPECT_EQ(world().activeScene()->name, "Runner Test Track");
    ASSERT_NE(hub(), nullptr);
    EXPECT_FALSE(hub()->IsFail);
    EXPECT_EQ(number()->number, 2);
    EXPECT_EQ(pref(game::prefs::CurrentLevel), levelBefore);
    EXPECT_EQ(count("Fail_GreaterNoCollide_level_1"), 1);
    EXPECT_EQ(count("ad_interstitial"), 1) << "one fail asks for one interstitial";
}

TEST_F(RunnerTestTrack, SteeringPastTheLargerNumberBurstsTheSmallerWallsAndStopsAtTheNext) {
    tapToStart();
    ASSERT_TRUE(until([&] { return runnerAt().z > 262; }, 40));
    ASSERT_FALSE(hub()->IsFail);
    steerRightOf(5.0f);
    EXPECT_GT(runnerAt().x, 5.0f) << "the finger did not steer the runner";
    ASSERT_TRUE(until([&] { return number()->Iscomplete || hub()->IsFail; }, 10));
    ASSERT_TRUE(number()->Iscomplete)
        << "the finish line was not reached; the runner stopped at " << runnerAt().x << ", " << runnerAt().z;
    EXPECT_FALSE(hub()->IsFail);
    EXPECT_TRUE(hub()->Iscomplete);
    // The walls of 5 and 10 burst, the 40 stops the runner: the level counts once, the panel follows.
    std::int32_t carried = number()->number;
    ASSERT_GT(carried, 10);
    ASSERT_LT(carried, 40);
    ASSERT_TRUE(until([&] { return game::GameManager::Instance->CompletePannel->activeSelf(); }, 8));
    EXPECT_TRUE(hub()->IsLastObstacle);
    int burst = 0;
    for (auto* wall : world().findObjectsOfType<game::CompleteObstacleValue>(true))
        burst += !wall->object().activeSelf();
    EXPECT_EQ(burst, 2);
    EXPECT_EQ(pref(game::prefs::CurrentLevel), levelBefore + 1);
    EXPECT_EQ(count("Complete_level_1"), 1);
    float z = runnerAt().z;
    idle(1.0f);
    EXPECT_NEAR(runnerAt().z, z, 0.01f) << "the runner stands at the finish";
}

}  // namespace
