// The skin shop on its own: which skins the opening leaves in the pool, which skin it shows chosen
// when the selection keys disagree, and what a purchase stores and when.

#include "game/progression/skin_selecter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/run/player/player_skins.h"

namespace game {
namespace {

/// A shop with nine bare cards whose pool entry i unlocks skin i, opened after `setUp` wrote
/// the store.
struct ShopWorld {
    engine::World world;
    engine::Preferences& prefs = engine::preferences(world);
    engine::Object& panel = world.createObject("SkinPannel");
    SkinSelecter* shop = nullptr;
    Button* buy = nullptr;

    void open() {
        panel.setActive(false);
        shop = &panel.addComponent<SkinSelecter>();
        buy = &world.createObject("PurchaseBtn").addComponent<Button>();
        shop->PurchaseBtn = buy;
        shop->NotEnCahs = &world.createObject("NotEnCahs");
        shop->NotEnCahs->setActive(false);
        for (int i = 0; i < 9; ++i) {
            auto part = [&](const char* name) {
                return engine::Ref<engine::Object>(world.createObject(name));
            };
            SkinData card{part("Tick"), part("SkinHover"), part("QuestionMark"), part("Sample")};
            shop->allskins.push_back(card);
            shop->HoverData.push_back({part("HoverImage"), 0, card.QuestionMark, i});
        }
        panel.setActive(true);
        run(0.2f);
    }
    void run(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) world.frame(1 / 60.0f);
    }
    int unlock(int skin) const { return prefs.getInt(kPlayerSkins[std::size_t(skin)].unlockKey); }
    /// Skins bought since the store was written as `owned` (an unlock key went 0 or 2 -> 1).
    std::vector<int> ownedSkins() const {
        std::vector<int> skins;
        for (int i = 0; i < 9; ++i)
            if (unlock(i) == 1) skins.push_back(i);
        return skins;
    }
    std::vector<int> pool() const {
        std::vector<int> skins;
        for (const HoverAnimData& e : shop->HoverData) skins.push_back(e.SkinValue);
        return skins;
    }
};

TEST(SkinShopOpening, EveryOwnedSkinLeavesThePool) {
    struct Case {
        std::vector<int> owned;
        std::vector<int> poolAfter;
    };
    const Case cases[] =
        {
            {{0}, {1, 2, 3, 4, 5, 6, 7, 8}}, {{0, 3}, {1, 2, 4, 5, 6, 7, 8}},
            {{2, 5}, {0, 1, 3, 4, 6, 7, 8}}, {{}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
            {{0, 1, 2, 3, 4, 5, 6, 8}, {7}},  // the declined skin is still for sale
        };
    for (const Case& c : cases) {
        ShopWorld w;
        for (int skin : c.owned) w.prefs.setInt("Skin" + std::to_string(skin), 1);
        w.prefs.setInt("Skin7", 2);  // declined on the unlock bar: not owned
        w.open();
        EXPECT_EQ(w.pool(), c.poolAfter) << "owned " << ::testing::PrintToString(c.owned);
        EXPECT_TRUE(w.shop->allskins[7].QuestionMark->activeSelf());
    }
}

TEST(SkinShopOpening, ShowsTheLowestChosenSkinAndTheDefaultWhenNoneIs) {
    struct Case {
        std::vector<int> chosen;  ///< skins whose selection key reads 1
        int shown;
    };
    const Case cases[] = {{{}, 0}, {{0}, 0}, {{4}, 4}, {{8, 3}, 3}, {{0, 6}, 6}};
    for (const Case& c : cases) {
        ShopWorld w;
        for (int skin : c.chosen) w.prefs.setInt(kPlayerSkins[std::size_t(skin)].selectKey, 1);
        w.open();
        EXPECT_EQ(w.shop->SkinImagesIndex, c.shown);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(w.shop->allskins[std::size_t(i)].Tick->activeSelf(), i == c.shown)
                << "chosen " << ::testing::PrintToString(c.chosen) << ", tick " << i;
    }
}

TEST(SkinShopPurchase, NeedsMoreThanThePriceAndStoresCashAndSkinAtTheClick) {
    struct Case {
        int cash;
        int cashAfter;
        bool bought;
    };
    const Case cases[] = {{4999, 4999, false}, {5000, 5000, false}, {5001, 1, true}, {12000, 7000, true}};
    for (const Case& c : cases) {
        ShopWorld w;
        w.prefs.setInt(prefs::TotalCash, c.cash);
        w.prefs.setInt("Skin0", 1);
        w.open();
        w.shop->OnClickPurchaseSkin();
        // Before a frame has passed: the roulette has not even started its first hop.
        EXPECT_EQ(w.prefs.getInt(prefs::TotalCash), c.cashAfter) << c.cash;
        EXPECT_EQ(w.ownedSkins().size(), c.bought ? 2u : 1u) << c.cash;
        EXPECT_EQ(w.buy->interactable, !c.bought) << c.cash;
        EXPECT_EQ(w.shop->NotEnCahs->activeSelf(), !c.bought) << c.cash;
        w.run(4.2f);
        EXPECT_TRUE(w.buy->interactable) << c.cash;
        EXPECT_FALSE(w.shop->NotEnCahs->activeSelf()) << c.cash;
        EXPECT_EQ(w.prefs.getInt(prefs::TotalCash), c.cashAfter) << c.cash;
    }
}

TEST(SkinShopPurchase, NeverDrawsAnOwnedSkinAndStopsWhenAllAreOwned) {
    // Over many seeds, owned skins (also those owned after the opening) are never drawn again.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        ShopWorld w;
        w.world.random().seed(seed);
        w.prefs.setInt(prefs::TotalCash, 100000);
        for (int skin : {0, 2, 4, 6}) w.prefs.setInt("Skin" + std::to_string(skin), 1);
        w.open();
        w.prefs.setInt("Skin8", 1);  // claimed on the unlock bar while the shop stood open
        std::vector<int> before = w.ownedSkins();
        for (int buys = 0; buys < 4; ++buys) {
            w.shop->OnClickPurchaseSkin();
            w.run(4.2f);
            std::vector<int> now = w.ownedSkins();
            ASSERT_EQ(now.size(), before.size() + 1) << "seed " << seed << ", purchase " << buys;
            before = now;
        }
        EXPECT_EQ(w.ownedSkins().size(), 9u);
        EXPECT_EQ(w.prefs.getInt(prefs::TotalCash), 80000);
        w.shop->OnClickPurchaseSkin();  // nothing left: no price, no notice
        EXPECT_EQ(w.prefs.getInt(prefs::TotalCash), 80000);
        EXPECT_FALSE(w.shop->NotEnCahs->activeSelf());
    }
}

TEST(SkinShopPurchase, ClosingMidRouletteKeepsTheSkinAndFreesTheButton) {
    ShopWorld w;
    w.prefs.setInt(prefs::TotalCash, 6000);
    w.prefs.setInt("Skin0", 1);
    w.open();
    w.shop->OnClickPurchaseSkin();
    w.run(1.0f);
    w.panel.setActive(false);
    w.run(5.0f);
    std::vector<int> owned = w.ownedSkins();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(w.prefs.getInt(prefs::TotalCash), 1000);
    w.panel.setActive(true);
    EXPECT_TRUE(w.buy->interactable);
    EXPECT_FALSE(w.shop->allskins[std::size_t(owned[1])].QuestionMark->activeSelf());
    for (const HoverAnimData& e : w.shop->HoverData) {
        EXPECT_NE(e.SkinValue, owned[1]);
        EXPECT_FALSE(e.HoverImage->activeSelf());
    }
}

TEST(SkinShopChoice, IgnoresLockedDeclinedAndUnknownSkins) {
    ShopWorld w;
    w.prefs.setInt("Skin0", 1);
    w.prefs.setInt("Skin3", 1);
    w.prefs.setInt("Skin5", 2);
    w.open();
    w.shop->OnClickSelection(3);
    for (int skin : {5, 6, 9, -1, 42}) w.shop->OnClickSelection(skin);
    for (const PlayerSkin& skin : kPlayerSkins)
        EXPECT_EQ(w.prefs.getInt(skin.selectKey), skin.index == 3 ? 1 : 0) << skin.selectKey;
    EXPECT_EQ(w.unlock(5), 2);
    EXPECT_EQ(w.unlock(6), 0);
}

}  // namespace
}  // namespace game
