/*
 * Drives the advert controller against a scripted local network and a fake second network, and
 * checks where requests go, when they are paced or retried and what the player is paid. Results
 * are read from the advert on screen, the list of outcomes, the calls the second network received
 * and the local network's request log with its monotonic times. Scripted answers are consumed by
 * the loads and shows that follow, so those meant for the first loads have to be queued before the
 * controller is started. Table tests build a new rig for each row, which keeps clocks, scripts and
 * logs apart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ad_rig.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "platform/local/jsonl_file.h"

using game::AdConstants;
using game::AdController;
using platform::local::AdKind;
using platform::local::ShowOutcome;
using test::AdRig;
using test::FakeSecondNetwork;
using Calls = std::vector<std::string>;

namespace {

/// The network's requests of one op and format, as monotonic seconds.
std::vector<double> requestTimes(const AdRig& rig, const std::string& op, const std::string& format) {
    std::vector<double> out;
    // The log is read from its start on every call, so the count covers everything since the rig
    // was made. A test that wants the effect of one request has to subtract a count taken before
    // it.
    for (const nlohmann::json& j :
         platform::local::readJsonLines(rig.dir / platform::local::LocalAdNetwork::kLogFile)) {
        // An entry without a format reads as an empty string, which lets requests such as "start"
        // be found by passing an empty format.
        if (j["kind"] == "request" && j["op"] == op && j.value("format", "") == format) out.push_back(j["t"]);
    }
    return out;
}

// One row of the show table. An empty `shown` means that nothing may be on screen, and `second` is
// the full list of calls, so an extra call fails the row as well.
struct DispatchCase {
    AdController::AdType type;
    bool callOnlyAdmob;
    std::optional<AdKind> shown;
    Calls second;
};

TEST(AdController, ShowAdDispatchesByTypeAndTheSecondNetworkSwitch) {
    using A = AdController;
    // The switch moves INTERSTITIAL and REWARDED to the second network, under the numbers 6 and 9
    // of that network's own types. STATIC stays with the mediation either way, and the types
    // ending in ADMOB go to the second network even with the switch off.
    const DispatchCase cases[] = {
        {A::STATIC, false, AdKind::Interstitial, {}},
        {A::STATIC, true, AdKind::Interstitial, {}},
        {A::INTERSTITIAL, false, AdKind::Interstitial, {}},
        {A::INTERSTITIAL, true, std::nullopt, {"show 6"}},
        {A::REWARDED, false, AdKind::Rewarded, {}},
        {A::REWARDED, true, std::nullopt, {"show 9"}},
        {A::LP_INTERSTITIAL_REWARDED, false, std::nullopt, {}},
        {A::OPEN_AD, true, std::nullopt, {}},
        {A::SECOND_INTERSTITIAL, false, std::nullopt, {}},
        {A::INTERSTITIAL_ADMOB, false, std::nullopt, {"show 6"}},
        {A::REWARDED_INTERSTITIAL_ADMOB, false, std::nullopt, {"show 7"}},
        {A::STATIC_ADMOB, true, std::nullopt, {"show 8"}},
        {A::REWARD_ADMOB, false, std::nullopt, {"show 9"}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " callOnlyAdmob " << c.callOnlyAdmob);
        AdRig rig;
        AdController& ads = rig.started();
        auto& second = rig.world.createObject("Admob").addComponent<FakeSecondNetwork>();
        // Interstitials are held back for 10 s, so without this step their rows would show nothing
        // whatever the dispatch did.
        rig.clockTo(ads.currentTime_Interstitial + 11);  // past the pacing window
        ads.callOnlyAdmob = c.callOnlyAdmob;
        ads.ShowAd(c.type);
        rig.frames(2);
        EXPECT_EQ(rig.onScreen(), c.shown);
        EXPECT_EQ(second.calls, c.second);
        // An advert that is still up, or a type that does nothing, must not report a result.
        EXPECT_TRUE(rig.outcomes.empty());
    }
}

struct LoadCase {
    AdController::AdType type;
    bool callOnlyAdmob;
    std::size_t interstitialLoads;  ///< mediation interstitials made by the request
    Calls second;
};

TEST(AdController, LoadAdDispatchesByTypeAndTheSecondNetworkSwitch) {
    using A = AdController;
    // Rewarded adverts load themselves after each close; a request for one asks the mediation for
    // nothing, and the second network is asked with the plain type, not its own.
    const LoadCase cases[] = {
        {A::STATIC, false, 1, {}},
        {A::STATIC, true, 1, {}},
        {A::INTERSTITIAL, false, 1, {}},
        {A::INTERSTITIAL, true, 0, {"load 1"}},
        {A::REWARDED, false, 0, {}},
        {A::REWARDED, true, 0, {"load 2"}},
        {A::INTERSTITIAL_ADMOB, false, 0, {"load 6"}},
        {A::REWARD_ADMOB, true, 0, {}},
        {A::OPEN_AD, false, 0, {}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " callOnlyAdmob " << c.callOnlyAdmob);
        AdRig rig;
        AdController& ads = rig.started();
        auto& second = rig.world.createObject("Admob").addComponent<FakeSecondNetwork>();
        // Starting the controller has already created adverts, so these counts are the baseline
        // for what the request adds.
        std::size_t interstitials = requestTimes(rig, "create", "interstitial").size();
        std::size_t rewarded = requestTimes(rig, "create", "rewarded_video").size();
        ads.callOnlyAdmob = c.callOnlyAdmob;
        ads.LoadAd(c.type);
        rig.frames(2);
        EXPECT_EQ(requestTimes(rig, "create", "interstitial").size() - interstitials, c.interstitialLoads);
        // The rewarded count is expected to stay the same in every row, so the table has no column
        // for it.
        EXPECT_EQ(requestTimes(rig, "create", "rewarded_video").size(), rewarded);
        EXPECT_EQ(second.calls, c.second);
    }
}

TEST(AdController, ADelayedRequestRunsItsActionAtOnceAndShowsAfterTheDelay) {
    AdRig rig;
    AdController& ads = rig.started();
    int actions = 0;
    // The action runs inside this call, before any time has passed, while the advert waits for the
    // 2 s given as the last argument.
    ads.ShowAd(
        AdController::REWARDED, [&] { ++actions; }, 2.0f);
    EXPECT_EQ(actions, 1);
    // 1.9 s and then 0.2 s more put one check on either side of the 2 s delay.
    rig.seconds(1.9);
    EXPECT_FALSE(rig.onScreen());
    rig.seconds(0.2);
    EXPECT_EQ(rig.onScreen(), AdKind::Rewarded);
}

TEST(AdController, SecondNetworkRequestsDoNothingWithoutItsController) {
    AdRig rig;
    AdController& ads = rig.started();
    // With the switch on, both requests belong to the second network, and no object in this world
    // provides one. They must not fall back to the mediation, and the rewarded request reports
    // nothing, not even "novideo".
    ads.callOnlyAdmob = true;
    ads.ShowAd(AdController::REWARDED);
    ads.ShowBannerAd(AdController::BANNER);
    rig.seconds(2);
    EXPECT_FALSE(rig.onScreen());
    EXPECT_FALSE(ads.hasBanner());
    EXPECT_TRUE(rig.outcomes.empty());
}

// One row of the banner table; `op` chooses which of the three banner methods is called with
// `type`.
struct BannerCase {
    const char* op;
    AdController::BannerAdTypes type;
    bool callOnlyAdmob;
    bool mediationBanner;  ///< the mediation banner was made (loaded) by the request
    Calls second;
};

TEST(AdController, BannerRequestsDispatchByTypeAndTheSecondNetworkSwitch) {
    using A = AdController;
    // With the switch on, ADAPTIVE is asked for as a plain banner, 4, although ADAPTIVE_ADMOB has
    // its own number, 6. Without the switch, Mrec and IDLE_NATIVE make no banner and no call at
    // all.
    const BannerCase cases[] = {
        {"show", A::BANNER, false, true, {}},
        {"show", A::ADAPTIVE, false, true, {}},
        {"show", A::Mrec, false, false, {}},
        {"show", A::IDLE_NATIVE, false, false, {}},
        {"show", A::BANNER_ADMOB, false, false, {"banner 4"}},
        {"show", A::MREC_ADMOB, false, false, {"banner 5"}},
        {"show", A::ADAPTIVE_ADMOB, false, false, {"banner 6"}},
        {"show", A::BANNER, true, false, {"banner 4"}},
        {"show", A::ADAPTIVE, true, false, {"banner 4"}},
        {"show", A::Mrec, true, false, {"banner 5"}},
        {"hide", A::Mrec, false, false, {}},
        {"hide", A::Mrec, true, false, {"hide 5"}},
        {"hide", A::MREC_ADMOB, false, false, {"hide 5"}},
        {"destroy", A::BANNER, true, false, {"destroy 4"}},
        {"destroy", A::MREC_ADMOB, false, false, {"destroy 5"}},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " " << c.type << " callOnlyAdmob " << c.callOnlyAdmob);
        AdRig rig;
        AdController& ads = rig.started();
        auto& second = rig.world.createObject("Admob").addComponent<FakeSecondNetwork>();
        ads.callOnlyAdmob = c.callOnlyAdmob;
        std::string op = c.op;
        if (op == "show") ads.ShowBannerAd(c.type);
        if (op == "hide") ads.HideBannerAd(c.type);
        if (op == "destroy") ads.DestroyBannerAd(c.type);
        // Leaves time for a load to be answered, since `hasBanner` is checked for a banner that
        // has loaded.
        rig.seconds(2);
        EXPECT_EQ(ads.hasBanner(), c.mediationBanner);
        EXPECT_EQ(second.calls, c.second);
    }
}

TEST(AdController, BannerFirstRequestLoadsTheSecondShowsAndOnlyAnUnloadedBannerIsRetried) {
    AdRig rig;
    AdController& ads = rig.started();
    ads.bannerPosition = platform::BannerPosition::BottomLeft;
    // The script is used up by the first load, so the retry gets the network's normal answer. The
    // 4 s below cover the failure, the 2 s wait and the second load.
    rig.net->scriptLoad(AdKind::Banner, false);  // the first load fails: retried after 2 s
    ads.ShowBannerAd(AdController::ADAPTIVE);
    rig.seconds(4);
    ASSERT_TRUE(ads.hasBanner());
    // Cleared by the successful load. From here a request shows the banner that exists instead of
    // creating another.
    EXPECT_FALSE(ads.canLoadBanner);
    EXPECT_TRUE(rig.net->visibleBanners().empty());  // both display switches off: loaded, not shown
    // Asks for a different type than the first request did, yet the same banner is shown: the
    // mediation keeps one for both.
    ads.ShowBannerAd(AdController::BANNER);
    rig.frames(2);
    ASSERT_EQ(rig.net->visibleBanners().size(), 1u);
    EXPECT_EQ(rig.net->visibleBanners()[0].position, platform::BannerPosition::BottomLeft);
    // One creation for the failed load and one for its retry; showing the banner added none.
    EXPECT_EQ(requestTimes(rig, "create", "banner").size(), 2u);

    // Refreshes that fail after the first success are not retried by the controller.
    for (int i = 0; i < 3; ++i) rig.net->scriptLoad(AdKind::Banner, false);
    rig.seconds(100);
    EXPECT_EQ(requestTimes(rig, "create", "banner").size(), 2u);
    // The three failed refreshes are counted but lead to no new creation, so the count alone does
    // not mean that a retry is on its way.
    EXPECT_EQ(ads.bannerRetryAttempt, 3);

    ads.HideBannerAd(AdController::ADAPTIVE);
    EXPECT_TRUE(rig.net->visibleBanners().empty());
    EXPECT_TRUE(ads.hasBanner());  // hidden, never destroyed
}

TEST(AdController, ABannerSitsAtTheTopCentreUnlessTheSceneSaysOtherwise) {
    AdRig rig;
    AdController& ads = rig.started();
    ads.ShowBannerAd(AdController::BANNER);  // loads
    rig.seconds(2);
    ads.ShowBannerAd(AdController::BANNER);  // shows
    rig.frames(2);
    ASSERT_EQ(rig.net->visibleBanners().size(), 1u);
    // No position was set on this controller, so this is its default.
    EXPECT_EQ(rig.net->visibleBanners()[0].position, platform::BannerPosition::TopCenter);
}

TEST(AdController, FailedLoadsBackOffTwoToSixtyFourSecondsAndASuccessStartsOver) {
    platform::local::LocalAdSettings s;
    // A fixed answer time makes each gap in the log equal to 1 s plus the back-off.
    s.loadSeconds = 1;
    AdRig rig(s);
    // Queued before the controller starts because its first load goes out then. Seven failures and
    // one success use up eight loads.
    for (int i = 0; i < 7; ++i) rig.net->scriptLoad(AdKind::Interstitial, false);
    rig.net->scriptLoad(AdKind::Interstitial, true);
    rig.started();
    // The waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, and eight loads of 1 s make 198,
    // so the eighth has been answered well within this time.
    rig.seconds(260);
    EXPECT_EQ(rig.ads->interstitialRetryAttempt, 0);  // the 8th load filled
    // Show it; the load after its close fails once, and that retry waits 2 s again.
    rig.net->scriptLoad(AdKind::Interstitial, false);
    // So much time has passed that the 10 s pacing window is no obstacle here.
    rig.ads->ShowAd(AdController::INTERSTITIAL);
    rig.seconds(12);
    std::vector<double> loads = requestTimes(rig, "load", "interstitial");
    const double backoff[] = {2, 4, 8, 16, 32, 64, 64};
    // Eight loads up to the first success, one after the close that fails, and one retry of it.
    ASSERT_EQ(loads.size(), 10u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Each load answers 1 s after it goes out, and the retry waits its back-off from then.
        EXPECT_NEAR(loads[i + 1] - loads[i], 1 + backoff[i], 0.05);
    }
    // Index 8 is the failed load after the close and index 9 its retry. The wait is 2 s again and
    // not 64, so the success did reset the count.
    EXPECT_NEAR(loads[9] - loads[8], 1 + 2, 0.05);
    // The wait doubles with each attempt and stops at 64 s from the sixth on; 40 attempts must
    // still give 64 and not overflow. The counts are stored as floats beside the seconds and
    // turned back into integers for the call.
    const float table[][2] = {{0, 1}, {1, 2}, {2, 4}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (auto [n, seconds] : table) EXPECT_EQ(AdController::backoffSeconds(int(n)), seconds) << n;
}

TEST(AdController, InterstitialsArePacedTenSecondsFromCreationAndFromTheLastClose) {
    // The two middle rows lie 1 ms on either side of the 10 s limit.
    const std::pair<double, bool> cases[] = {{5.0, false}, {9.999, false}, {10.001, true}, {30.0, true}};
    for (auto [after, shows] : cases) {
        SCOPED_TRACE(after);
        AdRig rig;
        AdController& ads = rig.started();
        // Before any advert has closed, `currentTime_Interstitial` holds the controller's creation
        // time, so the first window is counted from there.
        double shownAt = ads.currentTime_Interstitial + after;
        rig.clockTo(shownAt);
        ads.ShowAd(AdController::INTERSTITIAL);
        rig.frames(2);
        EXPECT_EQ(rig.onScreen() == AdKind::Interstitial, shows);
        // A refused request put nothing on screen, so there is no close to measure from.
        if (!shows) continue;
        // After the close, the window starts again.
        rig.seconds(6);
        ASSERT_FALSE(rig.onScreen());
        // The close has overwritten the field, which now starts the second window.
        double closed = ads.currentTime_Interstitial;
        EXPECT_NEAR(closed, shownAt + 5, 0.1);  // a 5 s card
        rig.seconds(4);                         // the next interstitial has loaded
        rig.clockTo(closed + 9.9);
        // STATIC shares the window with INTERSTITIAL. The next advert has already loaded by now,
        // so the refusal at 9.9 s comes from the pacing and not from a missing advert.
        ads.ShowAd(AdController::STATIC);
        rig.frames(2);
        EXPECT_FALSE(rig.onScreen());
        rig.clockTo(closed + 10.1);
        ads.ShowAd(AdController::STATIC);
        rig.frames(2);
        EXPECT_EQ(rig.onScreen(), AdKind::Interstitial);
    }
}

TEST(AdController, PacingUsesTheMonotonicClockNotTheGameClock) {
    AdRig rig;
    AdController& ads = rig.started();
    rig.world.time().setTimeScale(0);  // game time stands still; the pacing clock does not
    // These 6 s, together with the time spent starting the controller, take the monotonic clock
    // past the 10 s window. A window counted in game time would still be closed.
    rig.seconds(6);
    ads.ShowAd(AdController::INTERSTITIAL);
    rig.frames(2);
    EXPECT_EQ(rig.onScreen(), AdKind::Interstitial);
}

TEST(AdController, RewardedCountsAsAvailableOneSecondAfterTheLastClose) {
    const std::pair<double, bool> cases[] = {{0.5, false}, {0.999, false}, {1.001, true}, {20, true}};
    for (auto [since, available] : cases) {
        SCOPED_TRACE(since);
        AdRig rig;
        AdController& ads = rig.started();
        // Moves the last close into the past directly, so the 1 s limit can be tested to the
        // millisecond without playing an advert.
        ads.currentTime_Rewarded = rig.now() - since;
        EXPECT_EQ(ads.IsRewardedAdAvailable(), available);
        ads.ShowAd(AdController::REWARDED);
        rig.frames(2);
        EXPECT_EQ(rig.onScreen() == AdKind::Rewarded, available);
        // A refusal is reported at once as "novideo". An accepted advert has no outcome yet,
        // because it is still on screen.
        EXPECT_EQ(rig.outcomes, available ? Calls{} : Calls{"novideo"});
    }
}

// Pairs a scripted course of the advert with the complete list of outcomes it must lead to: one
// entry, neither missing nor repeated.
struct RewardCase {
    const char* script;
    Calls outcomes;
};

TEST(AdController, TheRewardIsDecidedWhenTheRewardedAdvertCloses) {
    const RewardCase cases[] = {
        {"earned", {"reward"}},
        {"closed", {"cancel"}},
        {"failed", {"novideo"}},
        {"nofill", {"novideo"}},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.script);
        AdRig rig;
        std::string script = c.script;
        // The first rewarded load goes out while the controller starts, so the missing fill has to
        // be scripted before `started()`.
        if (script == "nofill") rig.net->scriptLoad(AdKind::Rewarded, false);
        if (script == "earned") rig.net->scriptShow(AdKind::Rewarded, ShowOutcome::Earned);
        if (script == "closed") rig.net->scriptShow(AdKind::Rewarded, ShowOutcome::ClosedEarly);
        if (script == "failed") rig.net->scriptShow(AdKind::Rewarded, ShowOutcome::FailedToShow);
        AdController& ads = rig.started();
        ads.ShowAd(AdController::REWARDED);
        rig.frames(2);
        // Nothing is decided while the advert is up, however long it runs.
        if (script == "earned") {
            rig.seconds(9);
            EXPECT_TRUE(rig.outcomes.empty());
            // The world stands still while the advert is up. The check after the close makes sure
            // it is released in every case, also when the advert failed to show.
            EXPECT_TRUE(rig.world.halted());
        }
        rig.seconds(12);
        EXPECT_EQ(rig.outcomes, c.outcomes);
        EXPECT_FALSE(rig.world.halted());
        EXPECT_FALSE(AdConstants::isShowingLPIntersititialReward());
    }
}

TEST(AdController, AClosedRewardedAdvertLoadsTheNextTwoSecondsLater) {
    AdRig rig;
    AdController& ads = rig.started();
    ads.ShowAd(AdController::REWARDED);
    // Long enough for the advert to play to its end. Nothing was scripted, so it is earned.
    rig.seconds(11);
    ASSERT_EQ(rig.outcomes, Calls{"reward"});
    EXPECT_FALSE(ads.IsRewardedAdAvailable());
    rig.seconds(3.2);  // 2 s to the load, 1 s to its answer
    EXPECT_TRUE(ads.IsRewardedAdAvailable());
    // The 2 s before the load are the normal wait after a close and not a back-off, so the retry
    // count stays at 0.
    EXPECT_EQ(ads.rewardedRetryAttempt, 0);
}

TEST(AdController, AnInterstitialStandsInForAMissingRewardedAdvertAndPays) {
    for (bool interstitialReady : {true, false}) {
        SCOPED_TRACE(interstitialReady);
        AdRig rig;
        // A fill rate of 0 keeps every load of this unit empty. A single scripted failure would be
        // used up by the first load, and a later retry could fill the unit.
        rig.net->settings().unitFillRate[game::AdsIds::RewardedAdUnitId()] = 0;
        if (!interstitialReady) rig.net->settings().unitFillRate[game::AdsIds::InterstitialAdUnitId()] = 0;
        AdController& ads = rig.started();
        ads.CallLpIntersititial = true;
        ASSERT_LT(rig.now(), ads.currentTime_Interstitial + 10);  // inside the pacing window
        ads.ShowAd(AdController::REWARDED);
        rig.frames(2);
        EXPECT_EQ(rig.onScreen() == AdKind::Interstitial, interstitialReady);
        rig.seconds(7);
        EXPECT_EQ(rig.outcomes, interstitialReady ? Calls{"reward"} : Calls{"novideo"});
        EXPECT_FALSE(AdConstants::isShowingLPIntersititialReward());
    }
}

TEST(AdController, StartFailuresAreRetriedEveryTenSeconds) {
    AdRig rig;
    rig.net->scriptStart(false);
    rig.net->scriptStart(false);
    // Takes the controller without starting it, so the test makes the first start itself after
    // both failures are queued.
    AdController& ads = rig.controller();
    ads.StartAdController();
    // Starts go out at 0, 10.5 and 21 s, each answered half a second later. At 20 s the third has
    // not been sent, and at 25 s it has succeeded.
    rig.seconds(20);
    EXPECT_FALSE(rig.net->started());
    rig.seconds(5);
    EXPECT_TRUE(rig.net->started());
    std::vector<double> starts = requestTimes(rig, "start", "");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1] - starts[0], 10.5, 0.05);  // answer after 0.5 s, retry 10 s later
    // The first adverts are requested only once the network has started, so they need this extra
    // time to load.
    rig.seconds(4);
    EXPECT_TRUE(ads.hasInterstitial() && ads.hasRewarded());
}

TEST(AdController, ASecondControllerGivesWayAndChangesNothing) {
    AdRig rig;
    AdController& first = rig.controller();
    // Counted before the second controller exists, so that any metadata it sent would show as a
    // larger number.
    size_t metaData = rig.net->metaData().size();
    auto& second = rig.world.createObject("Later").addComponent<AdController>();
    rig.frames(1);
    EXPECT_EQ(AdController::instance.get(), &first);
    EXPECT_EQ(rig.net->metaData().size(), metaData);
    // The session counter went up once, for the first controller only.
    EXPECT_EQ(engine::preferences(rig.world).getInt(game::prefs::GameSession), 1);
    EXPECT_TRUE(first.iapInstance);
    (void)second;
    // The later controller's whole object is gone and not just the component, so the reference
    // `second` must not be used after the frame above.
    EXPECT_EQ(rig.world.find("Later"), nullptr);
    // The privacy metadata went out in order, with consent and pause-game on.
    ASSERT_EQ(metaData, 16u);
    EXPECT_EQ(rig.net->metaData().front(), (std::pair<std::string, std::string>{"do_not_sell", "false"}));
    EXPECT_EQ(rig.net->metaData().back(), (std::pair<std::string, std::string>{"Moloco_COPPA", "true"}));
    EXPECT_EQ(rig.net->consent(), true);
    EXPECT_TRUE(rig.net->pauseGame());
}

TEST(AdController, InstanceReadWithoutAControllerLogsAndGivesNone) {
    // A bare world without the rig, so nothing here creates a controller. The instance is static,
    // so the null result also needs any earlier test in the same process to have let go of its
    // own.
    engine::World world;
    EXPECT_EQ(AdController::Instance(), nullptr);
}

TEST(AdsIds, IdentifiersComeFromTheBuildSettings) {
    // These literals have to match the build settings exactly, so changing an identifier there
    // means changing it here too.
    EXPECT_EQ(game::AdsIds::SDKKey(), "7fb03c91e");
    EXPECT_EQ(game::AdsIds::InterstitialAdUnitId(), "k2mwq9dtrh4xpn8s");
    EXPECT_EQ(game::AdsIds::RewardedAdUnitId(), "b8vtg3hqmw1ekdxa");
    EXPECT_EQ(game::AdsIds::BannerAdUnitId(), "r5njd2yfsc7mhut6");
    EXPECT_EQ(game::AdsIds::AppOpenAdTier2(), "pub-7038659012746620/8720651093");
#ifdef NDEBUG
    // The expectation follows the build type: with NDEBUG defined the list of test devices has to
    // be empty, and otherwise it holds two.
    EXPECT_TRUE(game::AdsIds::TestDeviceIds().empty());
#else
    EXPECT_EQ(game::AdsIds::TestDeviceIds().size(), 2u);
#endif
}

}  // namespace
