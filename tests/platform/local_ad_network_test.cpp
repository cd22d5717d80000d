/*
 * Runs the local advert network in a headless world and checks which callbacks the game hears, in
 * which order and in which frame. Time is made by hand: the clock counts frames and a helper runs
 * them at 1/60 s, so a wait of a second is 60 frames and no test sleeps. A test starts the
 * network, creates an advert, loads it, lets frames pass and shows it, while the fixture notes
 * each callback. Scripted outcomes are set before the request they are meant for. The last tests
 * read the same behaviour through the JSON log and the script commands.
 */
#include "platform/local/local_ad_network.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/debug/script_driver.h"
#include "engine/core/world.h"
#include "platform/clock.h"
#include "platform/local/jsonl_file.h"
#include "platform/local/local_ad_commands.h"

using platform::AdError;
using platform::FullScreenAd;
using platform::local::AdKind;
using platform::local::LocalAdNetwork;
using platform::local::LocalAdSettings;
using platform::local::ShowOutcome;

namespace {

std::filesystem::path freshFolder() {
    // Seeded once per process and advanced by each call, so that several Nets in one run, or two
    // test processes side by side, get folders of their own.
    static std::mt19937_64 rng{std::random_device{}()};
    auto dir = std::filesystem::temp_directory_path() / ("ardent-ads-" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    return dir;
}

/// A headless world with a local network, and what its callbacks said, frame by frame.
struct Net {
    std::filesystem::path dir = freshFolder();
    engine::World world;
    LocalAdNetwork* net = nullptr;
    std::vector<std::string> heard;  ///< callback names, in order
    std::vector<int64_t> at;         ///< the frame each was heard in
    std::vector<bool> standing;      ///< whether the world stood halted when each was heard

    // The settings come by value because logFolder is overwritten with this fixture's folder; a
    // folder set by a test has no effect.
    explicit Net(LocalAdSettings s = {}) {
        world.device().setHeadless(true);
        // With frames as its source the clock moves just as far as the test runs frames, also
        // while the world stands halted under a card.
        platform::MonotonicClock::install(world, platform::MonotonicClock::Source::Frames);
        s.logFolder = dir;
        net = &LocalAdNetwork::install(world, s);
    }
    ~Net() { std::filesystem::remove_all(dir); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // loses none: 1.1 s gives int(66.5) = 66 frames.
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    double now() { return platform::MonotonicClock::of(world).seconds(); }
    // Pushes to all three lists together, so index i in each of them speaks of the same callback.
    void note(const std::string& what) {
        heard.push_back(what);
        at.push_back(world.time().frameCount());
        standing.push_back(world.halted());
    }

    // ASSERT_TRUE leaves this helper and not the calling test: after a failed start the test runs
    // on with the failure recorded.
    void startNow() {
        net->start("key", std::nullopt);
        seconds(1);
        ASSERT_TRUE(net->started());
    }
    std::unique_ptr<FullScreenAd> fullScreen(AdKind kind, const std::string& unit = "unit") {
        // Any kind but Rewarded gives an interstitial here. Banners have a type and callbacks of
        // their own and are made in their test.
        auto ad = kind == AdKind::Rewarded ? net->createRewarded(unit) : net->createInterstitial(unit);
        FullScreenAd::Callbacks c;
        // The callbacks hold this Net's address, so the advert must be gone before the Net; tests
        // get that by declaring the Net first.
        c.loaded = [this] { note("loaded"); };
        // The error code becomes part of the noted name, which lets a test tell 508 from 509 by
        // comparing strings. A failed display is noted without its code.
        c.loadFailed = [this](const AdError& e) { note("load_failed:" + std::to_string(e.code)); };
        c.displayed = [this] { note("displayed"); };
        c.displayFailed = [this](const AdError&) { note("display_failed"); };
        c.rewarded = [this] { note("rewarded"); };
        c.closed = [this] { note("closed"); };
        ad->setCallbacks(std::move(c));
        return ad;
    }
    /// A rewarded advert loaded and shown with pause-game on: its card is up and the world stands.
    std::unique_ptr<FullScreenAd> rewardedCardUp(std::optional<ShowOutcome> script = std::nullopt) {
        auto ad = fullScreen(AdKind::Rewarded);
        ad->load();
        seconds(1.1);
        // Pausing is switched on before the show, so that the card halts the world from the moment
        // it comes up.
        net->setPauseGame(true);
        if (script) net->scriptShow(AdKind::Rewarded, *script);
        ad->show();
        // A show is answered in a later frame, not inside the call, so frames must run before the
        // card can be looked at.
        frames(2);
        return ad;
    }
    const std::vector<std::string>& names() const { return heard; }
    std::vector<nlohmann::json> logLines() const {
        // readJsonLines finds every line appended so far, so the log can be read while the network
        // is still writing to it.
        return platform::local::readJsonLines(dir / LocalAdNetwork::kLogFile);
    }
};

TEST(LocalAdNetwork, AnswersInALaterFrameAndNeverInsideTheRequest) {
    LocalAdSettings s;
    // With both waits at zero the only delay left is the network's own rule of answering in a
    // later frame.
    s.startSeconds = 0;
    s.loadSeconds = 0;
    Net n(s);
    bool started = false;
    n.net->onStarted.subscribe([&] { started = true; });
    n.net->start("key", std::nullopt);
    EXPECT_FALSE(started);
    n.frames(1);
    EXPECT_TRUE(started);

    // A show asked for inside the loaded callback answers in a later frame still.
    auto ad = n.fullScreen(AdKind::Interstitial);
    // These callbacks replace the ones the helper set. The lambda holds the advert by reference
    // because it shows the very advert that has just loaded.
    FullScreenAd::Callbacks c;
    c.loaded = [&] {
        n.note("loaded");
        ad->show();
    };
    c.displayed = [&] { n.note("displayed"); };
    ad->setCallbacks(c);
    ad->load();
    EXPECT_TRUE(n.heard.empty());
    n.frames(3);
    ASSERT_EQ(n.names(), (std::vector<std::string>{"loaded", "displayed"}));
    // The order of the names would also hold if both came in one frame; comparing the frame
    // numbers proves that the show waited for another.
    EXPECT_LT(n.at[0], n.at[1]);
}

TEST(LocalAdNetwork, LoadsTakeTheirTimeAndFillPerUnit) {
    LocalAdSettings s;
    s.loadSeconds = 1.0;
    // A rate of 0 for this unit makes its load fail for want of an advert, while "wet" has no
    // entry and goes by the general rate.
    s.unitFillRate["dry"] = 0.0;
    Net n(s);
    n.startNow();
    auto wet = n.fullScreen(AdKind::Interstitial, "wet");
    auto dry = n.fullScreen(AdKind::Rewarded, "dry");
    wet->load();
    dry->load();
    // 54 of the 60 frames a load takes: neither the success nor the failure may come early. The 12
    // frames below bring it to 66, past the end.
    n.seconds(0.9);
    EXPECT_TRUE(n.heard.empty());
    EXPECT_FALSE(wet->isReady());
    n.seconds(0.2);
    EXPECT_TRUE(wet->isReady());
    EXPECT_FALSE(dry->isReady());
    EXPECT_EQ(n.names(), (std::vector<std::string>{"loaded", "load_failed:509"}));

    // A script outranks the fill rate, for one load.
    n.net->scriptLoad(AdKind::Rewarded, true);
    auto again = n.fullScreen(AdKind::Rewarded, "dry");
    again->load();
    n.seconds(1.1);
    EXPECT_TRUE(again->isReady());
}

TEST(LocalAdNetwork, StartUpFailsWhenScriptedAndLoadsBeforeStartFail) {
    Net n;
    AdError error;
    n.net->onStartFailed.subscribe([&](const AdError& e) { error = e; });
    n.net->scriptStart(false);
    auto early = n.fullScreen(AdKind::Interstitial);
    // Asked before start(), this load fails with 508, not with the 509 of an advert that could not
    // be filled, and the later start does not revive it.
    early->load();
    n.net->start("key", std::nullopt);
    n.seconds(1);
    EXPECT_FALSE(n.net->started());
    EXPECT_NE(error.code, 0);
    EXPECT_EQ(n.names(), (std::vector<std::string>{"load_failed:508"}));
    n.net->start("key", std::nullopt);  // the next start goes by the settings: it succeeds
    n.seconds(1);
    EXPECT_TRUE(n.net->started());
}

struct ShowCase {
    const char* name;
    // Empty means that scriptShow is not called and the card goes by the settings alone.
    std::optional<ShowOutcome> scripted;
    std::vector<std::string> heard;
};

TEST(LocalAdNetwork, RewardedCardEndsByItsScript) {
    const ShowCase cases[] = {
        {"earned", ShowOutcome::Earned, {"loaded", "displayed", "rewarded", "closed"}},
        {"closed early", ShowOutcome::ClosedEarly, {"loaded", "displayed", "closed"}},
        {"failed", ShowOutcome::FailedToShow, {"loaded", "display_failed"}},
        {"unscripted headless", std::nullopt, {"loaded", "displayed", "rewarded", "closed"}},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no script, pause or noted callback carries over to the
        // next.
        Net n;
        n.startNow();
        auto ad = n.fullScreen(AdKind::Rewarded);
        ad->load();
        n.seconds(1.1);
        if (c.scripted) n.net->scriptShow(AdKind::Rewarded, *c.scripted);
        n.net->setPauseGame(true);
        ad->show();
        // Longer than the 10 s card, so that even the one watched to its end has closed by itself.
        n.seconds(12);
        EXPECT_EQ(n.names(), c.heard);
        // Holds for the failed show too, which hears no "closed": the halt must not depend on that
        // callback to be lifted.
        EXPECT_FALSE(n.world.halted());
        EXPECT_FALSE(n.net->fullScreen());
        EXPECT_FALSE(ad->isReady());  // an advert object shows once
    }
}

TEST(LocalAdNetwork, GameStandsStillUnderTheCardAndResumesWithoutAJump) {
    Net n;
    n.startNow();
    auto ad = n.rewardedCardUp();
    ASSERT_TRUE(n.world.halted());
    // Two clocks, both read while halted: the world's game time, which must stand, and the
    // monotonic clock, which must go on.
    double gameTime = n.world.time().timeAsDouble(), clock = n.now();
    n.seconds(5);
    // Compared exactly, since a halted world adds nothing to its time, not even a rounding error.
    EXPECT_EQ(n.world.time().timeAsDouble(), gameTime);  // nothing moved under the card
    auto view = n.net->fullScreen();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->countdown, 5);  // 10 s card, 5 s in: the count-down runs on
    EXPECT_FALSE(view->closable);
    // 11 s in all since the card came up, so it has closed and the game has run for about 1 s.
    // That is why the gain in game time is held under 1.5: a jump over the card would add some 10
    // s more.
    n.seconds(6);
    ASSERT_FALSE(n.world.halted());
    EXPECT_GT(n.now() - clock, 10.0);
    // The first frame after the card is one frame long, not the card's length.
    EXPECT_LT(n.world.time().timeAsDouble() - gameTime, 1.5);
}

TEST(LocalAdNetwork, TheGameHearsTheCloseWhileItStillStandsAndMovesFromTheFrameAfter) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "closed early" : "watched to the end");
        Net n;
        n.startNow();
        // With no script the card plays to its end by itself, which is the second way to reach a
        // close.
        auto ad = n.rewardedCardUp(early ? std::optional(ShowOutcome::ClosedEarly) : std::nullopt);
        ASSERT_TRUE(n.world.halted());
        double gameTime = n.world.time().timeAsDouble();
        std::map<std::string, int> frameOf;  // the frame each callback was heard in
        // One frame at a time, to stop right after the frame that closes the card; the bound of
        // 720 frames ends the loop if no close comes.
        for (int i = 0; i < 60 * 12 && !frameOf.contains("closed"); ++i) {
            n.frames(1);
            // The whole list is gone through again each frame, but emplace keeps an existing
            // entry, so each name stays with the first frame it was seen in. Names from before the
            // loop fall on frame 0.
            for (const std::string& name : n.heard) frameOf.emplace(name, i);
        }
        ASSERT_EQ(n.heard.back(), "closed");
        EXPECT_TRUE(n.standing.back());  // the game answers the close before anything moves
        // A card that closes itself does so the frame after the reward, as a tap would.
        if (!early) {
            EXPECT_EQ(frameOf["closed"] - frameOf["rewarded"], 1);
        }
        // The frame that brought the close moved nothing, although the halt is lifted by its end;
        // the frame run below is the first to advance the game.
        EXPECT_EQ(n.world.time().timeAsDouble(), gameTime);
        EXPECT_FALSE(n.world.halted());
        n.frames(1);
        EXPECT_GT(n.world.time().timeAsDouble(), gameTime);
    }
}

TEST(LocalAdNetwork, WithoutAutoPlayTheCardWaitsForTheCloseButtonOrTheBackKey) {
    LocalAdSettings s;
    s.autoPlay = false;
    Net n(s);
    n.startNow();
    auto ad = n.fullScreen(AdKind::Rewarded);
    ad->load();
    n.seconds(1.1);
    ad->show();
    n.seconds(3);
    EXPECT_FALSE(n.net->pressClose());  // not up before the end
    // 11 s in, past the card's end: without auto play it stays up and now offers its button.
    n.seconds(8);
    ASSERT_TRUE(n.net->fullScreen());
    EXPECT_TRUE(n.net->fullScreen()->closable);
    glm::vec2 at = (n.net->closeButtonMin() + n.net->closeButtonMax()) * 0.5f;
    // Press and release fall in different frames, as with a real tap, and go through the world's
    // input instead of pressClose().
    n.world.input().pointerDown(at);
    n.frames(1);
    n.world.input().pointerUp(at);
    n.frames(2);
    EXPECT_EQ(n.names(), (std::vector<std::string>{"loaded", "displayed", "rewarded", "closed"}));

    // The back key leaves early and earns nothing.
    n.heard.clear();
    // A new object, since the first has had its show. Clearing the names left the frame and halt
    // lists as they were, so from here their indexes no longer match; this test compares names
    // alone.
    auto second = n.fullScreen(AdKind::Rewarded);
    second->load();
    n.seconds(1.1);
    second->show();
    n.seconds(2);
    // 2 s into the card, before the reward is due, so "rewarded" must not be heard.
    n.world.input().keyEvent("Escape", true);
    n.frames(2);
    EXPECT_EQ(n.names(), (std::vector<std::string>{"loaded", "displayed", "closed"}));
}

TEST(LocalAdNetwork, BannerShowsHidesAndAFailedRefreshKeepsItUp) {
    LocalAdSettings s;
    s.bannerRefreshSeconds = 30;
    Net n(s);
    n.startNow();
    platform::BannerConfig config;
    config.position = platform::BannerPosition::TopRight;
    auto banner = n.net->createBanner("strip", config);
    platform::BannerAd::Callbacks c;
    c.loaded = [&] { n.note("loaded"); };
    c.loadFailed = [&](const AdError&) { n.note("load_failed"); };
    c.displayed = [&] { n.note("displayed"); };
    banner->setCallbacks(c);
    banner->load();
    n.seconds(1.1);
    EXPECT_TRUE(n.net->visibleBanners().empty());  // not shown on load unless asked
    banner->show();
    n.frames(2);
    ASSERT_EQ(n.net->visibleBanners().size(), 1u);
    EXPECT_EQ(n.net->visibleBanners()[0].position, platform::BannerPosition::TopRight);

    // The first load is done, so the script meets the next one, which is the refresh. 32 s leave
    // room for the refresh at 30 s and its load, but not for a second refresh.
    n.net->scriptLoad(AdKind::Banner, false);
    n.seconds(32);
    EXPECT_EQ(n.names(), (std::vector<std::string>{"loaded", "displayed", "load_failed"}));
    EXPECT_EQ(n.net->visibleBanners().size(), 1u);

    banner->hide();
    // Checked without a frame in between: hiding takes effect inside the call.
    EXPECT_TRUE(n.net->visibleBanners().empty());
    banner.reset();
    // Frames run on after the banner is destroyed, so the network must cope with an advert that is
    // gone.
    n.seconds(1);
}

TEST(LocalAdNetwork, ImpressionsCarryRevenueCurrencyAndPrecisionOrNoRevenue) {
    Net n;
    std::vector<platform::ImpressionData> paid;
    n.net->onImpression.subscribe([&](const platform::ImpressionData& d) { paid.push_back(d); });
    n.startNow();
    for (int i = 0; i < 2; ++i) {
        // Set in the second round alone, so the first impression keeps its revenue and the two can
        // be compared.
        if (i == 1) n.net->scriptImpressionWithoutRevenue();
        auto ad = n.fullScreen(AdKind::Interstitial, "inter");
        ad->load();
        n.seconds(1.1);
        ad->show();
        n.seconds(6);
    }
    ASSERT_EQ(paid.size(), 2u);
    // adUnit carries the kind of advert; the unit name given on creation arrives as instanceName.
    EXPECT_EQ(paid[0].adUnit, "interstitial");
    EXPECT_EQ(paid[0].instanceName, "inter");
    EXPECT_EQ(paid[0].currency, "USD");
    EXPECT_EQ(paid[0].precision, "estimated");
    ASSERT_TRUE(paid[0].revenue);
    EXPECT_DOUBLE_EQ(*paid[0].revenue, 0.012);
    // An impression without revenue has an empty optional, which a reader can tell from a revenue
    // of 0.
    EXPECT_FALSE(paid[1].revenue);
}

TEST(LocalAdNetwork, WritesEveryRequestAndCallbackAsAJsonLine) {
    Net n;
    // Comes before the start and is still expected as the first line of the log.
    n.net->setMetaData("do_not_sell", "false");
    n.startNow();
    auto ad = n.fullScreen(AdKind::Interstitial, "inter");
    ad->load();
    n.seconds(1.1);
    std::vector<std::string> ops;
    for (auto& line : n.logLines()) {
        EXPECT_TRUE(line.contains("frame") && line.contains("t"));
        ops.push_back(line["kind"].get<std::string>() + " " + line["op"].get<std::string>());
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"request set_metadata", "request start", "callback started",
                                             "request create", "request load", "callback loaded"}));
}

TEST(LocalAdNetwork, ScriptCommandsSteerAndReadIt) {
    Net n;
    std::istringstream in(
        "advert next rewarded closed\nadvert next start fail\nadvert next bogus earned\nadvert fill 2\n"
        "advert close\nadvert state\n");
    std::ostringstream out;
    engine::ScriptDriver driver(n.world, in, out, true);
    platform::local::addAdvertCommands(driver, n.world);
    while (!driver.finished()) driver.pump();
    // The first two commands are taken silently. Each refused one is answered with its line
    // number, and the script runs on to the state line.
    EXPECT_EQ(out.str(),
              "error: line 3: unknown advert kind 'bogus' (interstitial, rewarded, banner)\n"
              "error: line 4: a fill rate lies between 0 and 1\n"
              "error: line 5: no close button is up\n"
              "started=no showing=none interstitial=none rewarded=none banner=none queued=0 halted=no\n");
    n.net->start("key", std::nullopt);
    n.seconds(1);
    EXPECT_FALSE(n.net->started());  // the scripted start failure was used
}

}  // namespace
