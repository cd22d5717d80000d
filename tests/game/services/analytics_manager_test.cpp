// The cloud analytics manager on the local services: its gate, the advert-format events, paid
// impressions of both advert networks with their running sums, and the remote configuration
// chain (fetch, activation, the copy into the typed entries, retries).

#include <gtest/gtest.h>

#include <optional>

#include "analytics_rig.h"
#include "game/common/pref_keys.h"
#include "game/services/ad_revenue_aggregator.h"
#include "game/services/number_text.h"

namespace {

using game::AdController;
using game::DruvAnalysisManager;
using platform::local::FetchOutcome;
using test::AnalyticsRig;

// Builds a paid record with only the unit name and the revenue set. Passing nullopt gives an
// impression whose revenue is absent, which is not the same as a revenue of 0.
platform::ImpressionData impression(const char* format, std::optional<double> revenue) {
    platform::ImpressionData paid;
    paid.adUnit = format;
    paid.revenue = revenue;
    return paid;
}

// The status has to be set before the manager is created, because the first dependency check runs
// during creation. Setting it afterwards would let that check find the rig's default status and
// skip the retry chain.
TEST(AnalyticsStartUp, OpensTheGateAtCreationOrRetriesEveryTenSecondsUntilAvailable) {
    AnalyticsRig rig;
    rig.log->dependencies = platform::DependencyStatus::UnavailableUpdating;
    int attempts = 0;
    auto& m = rig.manager();
    m.OnFirebaseInitialized.subscribe([&] { ++attempts; });
    auto* cloud = platform::local::LocalCloudAnalytics::of(rig.world);
    // The consent flags are set during creation and do not wait for the gate, which is still
    // closed at this point.
    EXPECT_TRUE(cloud->consent().analyticsStorage && cloud->consent().adStorage &&
                cloud->consent().adUserData && cloud->consent().adPersonalization);
    EXPECT_TRUE(cloud->crashCollection());  // on whatever the check says
    EXPECT_FALSE(m.sendAnalytics);
    m.AdAnalysis(AdController::INTERSTITIAL);
    platform::ImpressionData paid = impression("interstitial", 0.5);
    // A closed gate stops the bookkeeping as well as the events. The 0.5 is neither sent nor added
    // to the stored sum, so the preference key is not even created.
    m.PaidAdAnalytics(&paid);
    EXPECT_TRUE(rig.lines().empty());
    EXPECT_FALSE(rig.prefs().hasKey(game::prefs::RevenueAdd));
    rig.seconds(25);
    EXPECT_EQ(cloud->dependencyChecks(), 3);  // at 0, 10 and 20 s
    EXPECT_EQ(attempts, 2);                   // the first attempt ran before anyone listened
    rig.log->dependencies = platform::DependencyStatus::Available;
    // The next retry falls due at 30 s, which is 5 s into this stretch. It finds the services
    // available and becomes the fourth and last check.
    rig.seconds(10);
    EXPECT_TRUE(m.sendAnalytics);
    rig.seconds(30);
    EXPECT_EQ(cloud->dependencyChecks(), 4);  // no further attempts once open
}

// No frame runs between creating the manager and sending, so the gate has to open inside the
// creation itself. If it opened in a later start or update step, events sent this early would be
// lost.
TEST(AnalyticsStartUp, TheGateIsOpenBeforeTheScenesFirstFrame) {
    AnalyticsRig rig;
    auto& m = rig.manager();
    EXPECT_TRUE(m.sendAnalytics);
    m.AdAnalysis("first_frame_event");
    EXPECT_EQ(rig.names(), std::vector<std::string>{"cloud/first_frame_event"});
}

// A case fills in either the advert type or the banner type, which picks the matching AdAnalysis
// overload. Numbers cast to the enum but missing from the table, such as 10 or -1, must be
// ignored, and so must IDLE_NATIVE, a named value that has no event.
TEST(AdFormatEvents, EachFormatSendsItsTableNameAndOthersNothing) {
    struct Case {
        std::optional<AdController::AdType> type;
        std::optional<AdController::BannerAdTypes> banner;
        const char* event;  ///< null: nothing
    };
    const Case cases[] = {
        {AdController::STATIC, {}, "ad_static"},
        {AdController::INTERSTITIAL, {}, "ad_interstitial"},
        {AdController::REWARDED, {}, "ad_rewarded"},
        {AdController::OPEN_AD, {}, "ad_app_open"},
        {AdController::REWARD_ADMOB, {}, "ad_admob_rewarded"},
        {AdController::AdType(10), {}, nullptr},
        {AdController::AdType(-1), {}, nullptr},
        {{}, AdController::BANNER, "ad_banner"},
        {{}, AdController::ADAPTIVE, "ad_adaptive_banner"},
        {{}, AdController::IDLE_NATIVE, nullptr},
        {{}, AdController::ADAPTIVE_ADMOB, "ad_admob_adaptive_banner"},
        {{}, AdController::BannerAdTypes(7), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event ? c.event : "nothing");
        // A fresh rig gives the case an empty log, so the names read back can only come from this
        // one call.
        AnalyticsRig rig;
        auto& m = rig.manager();
        if (c.type) m.AdAnalysis(*c.type);
        if (c.banner) m.AdAnalysis(*c.banner);
        std::vector<std::string> expected;
        if (c.event) expected.push_back(std::string("cloud/") + c.event);
        EXPECT_EQ(rig.names(), expected);
    }
}

// The chosen type decides which cloud events go out, while the attribution record follows them
// exactly once in all three cases. The order matters because the checks below pick lines by
// position.
TEST(PaidImpressions, AMediationImpressionSendsItsEventsByTypeAndCountsItsRevenue) {
    struct Case {
        DruvAnalysisManager::PaidAdEvent type;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {DruvAnalysisManager::ad_impression, {"cloud/ad_impression"}},
        {DruvAnalysisManager::new_ad_impression, {"cloud/new_ad_impression"}},
        {DruvAnalysisManager::both, {"cloud/ad_impression", "cloud/new_ad_impression"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events.back());
        AnalyticsRig rig;
        auto& m = rig.manager();
        m.impressionType = c.type;
        m.adRevenueAggregator = &m.object().addComponent<game::DruvAdRevenueAggregator>();
        platform::ImpressionData paid = impression("rewarded_video", 0.02);
        paid.instanceName = "unit-7";
        paid.adNetwork = "net-a";
        m.PaidAdAnalytics(&paid);
        std::vector<std::string> expected = c.events;
        expected.push_back("attribution/ad_revenue");
        EXPECT_EQ(rig.names(), expected);
        auto lines = rig.lines();
        EXPECT_EQ(lines[0].params, (nlohmann::json{{"ad_platform", "ironSource"},
                                                   {"ad_source", "net-a"},
                                                   {"ad_unit_name", "rewarded_video"},
                                                   {"ad_format", "unit-7"},
                                                   {"currency", "USD"},
                                                   {"value", 0.02}}));
        // The index is that of the last cloud line. With a single event it is 0 and the line is
        // compared with itself; with both it is 1, so the two events must carry the same
        // parameters.
        EXPECT_EQ(lines.front().params, lines[c.events.size() - 1].params);  // both: identical
        EXPECT_EQ(lines.back().params["monetization_network"], "net-a");
        EXPECT_EQ(lines.back().params["mediation_network"], "mediation");
        EXPECT_EQ(lines.back().params["ad_type"], "unit-7");
        // A single impression of 0.02 is too small to trigger the revenue event, so the sum stays
        // stored as decimal text for the next impression to add to.
        EXPECT_EQ(rig.prefs().getString(game::prefs::RevenueAdd), "0.02");
        EXPECT_EQ(rig.prefs().getInt(game::prefs::AdCount), 1);
    }
}

// Absent revenue and a null record both have to return before anything is written. The missing
// preference key shows that the sum was not touched, not even stored as 0.
TEST(PaidImpressions, AMissingRecordOrRevenueSendsNothingAndCountsNothing) {
    AnalyticsRig rig;
    auto& m = rig.manager();
    platform::ImpressionData noRevenue = impression("banner", std::nullopt);
    m.PaidAdAnalytics(&noRevenue);
    m.PaidAdAnalytics(nullptr);
    EXPECT_TRUE(rig.lines().empty());
    EXPECT_FALSE(rig.prefs().hasKey(game::prefs::RevenueAdd));
}

// Shared by the second network cases. The first text comes back as "network" in the cloud event
// and the second as "ad_unit" in the attribution record.
platform::ResponseInfo kResponse{"AdapterClass", "source-3"};

// 4000 micro-units are 0.004, so the sum runs 0.004, 0.008, 0.012. Only the third reaches 0.01; it
// sends the whole 0.012 and sets the stored sum back to 0.
TEST(PaidImpressions, SecondNetworkRevenueWaitsUntilItsSumReachesOneCent) {
    AnalyticsRig rig;
    auto& m = rig.manager();
    platform::AdValue value{
        .valueMicros = 4000, .currencyCode = "EUR", .precision = platform::AdValue::Precision::Estimated};
    // The waiting sum is stored under a key that ends in the advert's name, so each name passed in
    // has a sum of its own.
    const std::string key = std::string(game::prefs::TroasPrefix) + "OPEN_AD";
    m.PaidAdAnalytics("OPEN_AD", &kResponse, &value);
    m.PaidAdAnalytics("OPEN_AD", &kResponse, &value);
    EXPECT_EQ(rig.prefs().getString(key), "0.008");
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"attribution/ad_revenue", "attribution/ad_revenue"}));
    m.PaidAdAnalytics("OPEN_AD", &kResponse, &value);
    auto lines = rig.lines();
    // Three attribution records, one for each impression, plus the single cloud event. The cloud
    // event is last because the third call writes its attribution record first.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].event, "ad_impression");
    EXPECT_EQ(
        lines[3].params,
        (nlohmann::json{
            {"value", 0.012}, {"currency", "EUR"}, {"precision", "Estimated"}, {"network", "AdapterClass"}}));
    EXPECT_EQ(rig.prefs().getString(key), "0");
    // The attribution record takes the micro-units, and every impression adds to the revenue sum.
    EXPECT_EQ(lines[0].params["revenue"], 4000.0);
    EXPECT_EQ(lines[0].params["mediation_network"], "second_network");
    EXPECT_EQ(lines[0].params["ad_unit"], "source-3");
    EXPECT_EQ(rig.prefs().getString(game::prefs::RevenueAdd), "0.012");
    // Without its information the impression is dropped.
    m.PaidAdAnalytics("OPEN_AD", nullptr, &value);
    m.PaidAdAnalytics("OPEN_AD", &kResponse, nullptr);
    EXPECT_EQ(rig.lines().size(), 4u);
}

TEST(PaidImpressions, SecondNetworkSumsAreExactDecimals) {
    // Ten impressions of 0.001: in binary floating point the sum of the tenth lands just below
    // 0.01 and would wait for an eleventh.
    AnalyticsRig rig;
    auto& m = rig.manager();
    // With this switched off the attribution record carries the revenue in currency units, here
    // 0.001, where the case above expects micro-units.
    m.oldAdmobAppsflyerCode = false;
    platform::AdValue value{
        .valueMicros = 1000, .currencyCode = "USD", .precision = platform::AdValue::Precision::Precise};
    for (int i = 0; i < 9; ++i) m.PaidAdAnalytics("MREC_ADMOB", &kResponse, &value);
    EXPECT_EQ(rig.prefs().getString(std::string(game::prefs::TroasPrefix) + "MREC_ADMOB"), "0.009");
    m.PaidAdAnalytics("MREC_ADMOB", &kResponse, &value);
    auto lines = rig.lines();
    EXPECT_EQ(lines.back().event, "ad_impression");
    EXPECT_EQ(lines.back().params["value"], 0.01);
    EXPECT_EQ(lines.front().params["revenue"], 0.001);  // the revenue itself, not micro-units
    // A stored sum in the invariant form is read back whatever it was written as; junk is 0.
    rig.prefs().setString(std::string(game::prefs::TroasPrefix) + "MREC_ADMOB", "0,009");
    // Ending at 0.009 shows that the comma text counted as 0. Had it been read as 0.009, the first
    // of these impressions would have reached 0.01, sent and reset the sum, and the other eight
    // would have left 0.008.
    for (int i = 0; i < 9; ++i) m.PaidAdAnalytics("MREC_ADMOB", &kResponse, &value);
    EXPECT_EQ(rig.prefs().getString(std::string(game::prefs::TroasPrefix) + "MREC_ADMOB"), "0.009");
}

// The sum runs 0.03, 0.06, 0.09, 0.12 and only the last step triggers. The event carries the full
// sum, not the threshold, and the sum then restarts at 0. With the experiment off nothing is sent
// and 0.12 stays stored.
TEST(RevenueSum, ReachingTheThresholdSendsOnceAndStartsOverUnlessSwitchedOff) {
    for (bool experiment : {true, false}) {
        SCOPED_TRACE(experiment ? "experiment on" : "experiment off");
        AnalyticsRig rig;
        auto& m = rig.manager();
        m.enableRoasExperiment = experiment;
        rig.prefs().setString(game::prefs::RevenueAdd, "not a number");  // unreadable: 0
        for (int i = 0; i < 4; ++i) m.CheckTheRevenue(0.03);
        std::vector<std::string> expected;
        if (experiment) expected.push_back("cloud/c_ad_impression_10");
        EXPECT_EQ(rig.names(), expected);
        double left = game::numbers::readInvariant(rig.prefs().getString(game::prefs::RevenueAdd));
        // Compared with a tolerance because 0.03 has no exact binary form, so adding it up in
        // doubles can miss 0.12 by a tiny amount.
        EXPECT_NEAR(left, experiment ? 0.0 : 0.12, 1e-12);
        if (experiment) {
            EXPECT_NEAR(rig.lines()[0].params["value"].get<double>(), 0.09 + 0.03, 1e-12);
        }
    }
}

// --- Remote configuration ---

struct RemoteChain : AnalyticsRig {
    DruvAnalysisManager* m = nullptr;
    int settled = 0;
    std::optional<AdController::FirebaseRemoteConfig> handed;
    engine::ListenerId listener = 0;

    RemoteChain() {
        world.createObject("AdController").addComponent<AdController>();
        listener = AdController::onFirebaseRemoteConfigSuccess.subscribe(
            [this](const AdController::FirebaseRemoteConfig& values) { handed = values; });
        m = &manager();
        // These starting values differ from the shipped ones, true and 4, so a test can tell an
        // entry that was copied into from one left alone. A 9 still in place means nothing was
        // written.
        m->remote_Data[1].DefaultValue_Boolean = false;
        m->remote_Data[2].DefaultValue_Number = 9;
        m->OnRemoteConfigInitialized.subscribe([this] { ++settled; });
    }
    // The event is static and outlives the rig, while its listener holds a pointer to this object.
    // Left subscribed, it would write into a destroyed rig when a later case raises the event.
    ~RemoteChain() { AdController::onFirebaseRemoteConfigSuccess.unsubscribe(listener); }
};

TEST(RemoteFetch, ValuesReachTheEntriesAndListenersOnlyOnceActivated) {
    RemoteChain r;
    // Three situations in one file: a nested object that must arrive as compact JSON text, a
    // number written as a string, and a key with no entry, which still reaches the listeners.
    // "ingame" is left out so that its shipped value has to show through.
    r.remote->writeOverride(R"({"ads":{"Interstitial_Levels":[4]},"audio":"3.9","extra":"x"})");
    r.m->FetchFireBase();
    r.frames(1);  // the fetch has completed; activation is on its way
    EXPECT_EQ(r.m->remote_Data[2].DefaultValue_Number, 9);
    EXPECT_EQ(r.settled, 0);
    EXPECT_FALSE(r.handed);
    r.frames(1);
    EXPECT_EQ(r.m->remote_Data[0].DefaultValue_Json, R"({"Interstitial_Levels":[4]})");
    EXPECT_TRUE(r.m->remote_Data[1].DefaultValue_Boolean);  // the shipped value
    EXPECT_EQ(r.m->remote_Data[2].DefaultValue_Number, 3);  // truncated toward zero
    EXPECT_EQ(r.settled, 1);
    ASSERT_TRUE(r.handed);
    EXPECT_EQ(r.handed->at("extra"), "x");
    EXPECT_FALSE(r.m->fetchUnderWay());
    r.seconds(30);
    EXPECT_EQ(r.remote->fetches(), 1);  // a success ends the chain
}

TEST(RemoteFetch, NumberEntriesTruncateAndRefuseWhatDoesNotFit) {
    struct Case {
        const char* fetched;
        int stored;
    };
    // A stored 9 means the text was refused and the entry kept its earlier value. 1e20 and -3e9
    // lie outside the range of int, and 2147483647 is the largest value that fits.
    const Case cases[] = {{"3.9", 3},
                          {"-2.5", -2},
                          {"nan", 9},
                          {"1e20", 9},
                          {"-3e9", 9},
                          {"seven", 9},
                          {"2147483647", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetched);
        RemoteChain r;
        // The value is written as a JSON string, because JSON has no number literal for nan.
        r.remote->writeOverride(nlohmann::json{{"audio", c.fetched}}.dump());
        r.m->FetchFireBase();
        // One frame completes the fetch and the next activates it, so the entries cannot be
        // checked any sooner.
        r.frames(2);
        EXPECT_EQ(r.m->remote_Data[2].DefaultValue_Number, c.stored);
    }
}

TEST(RemoteFetch, EachFailureSettlesOnTheLocalValuesAndRetriesInTenSeconds) {
    struct Case {
        const char* name;
        std::function<void(RemoteChain&)> arrange;
        // 2 stands for the first fetch and its retry at 10 s. 1 stands for a fetch that never
        // answers, so no retry is scheduled.
        int fetchesAfterTwelveSeconds;
    };
    const Case cases[] = {
        {"cancelled", [](RemoteChain& r) { r.remote->scriptFetch(FetchOutcome::Cancelled); }, 2},
        {"faulted", [](RemoteChain& r) { r.remote->scriptFetch(FetchOutcome::Faulted); }, 2},
        {"throttled for a minute: retried at 10 s regardless, throttled again",
         [](RemoteChain& r) { r.remote->scriptFetch(FetchOutcome::Throttled, 60); }, 2},
        {"offline", [](RemoteChain& r) { r.world.device().setInternetReachable(false); }, 2},
        {"an override file that is no object", [](RemoteChain& r) { r.remote->writeOverride("[1,2]"); }, 2},
        {"an override file over the size cap",
         [](RemoteChain& r) {
             // The padding alone is as long as the cap, so the key and braces around it push the
             // file over.
             r.remote->writeOverride(
                 "{\"pad\":\"" + std::string(platform::local::LocalRemoteConfig::kMaxFileBytes, 'x') + "\"}");
         },
         2},
        {"pending: nothing more", [](RemoteChain& r) { r.remote->scriptFetch(FetchOutcome::Pending); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteChain r;
        c.arrange(r);
        r.m->FetchFireBase();
        r.frames(3);
        // A 4 here would mean the shipped value had been copied in. A failed fetch has to leave
        // the entries alone altogether.
        EXPECT_EQ(r.m->remote_Data[2].DefaultValue_Number, 9);  // the designer's value stays
        EXPECT_FALSE(r.handed);
        bool pending = c.fetchesAfterTwelveSeconds == 1;
        // Settling means the attempt is over, not that it succeeded: a failure raises it too,
        // while a pending fetch has not finished and raises nothing.
        EXPECT_EQ(r.settled, pending ? 0 : 1);
        // Twelve seconds reach past the retry at 10 s but stop well short of the one at 20 s.
        r.seconds(12);
        EXPECT_EQ(r.remote->fetches(), c.fetchesAfterTwelveSeconds);
    }
}

// The 2100 calls cover 35 s. A request made while a chain is under way, including the wait between
// retries, must not start another fetch or shift the retry times.
TEST(RemoteFetch, OneChainAtATimeHoweverOftenItIsAskedFor) {
    RemoteChain r;
    r.world.device().setInternetReachable(false);
    // Offline, and asked at every frame: one fetch, then one retry every 10 s.
    for (int frame = 0; frame < 60 * 35; ++frame) {
        r.m->FetchFireBase();
        r.frames(1);
    }
    EXPECT_EQ(r.remote->fetches(), 4);  // at 0, 10, 20 and 30 s
    EXPECT_TRUE(r.m->fetchUnderWay());
    r.world.device().setInternetReachable(true);
    // The connection returns at 35 s and the next retry is due at 40 s, so 11 s is enough for a
    // fifth fetch to succeed and be activated.
    r.seconds(11);
    EXPECT_EQ(r.settled, r.remote->fetches());  // every attempt settled once; the last succeeded
    EXPECT_TRUE(r.handed);
}

}  // namespace
