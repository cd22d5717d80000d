// The number runner's level ends, played in the main scene as a player plays them: a free tap,
// the runner keeps to the middle of the lane, the level's finale ends the run, the level-complete
// panel's multiplier is claimed with a rewarded advert (the local stand-in plays it to its end)
// or declined, the runner's number is banked into "TotalCash" and the main scene comes back.

#include <gtest/gtest.h>

#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "game/common/pref_keys.h"
#include "game/runner/finales.h"
#include "game/runner/level_end_multipliers.h"
#include "game/runner/runner_number.h"
#include "game/runner/trigger_controller.h"
#include "game/shell/game_manager.h"
#include "game/shell/shell_fixture.h"
#include "game/stage/object_mover.h"
#include "platform/local/local_ad_network.h"
#include "playtest/runner_session.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace {

class RunnerFinale : public ::testing::Test, protected runnertest::RunnerSession {
protected:
    /// The main scene in the runner mode on `level` (1-based), with `cash` stored.
    void boot(int level, std::int32_t cash) {
        runtime = playtest::startLevel({.level = level, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime);
        prefs().setInt(game::prefs::RunMode, 1);
        prefs().setInt(game::prefs::TotalCash, cash);
        world().loadScene("Ardentfall");
        ASSERT_TRUE(until([] { return bool(game::Number::Instance); }, 5));
        until([] { return false; }, 0.5f);
        levelBefore = prefs().getInt(game::prefs::CurrentLevel);
    }

    int levelBefore = 0;
};

TEST_F(RunnerFinale, TheStairsAreClimbedAtDoubleSpeedAndTheClaimedSlotIsBankedBeforeTheReload) {
    boot(1, 1000);
    tap();
    // Into the staircase: the climb runs at double speed.
    float fastest = 1;
    ASSERT_TRUE(until(
        [&] {
            fastest = std::max(fastest, world().time().timeScale());
            return panelUp() || !game::TriggerController::Instance ||
                   game::TriggerController::Instance->IsFail;
        },
        90));
    ASSERT_TRUE(panelUp()) << "the level did not end on the stairs";
    EXPECT_EQ(fastest, game::kStairTimeScale);
    EXPECT_EQ(world().time().timeScale(), 1) << "the settled climb gives the game its speed back";
    EXPECT_TRUE(game::ObjectMover::Instance->IsCompleteBounce);
    EXPECT_EQ(prefs().getInt(game::prefs::CurrentLevel), levelBefore + 1);
    EXPECT_EQ(sent("Complete_level_1"), 1);
    std::int32_t carried = game::Number::Instance->number;
    ASSERT_GT(carried, 0);

    // Level 1 (index 0) ends on the slider: the claim stops the handle and asks for the advert.
    auto* slider = game::horizontalSpiner::Instance.get();
    ASSERT_TRUE(slider && slider->object().activeInHierarchy());
    // The level end's interstitial plays first and closes itself.
    auto* network = platform::local::LocalAdNetwork::of(world());
    ASSERT_NE(network, nullptr);
    until([&] { return bool(network->fullScreen()); }, 3);
    ASSERT_TRUE(until([&] { return !network->fullScreen(); }, 20));
    until([] { return false; }, 0.5f);
    // The finale stored the level's cash with the level, before the panel's coins.
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), 1000 + carried);
    press(slider->object(), "Claim_Btn");
    int slot = game::sliderSlot(slider->stopAt, int(slider->RewardMulti.size()));
    std::int32_t multiplier = slider->RewardMulti[size_t(slot)];
    EXPECT_EQ(sent("CompleteLeve_RewardedAd1"), 1);
    // The advert plays to its end and pays: the multiplied cash is stored in that frame.
    ASSERT_TRUE(until([&] { return slider->oneTimeAd; }, 25)) << "the advert did not pay";
    EXPECT_EQ(game::Number::Instance->number, carried * multiplier);
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), 1000 + carried * multiplier)
        << "the paid multiplier waited for the coins";
    // A second later the coins show it, then the reload; nothing is banked again.
    engine::Ref<game::Number> before(*game::Number::Instance);
    ASSERT_TRUE(until([&] { return !before; }, 25)) << "the main scene did not come back";
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), 1000 + carried * multiplier);
    ASSERT_TRUE(until([] { return bool(game::Number::Instance); }, 5));
    EXPECT_EQ(world().activeScene()->name, "Ardentfall");
    EXPECT_EQ(world().time().timeScale(), 1);
}

}  // namespace

namespace {

/// Each finale banks the number the runner ends with, once: what a decline leaves it (the needle
/// reads it, the slider shows it), added to the stored cash and held at the 32-bit top. The cash
/// is stored with the level at the finale, so a game torn down while the panel is up finds both
/// when it starts again on the same store.
struct BankCase {
    const char* what;
    int level;
    std::int32_t cash;
    bool saturates;
    bool tornDownAtPanel = false;
};

class RunnerBanking : public RunnerFinale, public ::testing::WithParamInterface<BankCase> {};

TEST_P(RunnerBanking, TheDeclinedLevelEndBanksTheNumberOnce) {
    const BankCase& c = GetParam();
    boot(c.level, c.cash);
    tap();
    ASSERT_TRUE(until(
        [&] {
            return panelUp() || !game::TriggerController::Instance ||
                   game::TriggerController::Instance->IsFail;
        },
        90));
    ASSERT_TRUE(panelUp()) << c.what << ": the level did not end at its finale";
    EXPECT_EQ(prefs().getInt(game::prefs::CurrentLevel), levelBefore + 1);
    EXPECT_EQ(sent("Complete_level_" + std::to_string(c.level)), 1);
    std::int32_t carried = game::Number::Instance->number;
    auto* hub = game::GameManager::Instance.get();
    engine::Object* shown = nullptr;
    for (const char* name : {"SliderPanel", "NeedlePanel"})
        if (engine::Object* p = hub->CompletePannel->find(name); p && p->activeInHierarchy()) shown = p;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), c.level % 2 == 1 ? "SliderPanel" : "NeedlePanel");
    std::int64_t expected = std::int64_t(c.cash) + carried;
    std::int32_t banked = c.saturates ? 2'147'483'647 : std::int32_t(expected);
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), banked) << "stored with the level, at the finale";
    if (c.tornDownAtPanel) {
        runtime.reset();  // the store is closed with the panel still up
        runtime = playtest::startLevel({.level = 0, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime);
        ASSERT_TRUE(until([] { return bool(game::Number::Instance); }, 5));
        until([] { return false; }, 2);
        EXPECT_EQ(prefs().getInt(game::prefs::CurrentLevel), levelBefore + 1);
        EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), banked) << "the restart finds the cash, once";
        return;
    }
    auto* network = platform::local::LocalAdNetwork::of(world());
    until([&] { return bool(network->fullScreen()); }, 3);
    ASSERT_TRUE(until([&] { return !network->fullScreen(); }, 20));
    ASSERT_TRUE(until([&] { return shown->find("NoThanks_Btn")->activeInHierarchy(); }, 3));
    press(*shown, "NoThanks_Btn");
    engine::Ref<game::Number> before(*game::Number::Instance);
    ASSERT_TRUE(until([&] { return !before; }, 25)) << "the main scene did not come back";
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), banked);
    ASSERT_TRUE(until([] { return bool(game::Number::Instance); }, 5));
    until([] { return false; }, 2);
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), banked) << "banked once";
}

INSTANTIATE_TEST_SUITE_P(Finales, RunnerBanking,
                         ::testing::Values(BankCase{"stairs", 1, 500, false},
                                           BankCase{"numbered walls", 2, 500, false},
                                           BankCase{"greater number", 3, 500, false},
                                           BankCase{"walls at the top of the cash", 2, 2'147'483'640, true},
                                           BankCase{"stairs torn down at the slider", 1, 500, false, true},
                                           BankCase{"walls torn down at the needle", 2, 500, false, true}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
