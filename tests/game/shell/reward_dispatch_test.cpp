// The reward dispatch by tag and the analytics gate, on a hub with no scene around it.

#include <gtest/gtest.h>

#include <climits>

#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/services/analytics_manager.h"
#include "game/shell/game_manager.h"
#include "shell_fixture.h"

namespace {

using shelltest::cloudEvents;

// Pays pending rewards through the hub and checks what reaches the preferences, the labels, the
// pop-up and the event log. A test puts a tag into game::Constants::WatchVideo(), calls
// GaveReward() and then reads the results back, the events from the recorder's file in a scratch
// folder. The pending tag is static and so outlives each fixture, which is why a test sets it
// before relying on it. The gate tests take away one condition at a time and look for events that
// stop arriving.
struct HubFixture {
    // Declared before the world and therefore destroyed after it, so the folder object outlives
    // the recorder that writes there.
    shelltest::ScratchDir dir;
    engine::World world;
    // These pointers are borrowed from objects that live in `world`; after a test destroys one of
    // them, its pointer must not be used again.
    game::DruvAnalysisManager* analytics = nullptr;
    game::GameManager* hub = nullptr;
    game::Label* cash = nullptr;
    game::Label* level = nullptr;
    engine::Object* popUp = nullptr;

    HubFixture() {
        world.device().setHeadless(true);
        // Installed before the manager exists. A manager that starts without a recorder keeps its
        // gate closed until it tries again ten seconds later, and no event of these tests would be
        // written.
        game::AnalyticsRecorder::install(world, dir.path());
        analytics = &world.createObject("Analytics").addComponent<game::DruvAnalysisManager>();
        shelltest::addAnalyticsPeers(world);
        engine::Object& hubObject = world.createObject("GameManager");
        hub = &hubObject.addComponent<game::GameManager>();
        cash = &world.createObject("Cash").addComponent<game::Label>();
        level = &world.createObject("Level").addComponent<game::Label>();
        popUp = &world.createObject("PopUp");
        hub->TotalCash = cash;
        hub->LevelNoText = level;
        hub->UpgradeBaseNumberPopUp = popUp;
        // One frame lets the components created above start before a test calls the hub.
        world.frame(1.0f / 60);
    }
    engine::Preferences& prefs() { return engine::preferences(world); }
    std::vector<std::string> events() { return cloudEvents(dir.path()); }
};

TEST(RewardDispatch, EachTagPaysItsRowOnceAndSendsItsClosedEvent) {
    struct Case {
        const char* tag;
        // The event names carry this number plus one, padded to three digits: 6 gives _007, 41
        // gives _042 and 122 gives _123.
        int levelNo;
        const char* closed;  // nullptr: the row sends none
        // Plain function pointers, so the lambdas in the table cannot capture; whatever they need
        // comes in as the parameter.
        void (*arrange)(engine::Preferences&);
        void (*check)(HubFixture&);
    };
    using P = engine::Preferences;
    // The second row guards the top of the range: adding 50 to INT_MAX - 10 must stop at INT_MAX
    // instead of wrapping to a negative number.
    const Case cases[] = {
        {"UpgradeBaseNumber", 6, "Rewarded_PopUpPannel_Upgrade_BaseNumber_Closed_007",
         [](P& p) { p.setInt(game::prefs::PlayerNumber, 10); },
         [](HubFixture& f) {
             // The reward adds 50 to the stored number, so 10 becomes 60, and paying it also
             // closes the pop-up.
             EXPECT_EQ(f.prefs().getInt(game::prefs::PlayerNumber), 60);
             EXPECT_FALSE(f.popUp->activeSelf());
         }},
        {"UpgradeBaseNumber", 0, "Rewarded_PopUpPannel_Upgrade_BaseNumber_Closed_001",
         [](P& p) { p.setInt(game::prefs::PlayerNumber, INT_MAX - 10); },
         [](HubFixture& f) { EXPECT_EQ(f.prefs().getInt(game::prefs::PlayerNumber), INT_MAX); }},
        {"UpgradeFireRange", 41, "Rewarded_PopUpPannel_UpgradeBase_Range_Closed_042",
         [](P& p) { p.setFloat(game::prefs::AttackRange, 5.0f); },
         [](HubFixture& f) { EXPECT_FLOAT_EQ(f.prefs().getFloat(game::prefs::AttackRange), 105.0f); }},
        {"UpgradeFireRate", 122, "Rewarded_PopUpPannel_UpgradeBase_FireRate_Closed_123",
         [](P& p) { p.setFloat(game::prefs::FireRateIncreas, 1.0f); },
         [](HubFixture& f) { EXPECT_FLOAT_EQ(f.prefs().getFloat(game::prefs::FireRateIncreas), 0.95f); }},
        {"UpgradeBaseNumberAndFireRate", 0, "Rewarded_PopUpPannel_Upgrade_BaseNumberAndFireRate_Closed_001",
         [](P&) {},
         [](HubFixture& f) {
             // Nothing was stored beforehand, so both values count from 0. The fire rate ends at
             // -0.05, as the reward does not stop at zero.
             EXPECT_EQ(f.prefs().getInt(game::prefs::PlayerNumber), 50);
             EXPECT_FLOAT_EQ(f.prefs().getFloat(game::prefs::FireRateIncreas), -0.05f);
             EXPECT_FALSE(f.popUp->activeSelf());
         }},
        {"FreeCash", 3, nullptr, [](P& p) { p.setInt(game::prefs::TotalCash, 100); },
         [](HubFixture& f) {
             // 200 is added to the stored 100, and the label on screen follows at once.
             EXPECT_EQ(f.prefs().getInt(game::prefs::TotalCash), 300);
             EXPECT_EQ(f.cash->text, "300");
         }},
        {"InFiniteTrack", 3, "PlayInfinite_Level", [](P&) {},
         [](HubFixture& f) { EXPECT_EQ(f.level->text, "Infinite Track"); }},
    };
    for (const Case& c : cases) {
        // A new hub for each row, so preferences and events left by one row cannot satisfy the
        // next.
        HubFixture f;
        c.arrange(f.prefs());
        f.hub->LevelNo = c.levelNo;
        game::Constants::WatchVideo() = c.tag;
        f.hub->GaveReward();
        c.check(f);
        std::vector<std::string> want;
        if (c.closed) want.push_back(c.closed);
        // The whole list is compared, so a second event fails the row, as does any event where
        // none is expected.
        EXPECT_EQ(f.events(), want) << c.tag;
        EXPECT_EQ(game::Constants::WatchVideo(), "") << c.tag;
    }
}

// The fixture leaves these rewards' targets unassigned on the hub. A known tag then stays pending
// so that it can be paid later, while an unknown one is cleared, since keeping it would leave it
// pending for good.
TEST(RewardDispatch, RowsWhoseTargetIsMissingGrantAndSendNothingAndKeepTheirTag) {
    struct Case {
        const char* tag;
        const char* left;  // the pending tag afterwards
    };
    const Case cases[] = {
        {"FireRangeIncrease", "FireRangeIncrease"},
        {"FireRateIncrease", "FireRateIncrease"},
        {"RangeGateRew", "RangeGateRew"},
        {"ClaimCompleteRew", "ClaimCompleteRew"},
        {"PlayerNumIncrease", "PlayerNumIncrease"},
        {"10KNumber", "10KNumber"},
        {"BaseNumber2X", "BaseNumber2X"},
        {"FireRate2X", "FireRate2X"},
        {"MergeNumberPlace", "MergeNumberPlace"},
        {"ReviePlayer", "ReviePlayer"},
        {"MergeNumberPlace3D", "MergeNumberPlace3D"},
        {"NoSuchReward", ""},  // no row can ever pay it
        {"", ""},
    };
    for (const Case& c : cases) {
        HubFixture f;
        // A known balance, so that a payment made by mistake would show.
        f.prefs().setInt(game::prefs::TotalCash, 100);
        game::Constants::WatchVideo() = c.tag;
        f.hub->GaveReward();
        EXPECT_EQ(f.events(), std::vector<std::string>{}) << c.tag;
        EXPECT_EQ(f.prefs().getInt(game::prefs::TotalCash), 100) << c.tag;
        EXPECT_EQ(game::Constants::WatchVideo(), c.left) << c.tag;
    }
}

TEST(RewardDispatch, AKeptTagIsPaidOnceItsTargetIsThere) {
    HubFixture f;
    // Level 6 appears as _007 in the closing event below.
    f.hub->LevelNo = 6;
    game::Constants::WatchVideo() = "FireRangeIncrease";
    f.hub->GaveReward();  // no auto-shooter yet: owed
    auto& shooter = f.world.createObject("Shooter").addComponent<game::PlayerShootController>();
    shooter._attackRange = 10;
    f.hub->shootController = &shooter;
    f.hub->GaveReward();
    EXPECT_FLOAT_EQ(shooter._attackRange, 12);
    EXPECT_EQ(game::Constants::WatchVideo(), "");
    f.hub->GaveReward();  // paid: nothing more
    EXPECT_FLOAT_EQ(shooter._attackRange, 12);
    // Three calls leave one event: the first had no target and the last had no tag, so neither
    // sent anything.
    EXPECT_EQ(f.events(), std::vector<std::string>{"Rewarded_FireRangeIncrease_Home_Closed_007"});
}

TEST(RewardDispatch, EachButtonPaysItsOwnTagAndAStaleTagIsNeverPaidAgain) {
    HubFixture f;
    f.hub->Revive();           // stores "ReviePlayer"
    f.hub->OnClickFreeCash();  // a second button before the first advert paid: its tag wins
    EXPECT_TRUE(game::GameManager::IsCash());
    f.hub->GaveReward();
    // Only the free cash is paid, from 0 to 200; the revive tag was overwritten before any
    // payment.
    EXPECT_EQ(f.prefs().getInt(game::prefs::TotalCash), 200);
    f.hub->GaveReward();  // a later advert with no new tag grants nothing
    EXPECT_EQ(f.prefs().getInt(game::prefs::TotalCash), 200);
    // Both events come from the button clicks. The free cash reward sends no closing event of its
    // own.
    EXPECT_EQ(f.events(), (std::vector<std::string>{"Clicl_Revive_Btn", "OnClickFreeCashRewardAd"}));
}

TEST(AnalyticsGate, SendsOnlyWhileAnalyticsAreOnAndNeverFailsOutward) {
    HubFixture f;
    f.hub->FireBaseEvents("One");
    f.analytics->sendAnalytics = false;
    f.hub->FireBaseEvents("Two");
    f.analytics->sendAnalytics = true;
    // Takes the manager away with its flag switched on again, so the missing manager alone is what
    // stops the third event.
    f.world.destroy(f.analytics->object());
    f.world.frame(1.0f / 60);
    f.hub->FireBaseEvents("Three");  // no manager: logged, nothing sent, nothing thrown
    EXPECT_EQ(f.events(), std::vector<std::string>{"One"});
}

// The manager stays alive and switched on here, which leaves the absent advert controller as the
// only reason for the second event to be held back.
TEST(AnalyticsGate, SendsNothingWithoutTheAdvertController) {
    HubFixture f;
    f.hub->FireBaseEvents("One");
    f.world.destroy(game::AdController::instance->object());
    f.world.frame(1.0f / 60);
    f.hub->FireBaseEvents("Two");
    EXPECT_EQ(f.events(), std::vector<std::string>{"One"});
}

TEST(AnalyticsGate, StaysClosedWithoutARecorderAndRetriesEveryTenSeconds) {
    engine::World world;
    auto& manager = world.createObject("Analytics").addComponent<game::DruvAnalysisManager>();
    // The manager makes its first attempt in this second, with no recorder to be found.
    shelltest::run(world, 1);
    EXPECT_FALSE(manager.sendAnalytics);
    shelltest::ScratchDir dir;
    game::AnalyticsRecorder::install(world, dir.path());
    // Ten more seconds reach past the next attempt, which finds the recorder and opens the gate
    // without a new manager.
    shelltest::run(world, 10);
    EXPECT_TRUE(manager.sendAnalytics);
}

}  // namespace
