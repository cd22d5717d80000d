// The level-end needle panel and banking: the banking rule, the panel's texts and zones, claim and
// decline banking into "TotalCash" and reloading the scene, the level counter advanced once per
// level end, and the claim driven through the advert controller with a scripted rewarded outcome.
//
// The game manager's reward dispatch does not reach the panel yet (its "ClaimCompleteRew" row has
// no completecontrol to call), so where the controller pays, the test stands in for that row and
// calls the panel's grant, as GameManager::GaveReward will.

#include <gtest/gtest.h>

#include "../track/targets_fixture.h"
#include "engine/storage/preferences_service.h"
#include "game/common/cash_text.h"
#include "game/common/game_number.h"
#include "game/common/pref_keys.h"
#include "game/run/level_end/level_end_banking.h"
#include "game/run/level_end/needle_animation_events.h"
#include "game/services/ad_rig.h"

namespace game::test::targets {
namespace {

using platform::local::AdKind;
using platform::local::ShowOutcome;

TEST(Banking, CashValueTable) {
    struct Case {
        std::int32_t n, cash;
    };
    const Case cases[] = {
        {0, 0},
        {-7, -7},
        {4'999, 4'999},
        {5'000, 500},
        {12'345, 1'234},
        {6'000, 600},
        {12'000, 1'200},
        {200'000'005, 20'000'000},  // the tenth truncates toward zero
        {167'772'170, 16'777'216},  // 16,777,217 has no float: the float pass rounds it
        {214'748'364, 21'474'836},  // the largest whose product fits in 32 bits
        {214'748'380, 21'474'838},  // past it the product is taken in 64 bits, not capped
        {300'000'000, 30'000'000},
        {999'999'999, 100'000'000},  // 99,999,999 rounds to the float spacing of 8
        {number::kMax, 214'748'368},
    };
    for (const Case& c : cases) EXPECT_EQ(CashValue(c.n), c.cash) << c.n;
}

TEST(NeedlePanel, LevelTitleHasALeadingZeroBelowNine) {
    EXPECT_EQ(NeedleAnimationEvents::levelTitle(0), "LEVEL 00");
    EXPECT_EQ(NeedleAnimationEvents::levelTitle(8), "LEVEL 08");
    EXPECT_EQ(NeedleAnimationEvents::levelTitle(9), "LEVEL 9");
    EXPECT_EQ(NeedleAnimationEvents::levelTitle(12), "LEVEL 12");
}

TEST(OlderNeedlePanel, ZonesAreOpenRanges) {
    struct Case {
        float angle;
        int zone;
    };
    const Case cases[] = {{79.9f, 2}, {60, 2},  {55, 0},  {54.5f, 0}, {54, 0},  {30, 3}, {20, 0},   {0, 5},
                          {-15, 0},   {-30, 3}, {-50, 0}, {-60, 2},   {-80, 0}, {80, 0}, {-120, 0}, {170, 0}};
    for (const Case& c : cases) EXPECT_EQ(ConpletePannel::zoneOf(c.angle), c.zone) << c.angle;
}

TEST(OlderNeedlePanel, SwingsFromStartAngleAndShowsTheZoneUnderTheNeedle) {
    TargetWorld w;
    engine::Object& needle = w.world.createObject("Needle");
    auto& panel = w.wired<ConpletePannel>("ConpletePannel", [&](ConpletePannel& p) {
        p.needle = needle;
        p.MultiplierText = &p.object().addComponent<Label>();
    });
    auto angle = [&] {
        float z = needle.transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    w.frames(1);
    EXPECT_NEAR(angle(), -80, 1);
    w.run(0.25f);  // in-out quadratic: an eighth of the way at a quarter of the time
    EXPECT_NEAR(angle(), -60, 4);
    EXPECT_EQ(panel.MultiplierText->text, "2");
    w.run(0.25f);
    EXPECT_NEAR(angle(), 0, 8);  // fastest here: a frame turns it 5 degrees
    EXPECT_EQ(panel.MultiplierText->text, "5");
    w.run(0.5f);
    EXPECT_NEAR(angle(), 80, 4);
    w.run(0.5f);  // and back
    EXPECT_NEAR(angle(), 0, 8);
    EXPECT_EQ(panel.currentindex, 5);
}

/// The gameplay scene "Ardentfall" with a hub, the player's number (its stored base number), the
/// level-complete panel carrying the needle, the coin animation and the revive panel. Builds are
/// counted: banking ends in a reload.
struct LevelEndScene {
    engine::World& world;
    engine::Preferences& prefs;
    int builds = 0;
    GameManager* hub = nullptr;
    NumberPlayer* player = nullptr;
    engine::Rigidbody* body = nullptr;  ///< the player's, on the number's parent
    NeedleAnimationEvents* needle = nullptr;
    RevivePannelControl* revive = nullptr;
    Label *cash = nullptr, *cashText = nullptr, *valueText = nullptr, *totalRew = nullptr, *title = nullptr;

    LevelEndScene(engine::World& w, std::int32_t number) : world(w), prefs(engine::preferences(w)) {
        prefs.setInt(prefs::SetnumFirst, 1);
        prefs.setInt(prefs::PlayerNumber, number);
        world.registerScene("Ardentfall", [this](engine::World& wd) { build(wd); });
        world.loadSceneNow("Ardentfall");
        frames(2);
    }
    void build(engine::World& w) {
        ++builds;
        engine::Object& hubObject = w.createObject("GameManager");
        hubObject.setActive(false);
        hub = &hubObject.addComponent<GameManager>();
        cash = &w.createObject("Cash").addComponent<Label>();
        hub->TotalCash = cash;
        engine::Object& panel = w.createObject("CompletePannel");
        panel.setActive(false);
        needle = &panel.addComponent<NeedleAnimationEvents>();
        auto label = [&](const char* name) { return &w.createObject(name, &panel).addComponent<Label>(); };
        needle->CashText = cashText = label("CashText");
        needle->ValueText = valueText = label("ValueText");
        needle->TotalRewTxt = totalRew = label("TotalRewTxt");
        needle->LevelNoText = title = label("LevelNoText");
        hub->CompletePannel = panel;
        hub->CoinAnim = w.createObject("CoinAnim");
        hub->CoinAnim->setActive(false);
        hubObject.setActive(true);
        // As in the shipped scene: the body is on the player's root, the number on a child.
        engine::Object& root = w.createObject("Player");
        body = &root.addComponent<engine::Rigidbody>();
        body->isKinematic = true;
        engine::Object& p = w.createObject("PlayerNumber", &root);
        player = &p.addComponent<NumberPlayer>();
        revive = &w.createObject("RevivePannel").addComponent<RevivePannelControl>();
    }
    void open() {
        setShown(hub->CompletePannel, true);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1 / 60.0f);
    }
    void run(float seconds) { frames(int(seconds * 60 + 0.5f)); }
    int totalCash() { return prefs.getInt(prefs::TotalCash); }
    int level() { return prefs.getInt(prefs::CurrentLevel); }
};

TEST(NeedlePanel, ShowsCashLevelAndRepairsNegativeCash) {
    engine::World world;
    engine::preferences(world).setInt(prefs::TotalCash, -250);
    engine::preferences(world).setInt(prefs::CurrentLevel, 8);
    LevelEndScene s(world, 12'345);
    s.open();
    EXPECT_EQ(s.totalCash(), 250);
    EXPECT_EQ(s.cash->text, "250");
    EXPECT_EQ(s.needle->rewardvalue, 1'234);
    EXPECT_EQ(s.cashText->text, "1,234");
    EXPECT_EQ(s.totalRew->text, "1,234");
    EXPECT_EQ(s.title->text, "LEVEL 08");
    EXPECT_EQ(NeedleAnimationEvents::instance.get(), s.needle);
}

TEST(NeedlePanel, ClaimAndDeclineBankTheExpectedCashThenReload) {
    enum Zone { None, Two, Three, Five };
    struct Case {
        const char* name;
        std::int32_t number;
        Zone zone;
        bool granted;  ///< claimed and the reward paid; else declined
        const char* shown;
        std::int32_t numberAfter, banked;
    };
    const Case cases[] = {
        {"decline 4,999", 4'999, None, false, "4,999", 4'999, 4'999},
        {"decline 5,000", 5'000, Two, false, "1,000", 5'000, 500},
        {"x3 on 2,000 shows 6,000, banks 600", 2'000, Three, true, "6,000", 6'000, 600},
        {"FiveX pays 4", 3'000, Five, true, "12,000", 12'000, 1'200},
        {"x2 on 1,000", 1'000, Two, true, "2,000", 2'000, 2'000},
        {"claim before any zone banks nothing", 2'000, None, true, "2,000", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::preferences(world).setInt(prefs::TotalCash, 100);
        LevelEndScene s(world, c.number);
        s.open();
        if (c.zone == Two) s.needle->TwoX();
        if (c.zone == Three) s.needle->ThreeX();
        if (c.zone == Five) s.needle->FiveX();
        EXPECT_EQ(s.cashText->text, c.shown);
        EXPECT_TRUE(s.body->useGravity);
        if (c.granted) {
            s.needle->StopToGiveReward();
            EXPECT_EQ(Constants::WatchVideo(), "ClaimCompleteRew");
            s.needle->EarnReward();
        } else {
            s.needle->OnClickNoThanks();
            EXPECT_FALSE(s.needle->active);
        }
        EXPECT_EQ(s.player->number, c.numberAfter);
        EXPECT_FALSE(s.hub->CompletePannel->activeSelf());
        s.run(0.9f);
        // Stored with the level, in the frame the panel was left: the coins come 1 s later.
        EXPECT_EQ(s.totalCash(), 100 + c.banked);
        s.run(0.2f);
        EXPECT_EQ(s.totalCash(), 100 + c.banked);
        EXPECT_EQ(s.cash->text, cashText(100 + c.banked));
        EXPECT_TRUE(s.hub->CoinAnim->activeSelf());
        EXPECT_FALSE(s.body->useGravity);  // switched off on the player's body at the bank
        EXPECT_EQ(s.level(), 1);
        s.run(1.4f);
        EXPECT_EQ(s.builds, 1);
        s.run(0.3f);  // the reload 1.5 s after banking (a background load)
        EXPECT_EQ(s.builds, 2);
    }
}

TEST(NeedlePanel, LevelCounterAdvancesOncePerLevelEnd) {
    engine::World world;
    LevelEndScene s(world, 50);
    s.open();
    s.needle->StopToGiveReward();  // advert not watched: nothing paid
    s.needle->OnClickNoThanks();
    s.revive->TimeEnd();
    s.frames(2);
    EXPECT_EQ(s.level(), 1);
    EXPECT_EQ(s.player->number, 50);
    s.run(4.0f);  // banked and reloaded: the next level end counts again
    ASSERT_EQ(s.builds, 2);
    s.open();
    s.needle->OnClickNoThanks();
    EXPECT_EQ(s.level(), 2);
}

TEST(NeedlePanel, GrantBringsFrozenTimeBack) {
    engine::World world;
    LevelEndScene s(world, 10);
    s.open();
    s.needle->TwoX();
    world.time().setTimeScale(0);
    s.needle->EarnReward();
    EXPECT_EQ(world.time().timeScale(), 1);
}

/// The claim through the advert controller and the local network, whose show is scripted.
struct AdvertisedLevelEnd : ::test::AdRig {
    std::unique_ptr<LevelEndScene> scene;
    engine::ListenerId payRow = 0;

    explicit AdvertisedLevelEnd(std::int32_t number) {
        started();
        engine::preferences(world).setInt(prefs::TotalCash, 1'000);
        scene = std::make_unique<LevelEndScene>(world, number);
        // Stands in for GameManager::GaveReward's "ClaimCompleteRew" row (completecontrol).
        payRow = AdController::gaveRewardMethod.subscribe([] {
            if (Constants::WatchVideo() != "ClaimCompleteRew") return;
            Constants::WatchVideo().clear();
            if (NeedleAnimationEvents* panel = NeedleAnimationEvents::instance.get()) panel->EarnReward();
        });
        scene->open();
    }
    ~AdvertisedLevelEnd() { AdController::gaveRewardMethod.unsubscribe(payRow); }
    /// Frames until the controller reports an outcome (at most `seconds`).
    void untilOutcome(float seconds) {
        for (int i = 0; i < int(seconds * 60) && outcomes.empty(); ++i) frames(1);
    }
};

TEST(NeedleAdvert, WatchedClaimPaysTheMultipliedNumberAndBanksItsCash) {
    AdvertisedLevelEnd s(2'000);
    s.scene->needle->ThreeX();
    s.net->scriptShow(AdKind::Rewarded, ShowOutcome::Earned);
    s.scene->needle->StopToGiveReward();
    EXPECT_EQ(s.scene->level(), 1);  // before the advert's outcome
    s.frames(5);
    EXPECT_EQ(s.onScreen(), AdKind::Rewarded);
    s.untilOutcome(15);
    ASSERT_EQ(s.outcomes, std::vector<std::string>{"reward"});
    EXPECT_EQ(s.scene->player->number, 6'000);
    // Stored in the frame the advert paid: CashValue(6,000), not the 6000 the panel showed.
    EXPECT_EQ(s.scene->totalCash(), 1'600);
    s.scene->run(1.1f);
    EXPECT_EQ(s.scene->totalCash(), 1'600);  // the coins add nothing more
    s.scene->run(1.7f);
    EXPECT_EQ(s.scene->builds, 2);
    EXPECT_EQ(s.scene->level(), 1);
}

TEST(NeedleAdvert, UnwatchedClaimGrantsNothingAndALaterDeclineBanksOnce) {
    AdvertisedLevelEnd s(2'000);
    s.scene->needle->ThreeX();
    s.net->scriptShow(AdKind::Rewarded, ShowOutcome::ClosedEarly);
    s.scene->needle->StopToGiveReward();
    s.untilOutcome(15);
    ASSERT_EQ(s.outcomes, std::vector<std::string>{"cancel"});
    s.scene->run(2.0f);
    EXPECT_EQ(s.scene->player->number, 2'000);
    EXPECT_TRUE(s.scene->hub->CompletePannel->activeSelf());  // the panel stays open
    EXPECT_EQ(s.scene->totalCash(), 3'000);                   // the claim counted the level, with its cash
    s.scene->needle->OnClickNoThanks();
    s.scene->run(1.1f);
    EXPECT_EQ(s.scene->totalCash(), 3'000);  // once
    EXPECT_EQ(s.scene->level(), 1);
}

}  // namespace
}  // namespace game::test::targets
