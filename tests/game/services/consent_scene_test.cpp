// The consent scene as a player meets it: what the consent form service answers decides whether
// the form shows, whether the second network starts, what the advert networks are told of the
// player's consent, and that the game moves on to the next scene exactly once.

#include <gtest/gtest.h>

#include "second_network_rig.h"

using platform::local::ConsentUpdate;
using platform::local::FormAnswer;
using test::SecondNetworkRig;

namespace {

/// What adverts.jsonl says the hand-offs told the networks.
struct Told {
    std::vector<bool> mediationConsent;  ///< every set_consent, in order
    std::vector<std::string> doNotSell;  ///< every "do_not_sell" value, in order
    std::vector<bool> personalised;      ///< every set_personalised_ads of the second network
};

Told told(const SecondNetworkRig& rig) {
    Told t;
    for (auto& j : rig.ops("request", "set_consent")) t.mediationConsent.push_back(j["consent"]);
    for (auto& j : rig.ops("request", "set_metadata"))
        if (j["key"] == "do_not_sell") t.doNotSell.push_back(j["value"]);
    for (auto& j : rig.ops("second", "set_personalised_ads")) t.personalised.push_back(j["personalised"]);
    return t;
}

struct Case {
    const char* name;
    ConsentUpdate update;
    std::optional<FormAnswer> form;  ///< the player's answer when the form shows
    bool formShown, networkStarted, consented;
    const char* event;
};

TEST(ConsentScene, EachAnswerHandsOverOnceAndPassesTheConsentOnAsGiven) {
    const Case cases[] = {
        {"update error", ConsentUpdate::Error, std::nullopt, false, false, false, "fail"},
        {"allowed, no form", ConsentUpdate::Allow, std::nullopt, false, true, true, "success"},
        {"form accepted", ConsentUpdate::Form, FormAnswer::Accept, true, true, true, "success"},
        {"form declined", ConsentUpdate::Form, FormAnswer::Decline, true, true, false, "success"},
        {"form failed", ConsentUpdate::Form, FormAnswer::Error, true, false, false, "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecondNetworkRig rig;
        rig.consent->scriptUpdate(c.update);
        if (c.form) rig.consent->scriptForm(*c.form, 1.0);
        rig.boot();
        rig.seconds(0.5);
        EXPECT_EQ(rig.consent->formUp(), c.formShown);  // the form waits for its answer
        rig.seconds(3);
        EXPECT_EQ(rig.scene(), "Next");
        EXPECT_EQ(rig.nextLoads, 1);
        EXPECT_EQ(rig.ops("request", "start").size(), 1u)
            << "the advert controller starts once, at the hand-off";
        EXPECT_EQ(rig.ops("consent", "show_form").size(), c.formShown ? 1u : 0u);
        EXPECT_EQ(rig.ops("second", "initialize").size(), c.networkStarted ? 1u : 0u);
        EXPECT_EQ(rig.consentEvents, std::vector<std::string>{c.event});
        EXPECT_EQ(GpAppTrackingg::GoogleAppTracking::_isInitialized(),
                  c.networkStarted ? std::optional<bool>(true) : std::nullopt);

        // The last word of the hand-off is the player's answer; before it nothing claimed consent.
        Told t = told(rig);
        ASSERT_FALSE(t.mediationConsent.empty());
        EXPECT_EQ(t.mediationConsent.back(), c.consented);
        EXPECT_EQ(t.doNotSell.back(), c.consented ? "false" : "true");
        if (!c.consented) {
            EXPECT_EQ(std::count(t.mediationConsent.begin(), t.mediationConsent.end(), true), 0);
            EXPECT_EQ(std::count(t.personalised.begin(), t.personalised.end(), true), 0);
        }
        if (c.networkStarted) {
            ASSERT_FALSE(t.personalised.empty());
            EXPECT_EQ(t.personalised.back(), c.consented);
        }
    }
}

TEST(ConsentScene, LateAnswersFindTheHandOffDoneAndChangeNothing) {
    // Nobody answers for 25 s: the forced hand-off at 20 s moves on, once; the late answer and the
    // network start it would trigger find the scene gone.
    SecondNetworkRig rig;
    rig.configure = [](GpAppTrackingg::GoogleAppTracking& t) { t.shouldAutoShift = true; };
    rig.consent->scriptUpdate(ConsentUpdate::Allow, 25);
    rig.boot();
    rig.seconds(19.5);
    EXPECT_EQ(rig.scene(), "Consent");
    rig.seconds(1);
    EXPECT_EQ(rig.scene(), "Next");
    rig.seconds(10);
    EXPECT_EQ(rig.nextLoads, 1);
    EXPECT_EQ(rig.ops("request", "start").size(), 1u);
    EXPECT_TRUE(rig.consentEvents.empty());
    EXPECT_EQ(told(rig).mediationConsent.back(), false) << "no answer is no consent";
}

TEST(ConsentScene, AReturningPlayerHandsOverWhileTheNetworkStillStarts) {
    SecondNetworkRig rig({.startSeconds = 3});
    {
        // An earlier run in which the player accepted the form.
        rig.consent->scriptUpdate(ConsentUpdate::Form);
        bool done = false;
        rig.consent->requestConsentInfoUpdate(
            {}, [&](auto&) { rig.consent->loadAndShowConsentFormIfRequired([&](auto&) { done = true; }); });
        rig.frames(20);
        ASSERT_TRUE(rig.consent->answer(true));
        rig.frames(2);
        ASSERT_TRUE(done);
    }
    rig.installConsent();  // the game started again over the same folder
    ASSERT_TRUE(rig.consent->canRequestAds());
    rig.configure = [](GpAppTrackingg::GoogleAppTracking& t) { t.shouldAutoShift = true; };
    rig.boot();
    rig.seconds(1);
    // The network started at the first frame; the update answered at once and found that start
    // under way, so the game went on before the network had finished.
    EXPECT_EQ(rig.scene(), "Next");
    EXPECT_EQ(rig.ops("second", "initialize").size(), 1u);
    EXPECT_TRUE(rig.ops("second", "initialize_done").empty());
    EXPECT_EQ(GpAppTrackingg::GoogleAppTracking::_isInitialized(), std::optional<bool>(false));
    EXPECT_EQ(rig.ops("consent", "show_form").size(), 1u) << "only the earlier run asked";
    rig.seconds(25);  // the start finishes and the 20 s timer would fire: neither hands over again
    EXPECT_EQ(GpAppTrackingg::GoogleAppTracking::_isInitialized(), std::optional<bool>(true));
    EXPECT_EQ(rig.nextLoads, 1);
    EXPECT_EQ(rig.ops("request", "start").size(), 1u);
    EXPECT_EQ(told(rig).mediationConsent.back(), true);
}

TEST(ConsentScene, AFailedNetworkStartStillHandsOverAndLeavesTheNextStartFree) {
    SecondNetworkRig rig;
    rig.second->scriptStart(false);
    rig.boot();
    rig.seconds(2);
    EXPECT_EQ(rig.scene(), "Next");
    EXPECT_EQ(rig.nextLoads, 1);
    EXPECT_EQ(GpAppTrackingg::GoogleAppTracking::_isInitialized(), std::nullopt);
}

TEST(ConsentScene, TheAppOpenPreloadSkipsTheFirstSessionOnly) {
    for (int session : {1, 2}) {
        SCOPED_TRACE(session);
        SecondNetworkRig rig;
        // The advert controller in the consent scene counts this session at its creation.
        engine::preferences(rig.world).setInt("GameSession", session - 1);
        rig.configure = [](GpAppTrackingg::GoogleAppTracking& t) {
            t.shouldShowAOAOnCMP = true;
            t.shouldSkipOnFirstSession = true;
        };
        rig.boot();
        rig.seconds(4);
        ASSERT_EQ(rig.scene(), "Next");
        auto loads = rig.ops("second", "load");
        EXPECT_EQ(loads.size(), session == 1 ? 0u : 1u);
        // From the second session on, the advert shows as soon as it has loaded.
        EXPECT_EQ(rig.ops("second", "show").size(), session == 1 ? 0u : 1u);
    }
}

}  // namespace
