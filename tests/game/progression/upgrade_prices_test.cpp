// The shop's fire-range and fire-rate upgrades on their own: the price ladder, the unseeded shop,
// the advert path when the cash is short, the tutorial's larger first fire-rate step and what a
// purchase does to the player number's button.

#include "game/progression/upgrade_prices.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/common/cash_text.h"
#include "game/common/pref_keys.h"
#include "game/run/run_fixture.h"

namespace game::test {
namespace {

// A run world with the upgrade shop and the shooter it improves, wired to bare labels and faces.
// Tests set the cash, call SetPrices to bring the cards up to date, then click. They read the
// outcome from the store, the labels, the faces and the shooter's own numbers.
struct ShopWorld : RunWorld {
    Priceshandler& shop = object("MainMenu").addComponent<Priceshandler>();
    PlayerShootController& shooter = object("Shooter").addComponent<PlayerShootController>();

    ShopWorld() {
        shop.shootController = &shooter;
        for (auto* label : {&shop.FireRangeLevelText, &shop.FireRateLevelText, &shop.FireRangePriceText,
                            &shop.FireRatePriceText})
            *label = &object("Text").addComponent<Label>();
        for (auto* face :
             {&shop.RangePriceBar, &shop.RangeFreeBar, &shop.FireRatePriceBar, &shop.FireRateFreeBar})
            *face = &object("Face");
    }
    /// A hub in its home tutorial, with a cash label and both cards' tutorial hands shown.
    GameManager& tutorialHub() {
        auto& hub = object("GameManager").addComponent<GameManager>();
        hub.IsTutorial = true;
        hub.TotalCash = &object("TotalCash").addComponent<Label>();
        hub.Firerange_Btn_Tutorial = &object("RangeHand");
        hub.Firerate_Btn_Tutorial = &object("RateHand");
        return hub;
    }
    /// Which face each card shows: 'P' the cash price, 'F' the advert, '?' both or neither.
    std::string faces() const {
        auto face = [](const engine::Ref<engine::Object>& price, const engine::Ref<engine::Object>& free) {
            return price->activeSelf() == free->activeSelf() ? '?' : price->activeSelf() ? 'P' : 'F';
        };
        // The range card comes first, the fire-rate card second: "FP" means the range card shows
        // its advert and the fire-rate card its price.
        return {face(shop.RangePriceBar, shop.RangeFreeBar),
                face(shop.FireRatePriceBar, shop.FireRateFreeBar)};
    }
};

TEST(UpgradeShop, RangePurchasesClimbTheLadderAndTheFacesTurnToTheAdvertWhenTheCashRunsShort) {
    ShopWorld w;
    w.prefs.setInt(prefs::TotalCash, 4500);
    w.shop.SetPrices();
    EXPECT_EQ(w.faces(), "PP");
    float range = w.shooter._attackRange;
    struct Step {
        std::int32_t cashAfter, priceAfter;
        const char* levelText;
        const char* facesAfter;
    };
    // The first price is 500 and each purchase adds 1,000: 4,500 - 500 = 4,000, then - 1,500 =
    // 2,500, then - 2,500 = 0. The third purchase spends the cash exactly, so cash equal to the
    // price is enough. With nothing left both cards turn, as the untouched fire-rate card still
    // asks 500.
    for (Step s : std::vector<Step>{{4000, 1500, "2", "PP"}, {2500, 2500, "3", "PP"}, {0, 3500, "4", "FF"}}) {
        w.shop.OnClickFireRangeIncrease();
        EXPECT_EQ(w.prefs.getInt(prefs::TotalCash), s.cashAfter);
        EXPECT_EQ(w.prefs.getInt(prefs::IncreaseFireRange), s.priceAfter);
        EXPECT_EQ(w.shop.FireRangeLevelText->text, s.levelText);
        EXPECT_EQ(w.shop.FireRangePriceText->text, cashText(s.priceAfter));
        EXPECT_EQ(w.faces(), s.facesAfter) << "after level " << s.levelText;
    }
    // Three purchases at 2 units of range each.
    EXPECT_FLOAT_EQ(w.shooter._attackRange, range + 6);
    EXPECT_EQ(w.prefs.getInt(prefs::FireRateLevel), 1) << "the other card's level moved";
    EXPECT_EQ(w.prefs.getInt(prefs::IncreaseFireRate), kShopFirstPrice);
}

TEST(UpgradeShop, AShopNeverSeededShowsZerosAndSellsItsFirstUpgradeFree) {
    ShopWorld w;
    // Has to be set before SetPrices, which then takes the shop as started and does not write the
    // first prices and levels, leaving them to read 0.
    w.prefs.setInt(prefs::ShopStarted, 1);  // a runner level started first on this install
    w.shop.SetPrices();
    for (const auto* label : {&w.shop.FireRangeLevelText, &w.shop.FireRateLevelText,
                              &w.shop.FireRangePriceText, &w.shop.FireRatePriceText})
        EXPECT_EQ((*label)->text, "0");
    w.shop.OnClickFireRateIncrease();
    EXPECT_EQ(w.prefs.getInt(prefs::TotalCash), 0);
    // The price was 0, so one step on top gives the step alone, not the first price plus a step.
    // The level likewise goes from 0 to 1.
    EXPECT_EQ(w.prefs.getInt(prefs::IncreaseFireRate), kShopPriceStep);
    EXPECT_EQ(w.prefs.getInt(prefs::FireRateLevel), 1);
    EXPECT_EQ(Constants::WatchVideo(), "") << "a free upgrade asked for an advert";
}

TEST(UpgradeShop, ShortCashAsksForTheCardsAdvertAndStillEndsTheTutorial) {
    struct Case {
        const char* card;
        void (Priceshandler::*click)();
        const char* tag;
        const char* faces;
        engine::Ref<engine::Object> GameManager::*hand;
    };
    // Each row pairs a card's click handler with its advert tag and its tutorial hand, so one loop
    // body covers both cards.
    const Case cases[] = {
        {"range", &Priceshandler::OnClickFireRangeIncrease, "FireRangeIncrease", "FP",
         &GameManager::Firerange_Btn_Tutorial},
        {"rate", &Priceshandler::OnClickFireRateIncrease, "FireRateIncrease", "PF",
         &GameManager::Firerate_Btn_Tutorial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        ShopWorld w;
        GameManager& hub = w.tutorialHub();
        w.prefs.setInt(prefs::TotalCash, kShopFirstPrice);
        w.shop.SetPrices();
        // The cash drops to one below the price after the faces were set, so the card still shows
        // a price when it is clicked. The click has to test the cash itself instead of relying on
        // the face.
        w.prefs.setInt(prefs::TotalCash, kShopFirstPrice - 1);
        float range = w.shooter._attackRange, rate = w.shooter._fireRate;
        (w.shop.*c.click)();
        EXPECT_EQ(Constants::WatchVideo(), c.tag);
        // Only the clicked card turns to its advert, although the cash is now short for the other
        // one too.
        EXPECT_EQ(w.faces(), c.faces);
        EXPECT_EQ(w.prefs.getInt(prefs::TotalCash), kShopFirstPrice - 1);
        EXPECT_EQ(w.prefs.getInt(prefs::IncreaseFireRange), kShopFirstPrice);
        EXPECT_EQ(w.prefs.getInt(prefs::IncreaseFireRate), kShopFirstPrice);
        // Both levels are still at their starting 1.
        EXPECT_EQ(w.prefs.getInt(prefs::FireRangeLevel) + w.prefs.getInt(prefs::FireRateLevel), 2);
        EXPECT_FLOAT_EQ(w.shooter._attackRange, range);
        EXPECT_FLOAT_EQ(w.shooter._fireRate, rate);
        // The tutorial ends at the click, even though nothing was bought.
        EXPECT_FALSE(hub.IsTutorial);
        EXPECT_FALSE((hub.*c.hand)->activeSelf());
    }
}

TEST(UpgradeShop, TheTutorialsFireRatePurchaseShortensTheVolleyGapByATenthLaterOnesByAThousandth) {
    ShopWorld w;
    GameManager& hub = w.tutorialHub();
    w.prefs.setInt(prefs::TotalCash, 10000);
    w.shop.SetPrices();
    float rate = w.shooter._fireRate;
    w.shop.OnClickFireRateIncrease();
    // The fire rate is a gap between volleys, so an upgrade lowers it. This first step is 0.1
    // because the hub is still in its tutorial.
    EXPECT_NEAR(w.shooter._fireRate, rate - 0.1f, 1e-6f);
    EXPECT_FALSE(hub.IsTutorial);
    EXPECT_FALSE(hub.Firerate_Btn_Tutorial->activeSelf());
    EXPECT_TRUE(hub.Firerange_Btn_Tutorial->activeSelf()) << "the other card's hand was hidden";
    // The purchase also refreshes the hub's cash label: 10,000 - 500.
    EXPECT_EQ(hub.TotalCash->text, "9,500");
    w.shop.OnClickFireRateIncrease();
    // The first purchase cleared the tutorial flag, so this one takes off only 0.001, making 0.101
    // in all.
    EXPECT_NEAR(w.shooter._fireRate, rate - 0.101f, 1e-6f);
    EXPECT_EQ(w.shop.FireRateLevelText->text, "3");
}

TEST(UpgradeShop, APurchasePuffsThePlayerNumberAndTurnsItsButtonToTheAdvertWhenItIsNowShort) {
    ShopWorld w;
    auto& player = w.object("Player").addComponent<NumberPlayer>();
    auto& smoke = w.object("Smoke").addComponent<engine::render::ParticleSystem>();
    player.playersmokeparticle = &smoke;
    player.PriceBar = &w.object("PriceBar");
    player.FreeBar = &w.object("FreeBar");
    // The number's button starts on its price face, so a later change to the advert can only come
    // from a purchase.
    player.FreeBar->setActive(false);
    w.prefs.setInt(prefs::PlayerNumIncreasePrice, 1000);
    w.prefs.setInt(prefs::TotalCash, 1500);
    w.shop.SetPrices();
    // The cash left equals the button's price of 1,000, and that still counts as enough.
    w.shop.OnClickFireRangeIncrease();  // 1,000 left: the +1 button can still pay
    EXPECT_TRUE(smoke.isPlaying());
    EXPECT_TRUE(player.PriceBar->activeSelf());
    EXPECT_FALSE(player.FreeBar->activeSelf());
    // Each card keeps its own price, so this one still costs 500 although the range card has moved
    // on to 1,500. The 500 left is below the button's 1,000, which turns it to the advert.
    w.shop.OnClickFireRateIncrease();  // 500 left
    EXPECT_FALSE(player.PriceBar->activeSelf());
    EXPECT_TRUE(player.FreeBar->activeSelf());
}

}  // namespace
}  // namespace game::test
