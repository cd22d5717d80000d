// The player number's start-up, skins, base-number purchases, rewards and level-end rule.

#include <gtest/gtest.h>

#include <limits>

#include "../../services/ad_rig.h"
#include "../run_fixture.h"
#include "engine/core/log.h"
#include "game/common/pref_keys.h"
#include "game/run/level_end/interstitial_rule.h"
#include "game/run/player/player_skins.h"

namespace game::test {
namespace {

// Drives a NumberPlayer inside a small in-memory world and checks what it leaves in the preference
// store, its own number, its labels and its two price bars. Most player tests follow one order:
// seed the preferences, run one frame so that start-up reads them, call a button or reward method,
// then compare stored and live values. The skin test calls SkinController directly without a
// frame. The advert rules are checked mainly as plain functions over a RemoteAdSettings value, and
// once through ShowRevive with a fake network recording the requests. Table-driven tests build
// fresh state for each row, so the rows don't depend on each other.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct PlayerWorld : RunWorld {
    // Declared before player on purpose: withRow assigns the built row to this member while player
    // is being initialised, and members are initialised in declaration order. Moved below player,
    // it would be written before its own construction.
    GlyphRowRig rig;
    NumberPlayer& player = withRow<NumberPlayer>(object("Player"), rig);
    engine::Object& priceBar = object("PriceBar");
    engine::Object& freeBar = object("FreeBar");

    // The bars and labels are wired here, before any frame, because the start-up step in the first
    // frame already writes to them. A test can still seed preferences after constructing the
    // world, as long as it does so before calling frames.
    PlayerWorld() {
        player.PriceBar = priceBar;
        player.FreeBar = freeBar;
        player.PlayerValueText = &object("PlayerValueText").addComponent<Label>();
        player.PlayerNumPriceText = &object("PlayerNumPriceText").addComponent<Label>();
    }
};

TEST(NumberPlayerStart, FirstRunWritesTheStartingValues) {
    PlayerWorld w;
    // Only the cash is seeded. SetnumFirst stays unset, and that makes start-up treat this as a
    // first run and write the defaults for number, price and AdValue.
    w.prefs.setInt(prefs::TotalCash, 500);
    w.frames(1);
    EXPECT_EQ(w.prefs.getInt(prefs::SetnumFirst), 1);
    EXPECT_EQ(w.prefs.getInt(prefs::PlayerNumber), 1);
    EXPECT_EQ(w.prefs.getInt(prefs::PlayerNumIncreasePrice), 1000);
    EXPECT_EQ(w.prefs.getInt(prefs::AdValue), 1);
    // Both sub-rows are hidden, hence the two underscores, and the single glyph 1 sits directly in
    // the main row.
    EXPECT_EQ(describeRow(w.rig), "__|1");
    EXPECT_EQ(w.player.PlayerValueText->text, "1");
    EXPECT_EQ(w.player.PlayerNumPriceText->text, "1,000");
    EXPECT_FALSE(w.priceBar.activeSelf());  // 500 cash cannot pay 1000
    EXPECT_TRUE(w.freeBar.activeSelf());
}

TEST(NumberPlayerStart, LaterRunsLoadTheStoredBaseNumber) {
    PlayerWorld w;
    // With SetnumFirst already at 1, start-up must load the stored values and not overwrite them;
    // the price still being 4000 afterwards shows this.
    w.prefs.setInt(prefs::SetnumFirst, 1);
    w.prefs.setInt(prefs::PlayerNumber, 12'345);
    w.prefs.setInt(prefs::PlayerNumIncreasePrice, 4000);
    w.prefs.setInt(prefs::TotalCash, 4000);
    w.frames(1);
    EXPECT_EQ(w.player.number, 12'345);
    // From 1000 upward the row switches to the short form: 12345 reads as 12 before the point and
    // 3K after it, with nothing left in the main row.
    EXPECT_EQ(describeRow(w.rig), "[12].[3K]|");
    EXPECT_EQ(w.prefs.getInt(prefs::PlayerNumIncreasePrice), 4000);
    // Cash equal to the price counts as enough, so 4000 against 4000 shows the price bar and hides
    // the free one.
    EXPECT_TRUE(w.priceBar.activeSelf());
    EXPECT_FALSE(w.freeBar.activeSelf());
}

// A purchase takes the price from the cash, doubles the price and raises the base number by one.
// With too little cash all three stay as they are and only the advert tag is set. For 5000 cash at
// price 1000, 4000 is left, the price becomes 2000 and the base goes from 5 to 6.
TEST(NumberPlayerUpgrade, PaysWithCashOrAsksForAnAdvert) {
    struct Case {
        const char* name;
        std::int32_t cash, price;
        std::int32_t cashAfter, priceAfter, baseAfter;  // base starts at 5
        const char* tag;
        // Expected state of the price bar after the click, judged against the new price: 1000 cash
        // at price 1000 leaves 0 against 2000, so the bar goes away even though the purchase
        // succeeded.
        bool priceFaceShown;
    };
    // The last three rows guard the 32-bit limit. Doubling 1073741825 would give 2147483650, past
    // the largest value 2147483647, so the price is held there. A price already at the limit can
    // still be paid, but only by cash of exactly that amount.
    const Case cases[] = {
        {"exact cash buys", 1000, 1000, 0, 2000, 6, "", false},
        {"more cash buys", 5000, 1000, 4000, 2000, 6, "", true},
        {"short of cash asks for an advert", 999, 1000, 999, 1000, 5, "PlayerNumIncrease", false},
        {"the doubled price stops at the largest value", kMax, (1 << 30) + 1, kMax - (1 << 30) - 1, kMax, 6,
         "", false},
        {"a price at the largest value stays there", kMax, kMax, 0, kMax, 6, "", false},
        {"and is never paid by less", kMax - 1, kMax, kMax - 1, kMax, 5, "PlayerNumIncrease", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        w.prefs.setInt(prefs::SetnumFirst, 1);
        w.prefs.setInt(prefs::PlayerNumber, 5);
        w.prefs.setInt(prefs::TotalCash, c.cash);
        w.prefs.setInt(prefs::PlayerNumIncreasePrice, c.price);
        w.frames(1);
        w.player.OnClickNumberIncrease();
        EXPECT_EQ(w.prefs.getInt(prefs::TotalCash), c.cashAfter);
        EXPECT_EQ(w.prefs.getInt(prefs::PlayerNumIncreasePrice), c.priceAfter);
        EXPECT_EQ(w.prefs.getInt(prefs::PlayerNumber), c.baseAfter);
        EXPECT_EQ(w.player.number, c.baseAfter);
        // The tag is read through a static call, and the fourth row expects it empty right after a
        // row that set it, so a tag must not carry over from one world to the next.
        EXPECT_EQ(Constants::WatchVideo(), c.tag);
        EXPECT_EQ(w.priceBar.activeSelf(), c.priceFaceShown);
    }
}

// Rewards differ in what they persist: IncreasePlayerNum raises both the stored base and the live
// number, while BaseNumber2X changes just the live one. Neither touches the price.
TEST(NumberPlayerUpgrade, RewardedGrantsLeaveThePriceAlone) {
    PlayerWorld w;
    w.prefs.setInt(prefs::SetnumFirst, 1);
    w.prefs.setInt(prefs::PlayerNumber, 5);
    w.prefs.setInt(prefs::PlayerNumIncreasePrice, 1000);
    w.frames(1);
    w.player.IncreasePlayerNum();
    EXPECT_EQ(w.prefs.getInt(prefs::PlayerNumber), 6);
    EXPECT_EQ(w.player.number, 6);
    EXPECT_EQ(w.prefs.getInt(prefs::PlayerNumIncreasePrice), 1000);

    w.player.BaseNumber2X();  // for this run only
    EXPECT_EQ(w.player.number, 12);
    EXPECT_EQ(w.prefs.getInt(prefs::PlayerNumber), 6);
    // This amount is 1073741824, whose double is already one past the largest value, so the
    // doubling on the next line must saturate whatever the number held before.
    w.player.AddNum(kMax / 2 + 1);
    w.player.BaseNumber2X();
    EXPECT_EQ(w.player.number, kMax);  // saturates instead of turning negative

    // The number is at its limit by now, so AddNum and then AddNumRew, with a reward of 10000,
    // must both leave it there without wrapping.
    w.player.rewnum = 10'000;
    w.player.AddNum(kMax - 5);
    w.player.AddNumRew();
    EXPECT_EQ(w.player.number, kMax);
}

TEST(NumberPlayerSkins, FirstSelectedAndUnlockedRowWins) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> keys;
        // Index of the row expected to win, or nullopt when none qualifies and the default look
        // applies. The default's own keys also give nullopt, so callers can tell a real choice
        // from the fallback.
        std::optional<std::size_t> skin;
        const char* outline;
    };
    // A skin needs both its select key and its unlock key. When several qualify the earlier row
    // wins, so flag at index 1 beats blue at index 4; without Skin1 the flag is passed over and
    // blue is taken.
    const Case cases[] = {
        {"nothing selected: the default", {}, std::nullopt, "939393"},
        {"flag beats blue",
         {{"FlagSkinSelect", 1}, {"Skin1", 1}, {"BlueSkinSelect", 1}, {"Skin4", 1}},
         1,
         "939393"},
        {"blue alone", {{"BlueSkinSelect", 1}, {"Skin4", 1}}, 4, "FF7600"},
        {"selected but locked is skipped",
         {{"FlagSkinSelect", 1}, {"BlueSkinSelect", 1}, {"Skin4", 1}},
         4,
         "FF7600"},
        {"the default's keys alone select nothing",
         {{"OrignalSkinSelect", 1}, {"Skin0", 1}},
         std::nullopt,
         "939393"},
        {"unlocked but not selected", {{"Skin8", 1}}, std::nullopt, "939393"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        for (auto& [key, value] : c.keys) w.prefs.setInt(key, value);
        EXPECT_EQ(selectedPlayerSkin(w.prefs), c.skin);

        // Each skin's material is told apart by its colour: skin i wears 0.1 * (i + 1).
        for (std::size_t i = 0; i < kPlayerSkinCount; ++i)
            w.player.skinDresses[i].material.color = glm::vec4(0.1f * float(i + 1));
        auto mesh = std::make_shared<engine::render::MeshData>();
        // Only skin 4 receives meshes, one for each of the ten digits, so finding this mesh on a
        // digit template proves that skin 4 was applied.
        w.player.skinDresses[4].meshes.assign(10, mesh);
        w.player.SkinController();
        auto* seven = w.player.digitPrefabs[7]->getComponent<engine::render::MeshRenderer>();
        EXPECT_EQ(seven->outlineColor, c.outline);
        // The fallback dresses the digits as skin 0, so the expected colour is 0.1 with no choice
        // and 0.5 for skin 4. Both sides use the same expression, which makes exact float
        // comparison valid.
        EXPECT_EQ(seven->material.color, glm::vec4(0.1f * float(c.skin.value_or(0) + 1)));
        EXPECT_EQ(seven->mesh == mesh, c.skin == std::optional<std::size_t>(4));
        // SkinController also records the outcome: the default's select key becomes 1 when no
        // other skin won and 0 otherwise.
        EXPECT_EQ(w.prefs.getInt("OrignalSkinSelect"), c.skin ? 0 : 1);
    }
}

// Listed levels always get an advert, even before the start level. The start level and interval
// matter only while the every-level switch is on. Unloaded settings ignore all of it, including
// the start at 3, and answer yes from level 1.
TEST(LevelEndInterstitial, RemoteRulesAndTheBuiltInAnswer) {
    RemoteAdSettings loaded;
    loaded.isConfigLoaded = true;
    loaded.Interstitial_Start_After_Level = 3;
    loaded.Interstitial_Every_Level = true;
    struct Case {
        const char* name;
        std::function<void(RemoteAdSettings&)> set;
        std::vector<int> levelsWithAnAdvert;  ///< among levels 0..10
    };
    const Case cases[] = {
        {"interval 0 means every level from the start",
         [](RemoteAdSettings& s) { s.Interstitial_Interval = 0; },
         {3, 4, 5, 6, 7, 8, 9, 10}},
        {"interval 3", [](RemoteAdSettings& s) { s.Interstitial_Interval = 3; }, {3, 6, 9}},
        {"every-level off leaves the listed levels",
         [](RemoteAdSettings& s) {
             s.Interstitial_Every_Level = false;
             s.Interstitial_Levels = {1, 7};
         },
         {1, 7}},
        {"listed levels come before the start",
         [](RemoteAdSettings& s) { s.Interstitial_Levels = {0}; },
         {0, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"settings not loaded: every level but the first",
         [](RemoteAdSettings& s) { s.isConfigLoaded = false; },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row changes its own copy, so one row's interval or list can't leak into the next.
        RemoteAdSettings s = loaded;
        c.set(s);
        std::vector<int> got;
        for (int level = 0; level <= 10; ++level)
            if (shouldShowInterstitial(level, &s)) got.push_back(level);
        EXPECT_EQ(got, c.levelsWithAnAdvert);
    }
    // Null settings give the same answer as unloaded ones: no advert at level 0, one from level 1.
    EXPECT_FALSE(shouldShowInterstitial(0, nullptr));
    EXPECT_TRUE(shouldShowInterstitial(1, nullptr));
}

TEST(LevelEndInterstitial, ShowReviveOpensThePanelAndAsksByLevel) {
    // Levels 0 and 1 lie on either side of the built-in rule. The panel opens and AdValue drops
    // from 2 to 1 in both, so neither depends on an advert being requested.
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        PlayerWorld w;
        auto& hub = w.object("GameManager").addComponent<GameManager>();
        hub.CompletePannel = w.object("CompletePannel");
        // Hidden first, so that finding it active later can only come from ShowRevive.
        hub.CompletePannel->setActive(false);
        w.prefs.setInt(prefs::CurrentLevel, level);
        w.prefs.setInt(prefs::AdValue, 2);
        // The controller hands interstitials to the second network, which writes down each request.
        auto& second = w.object("SecondNetwork").addComponent<::test::FakeSecondNetwork>();
        w.object("AdController").addComponent<AdController>().callOnlyAdmob = true;
        w.player.ShowRevive();
        EXPECT_TRUE(hub.CompletePannel->activeSelf());
        EXPECT_EQ(w.prefs.getInt(prefs::AdValue), 1);
        std::vector<std::string> asked;
        if (level != 0) asked.push_back("show " + std::to_string(AdController::INTERSTITIAL_ADMOB));
        EXPECT_EQ(second.calls, asked);
    }
}

// The check doesn't count down by itself: at 3 it answers no and leaves the value alone. At 0 it
// answers yes and reloads the counter from Time_Based_Ad, here 45, so asking has a side effect
// once the advert is due.
TEST(LevelEndInterstitial, TimeBasedCountdownRestartsWhenDue) {
    RemoteAdSettings s;
    s.Time_Based_Ad = 45;
    s.Remote_value = 3;
    EXPECT_FALSE(timeBasedInterstitialDue(s));
    EXPECT_EQ(s.Remote_value, 3);
    s.Remote_value = 0;
    EXPECT_TRUE(timeBasedInterstitialDue(s));
    EXPECT_EQ(s.Remote_value, 45);
}

}  // namespace
}  // namespace game::test
