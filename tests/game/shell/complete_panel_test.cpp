// The level-complete panel with its one-time review prompt, and the countdown panels.

#include <gtest/gtest.h>

#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/services/ad_controller.h"
#include "game/services/analytics_manager.h"
#include "game/shell/game_manager.h"
#include "platform/local/local_store_review.h"
#include "shell_fixture.h"

namespace {

// Drives a hub directly in a headless world and checks what finishing a level and the countdown
// leave behind. The services go in before the hub, and its panels and label are wired before the
// one frame that starts it. Tests then call the hub and read the results from panel states, the
// store's request count, the preferences and the analytics lines written to the scratch folder.
// The raw pointers refer to objects of the world, so they last only as long as the fixture.
struct PanelFixture {
    shelltest::ScratchDir dir;
    engine::World world;
    platform::local::LocalStoreReview* review = nullptr;
    game::GameManager* hub = nullptr;
    engine::Object* panel = nullptr;
    engine::Object* timerPanel = nullptr;
    game::Label* timerText = nullptr;

    PanelFixture() {
        world.device().setHeadless(true);
        game::AnalyticsRecorder::install(world, dir.path());
        review = &platform::local::LocalStoreReview::install(world, dir.path());
        // The review flow goes through the advert controller's in-app review manager.
        shelltest::addAnalyticsPeers(world);
        hub = &world.createObject("GameManager").addComponent<game::GameManager>();
        panel = &world.createObject("CompletePannel");
        // Starts hidden, so an active panel later can only be the hub's doing.
        panel->setActive(false);
        timerPanel = &world.createObject("TimerPanel");
        timerText = &world.createObject("TimerText").addComponent<game::Label>();
        hub->CompletePannel = panel;
        hub->timeradpanel = timerPanel;
        hub->timerText = timerText;
        world.frame(1.0f / 60);
    }
    engine::Preferences& prefs() { return engine::preferences(world); }
    // Hides the panel again first, so each call has to show it anew. The level number is
    // zero-based: 0 is the first level.
    void complete(int levelNo) {
        panel->setActive(false);
        hub->LevelNo = levelNo;
        hub->ShowCompletePannel();
        shelltest::run(world, 0.1f);  // the store answers in a later frame
    }
};

TEST(CompletePanel, AsksForAReviewOnceFromTheSecondLevelOnAndOnlyOnline) {
    PanelFixture f;
    f.complete(0);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_EQ(f.review->requests(), 0);  // never on the first level

    f.world.device().setInternetReachable(false);
    f.complete(1);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_EQ(f.review->requests(), 0);
    EXPECT_EQ(f.prefs().getInt(game::prefs::RatingReview), 0);  // asks again next time

    f.world.device().setInternetReachable(true);
    f.complete(2);
    EXPECT_EQ(f.review->requests(), 1);
    EXPECT_EQ(f.prefs().getInt(game::prefs::RatingReview), 1);
    f.complete(3);
    EXPECT_EQ(f.review->requests(), 1);
}

TEST(CompletePanel, ReportsTheLevelEndWithTheStoredCounter) {
    PanelFixture f;
    // Counter 6 and level number 5 differ so that the reported "7" can only be the stored counter
    // plus one; the hub's own number would give "6".
    f.prefs().setInt(game::prefs::CurrentLevel, 6);
    f.complete(5);
    auto lines = shelltest::recorded(f.dir.path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].service, game::analytics::GameAnalytics);
    EXPECT_EQ(lines[0].event, "LEVEL_ANALYSIS");
    EXPECT_EQ(lines[0].params, (nlohmann::json{{"LEVEL", "7"}, {"STATUS", "Completed"}}));
    EXPECT_EQ(lines[1].event, "LevelEnded");
}

TEST(CompletePanel, WithoutAPanelNothingIsShownAndNothingReported) {
    PanelFixture f;
    f.hub->CompletePannel = nullptr;
    f.hub->ShowCompletePannel();
    EXPECT_EQ(shelltest::recorded(f.dir.path()).size(), 0u);
}

TEST(Countdown, CountsDownFromTenThenEndsAndASecondOneEndsAtOnce) {
    PanelFixture f;
    // Starts at 2 so that the 1 read at the end must have been written by the countdown.
    f.prefs().setInt(game::prefs::AdValue, 2);
    std::vector<std::string> shown;
    f.hub->timerad();
    // Ten seconds of frames cap the loop in case the panel never closes. Only changes of text are
    // kept, so ten entries stand for some 600 frames.
    for (int i = 0; i < 60 * 10 && f.timerPanel->activeSelf(); ++i) {
        if (shown.empty() || shown.back() != f.timerText->text) shown.push_back(f.timerText->text);
        f.world.frame(1.0f / 60);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "09", "08", "07", "06", "05", "04", "03", "02", "01"}));
    EXPECT_FALSE(f.timerPanel->activeSelf());
    EXPECT_EQ(f.prefs().getInt(game::prefs::AdValue), 1);  // the interstitial path stores 1

    f.timerPanel->setActive(true);
    f.timerText->text = "";
    // No frame runs before the checks, so the panel has to close inside this call, without writing
    // a new number.
    f.hub->timerad();  // the time is used up: the end comes at the first step
    EXPECT_FALSE(f.timerPanel->activeSelf());
    EXPECT_EQ(f.timerText->text, "");
}

}  // namespace
