// The second network's adverts where a player meets them: the app-open advert when the game comes
// back from the background (on a UTC clock the test sets), its three-tier waterfall, and the
// medium rectangle of a panel that opens and closes.

#include <gtest/gtest.h>

#include "game/services/ad_constants.h"
#include "game/services/admob_ad_controller.h"
#include "game/services/app_open_ads.h"
#include "platform/clock.h"
#include "second_network_rig.h"

using game::AppOpenAdManager;
using std::chrono::hours;
using std::chrono::seconds;
using test::SecondNetworkRig;

namespace {

/// A started second network and an app-open launcher that listens for the return to the game.
struct AppOpenRig : SecondNetworkRig {
    platform::UtcClock* utc = nullptr;
    AppOpenRig() {
        utc = &platform::UtcClock::of(world);
        // The wall clock starts at a fixed moment, so the age of an advert is set by the test and
        // does not depend on the machine's date.
        utc->pin(std::chrono::sys_days{std::chrono::year{2027} / 1 / 2} + hours(9));
        world.createObject("AppOpenAdLauncher").addComponent<DruvAdmobOpenAds::AppOpenAdLauncher>();
        second->initialize(nullptr);
        seconds_(1);
    }
    void seconds_(double s) { SecondNetworkRig::seconds(s); }
    /// The window minimised and restored.
    void awayAndBack() {
        // Both halves need frames: the launcher reacts to the return, and the frames after it give
        // the advert time to go up before the test looks.
        world.setPaused(true);
        frames(2);
        world.setPaused(false);
        frames(2);
    }
    size_t shows() const { return ops("second", "show").size(); }
    // Units in the order they were requested, repeats included, so a test can compare the whole
    // path through the tiers. Loads of other formats are left out.
    std::vector<std::string> loadedUnits() const {
        std::vector<std::string> out;
        for (auto& j : ops("second", "load"))
            if (j["format"] == "app_open") out.push_back(j["unit"]);
        return out;
    }
};

// The limit itself is already too old: one second under four hours is shown, exactly four hours is
// not.
TEST(AppOpen, ShowsOnReturnOnlyWhileStrictlyYoungerThanFourHours) {
    const struct {
        std::chrono::system_clock::duration age;
        bool shown;
    } cases[] = {{seconds(5), true}, {hours(4) - seconds(1), true}, {hours(4), false}, {hours(30), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::chrono::duration_cast<seconds>(c.age).count());
        AppOpenRig rig;
        AppOpenAdManager& manager = AppOpenAdManager::Instance();
        manager.LoadAOA();
        rig.seconds_(2);
        // Without this check the rows that expect no advert would also pass when none had been
        // loaded.
        ASSERT_TRUE(manager.ad);
        rig.utc->advance(c.age);
        rig.awayAndBack();
        EXPECT_EQ(rig.shows(), c.shown ? 1u : 0u);
        EXPECT_EQ(rig.second->appOpenUp().has_value(), c.shown);
        // A stale advert is not shown; a new load replaces it.
        EXPECT_EQ(rig.loadedUnits().size(), c.shown ? 1u : 2u);
        if (c.shown) {
            EXPECT_TRUE(game::AdConstants::resumeFromAds()) << "its own screen is no return to the game";
            // Closing the advert is what lowers both flags and starts the next load, so the second
            // entry in the list appears only after this step.
            ASSERT_TRUE(rig.second->closeAppOpen());
            rig.frames(2);
            EXPECT_FALSE(manager.isShowingAd);
            EXPECT_FALSE(game::AdConstants::resumeFromAds());
            EXPECT_EQ(rig.loadedUnits().size(), 2u) << "the close loads the next";
        }
    }
}

TEST(AppOpen, AReturnFromAFullScreenAdvertShowsNothingButTheNextReturnDoes) {
    AppOpenRig rig;
    AppOpenAdManager::Instance().LoadAOA();
    rig.seconds_(2);
    game::AdConstants::resumeFromAds() = true;  // an interstitial has just closed
    rig.awayAndBack();
    EXPECT_EQ(rig.shows(), 0u);
    // The flag works once. It swallows this return only, and the advert loaded earlier is still
    // there for the next one.
    EXPECT_FALSE(game::AdConstants::resumeFromAds()) << "the first check clears it";
    rig.awayAndBack();
    EXPECT_EQ(rig.shows(), 1u);
}

TEST(AppOpen, TheWaterfallWalksThreeTiersOnceAndStartsAgainFromTheFirst) {
    AppOpenRig rig;
    AppOpenAdManager& manager = AppOpenAdManager::Instance();
    const std::vector<std::string> tiers = {game::AdsIds::AppOpenAdTier1(), game::AdsIds::AppOpenAdTier2(),
                                            game::AdsIds::AppOpenAdTier3()};
    // Each scripted result is used up by one load, so three of them make all three tiers fail.
    for (int i = 0; i < 3; ++i) rig.second->scriptAppOpenLoad(false);
    manager.LoadAOA();
    rig.seconds_(5);
    EXPECT_EQ(rig.loadedUnits(), tiers);
    // Tiers count from 1, and the index is back at the first after the failed walk.
    EXPECT_EQ(manager.tierIndex, 1);
    EXPECT_FALSE(manager.ad);
    EXPECT_EQ(manager.loadsInFlight(), 0) << "the waterfall stops after the third tier";

    // The next request starts at tier 1; a fill at tier 2 sets the tier back to 1.
    rig.second->scriptAppOpenLoad(false);
    manager.LoadAOA();
    rig.seconds_(3);
    std::vector<std::string> expected = tiers;
    expected.insert(expected.end(), {tiers[0], tiers[1]});
    // Five requests in all: three from the first walk, then the scripted failure at tier 1 and the
    // fill at tier 2. Tier 3 is not asked a second time.
    EXPECT_EQ(rig.loadedUnits(), expected);
    EXPECT_TRUE(manager.ad);
    EXPECT_EQ(manager.tierIndex, 1);
}

TEST(AppOpen, TheLauncherHoldsTheShowOnLoadBackInTheFirstSession) {
    for (int session : {1, 2}) {
        SCOPED_TRACE(session);
        SecondNetworkRig rig;
        // The session number is stored before the launcher exists, so the launcher finds it in its
        // first frame.
        engine::preferences(rig.world).setInt("GameSession", session);
        auto& launcher =
            rig.world.createObject("Launcher").addComponent<DruvAdmobOpenAds::AppOpenAdLauncher>();
        launcher.showShowOpenAdOnOpen = true;
        launcher.shouldSkipOnFirstSession = true;
        rig.frames(1);
        // Both launcher switches are on in both passes, so the session number alone makes the
        // difference: the manager gets false in session 1 and true in session 2.
        EXPECT_EQ(AppOpenAdManager::Instance().showShowOpenAdOnOpen, session != 1);
    }
}

/// A panel that carries the medium rectangle, and the controllers it asks.
struct MrecRig : SecondNetworkRig {
    engine::Object* panel = nullptr;
    MrecRig() {
        world.createObject("AdController").addComponent<game::AdController>();
        world.createObject("Admob").addComponent<game::AdmobAdController>();
        second->initialize(nullptr);
        panel = &world.createObject("RestartPanel");
        // Closed before the caller is added, so that building the rig does not count as an opening
        // and the number of requests starts at zero.
        panel->setActive(false);  // closed until the player meets it
        panel->addComponent<game::MrecAdsCaller>();
        frames(30);
    }
    // Counts every request ever made, while the next method counts only the rectangles up at this
    // moment.
    size_t requests() const { return ops("second", "create").size(); }
    size_t onScreen() const { return second->visibleRectangles().size(); }
};

TEST(MediumRectangle, EachOpeningOfThePanelRequestsOneAndClosingRemovesIt) {
    MrecRig rig;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        rig.panel->setActive(true);
        rig.frames(2);
        // The second pass expects 2: a reopened panel asks for a new rectangle and does not bring
        // back the old one.
        EXPECT_EQ(rig.requests(), size_t(opening));
        EXPECT_EQ(rig.onScreen(), 0u) << "still loading";
        // The two frames above are too short for a load; a second and a half is enough.
        rig.seconds(1.5);
        EXPECT_EQ(rig.onScreen(), 1u);
        EXPECT_TRUE(game::AdmobAdController::Instance->IsAdmobNativeBannerAvailable());
        rig.panel->setActive(false);
        rig.frames(1);
        EXPECT_EQ(rig.onScreen(), 0u);
        EXPECT_FALSE(game::AdmobAdController::Instance->IsAdmobNativeBannerAvailable());
    }
    // One removal for each closing, so the two rectangles requested are both given back to the
    // network.
    EXPECT_EQ(rig.ops("second", "destroy").size(), 2u);
}

TEST(MediumRectangle, AFailedLoadIsNotRetriedUntilThePanelOpensAgain) {
    MrecRig rig;
    rig.second->scriptMrecLoad(false);
    rig.panel->setActive(true);
    // Five seconds is several times the usual load, so a retry would have shown up as a second
    // request.
    rig.seconds(5);
    EXPECT_EQ(rig.requests(), 1u);
    EXPECT_EQ(rig.onScreen(), 0u);
    // The failure has to end the pending state too; the second request below shows that the next
    // opening gets through.
    EXPECT_FALSE(game::AdmobAdController::Instance->isMrecBannerAdBeingRequested);
    // No frame runs between closing and opening, and it still counts as a new opening.
    rig.panel->setActive(false);
    rig.panel->setActive(true);
    rig.seconds(1.5);
    EXPECT_EQ(rig.requests(), 2u);
    EXPECT_EQ(rig.onScreen(), 1u);
}

TEST(MediumRectangle, ClosingThePanelMidLoadDropsTheRequestAndTheNextOpeningAsksAgain) {
    MrecRig rig;
    rig.panel->setActive(true);
    rig.frames(10);
    rig.panel->setActive(false);
    // Longer than a load takes, so a rectangle arriving late for the closed panel would be caught
    // here.
    rig.seconds(2);
    EXPECT_EQ(rig.onScreen(), 0u) << "a closed panel's rectangle never shows";
    rig.panel->setActive(true);
    rig.seconds(1.5);
    EXPECT_EQ(rig.requests(), 2u);
    EXPECT_EQ(rig.onScreen(), 1u);
}

TEST(MediumRectangle, NoRequestWhileTheSwitchIsOff) {
    MrecRig rig;
    game::AdConstants::showNativeBannerAd() = false;
    rig.panel->setActive(true);
    rig.seconds(2);
    // Checks the requests and not the screen: with the switch off the network must not even be
    // asked.
    EXPECT_EQ(rig.requests(), 0u);
}

}  // namespace
