// The skin shop's opening on its own: which pool entry the opening trims, and which skin it shows
// chosen when the selection keys disagree.

#include "game/progression/skin_selecter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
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

    void open() {
        panel.setActive(false);
        shop = &panel.addComponent<SkinSelecter>();
        for (int i = 0; i < 9; ++i) {
            auto part = [&](const char* name) {
                return engine::Ref<engine::Object>(world.createObject(name));
            };
            SkinData card{part("Tick"), part("SkinHover"), part("QuestionMark"), part("Sample")};
            shop->allskins.push_back(card);
            shop->HoverData.push_back({part("HoverImage"), 0, card.QuestionMark, i});
        }
        panel.setActive(true);
        for (int i = 0; i < 20; ++i) world.frame(1 / 60.0f);  // past the trim at 0.2 s
    }
    std::vector<int> pool() const {
        std::vector<int> skins;
        for (const HoverAnimData& e : shop->HoverData) skins.push_back(e.SkinValue);
        return skins;
    }
};

TEST(SkinShopOpening, OnlyTheFirstOwnedSkinLeavesThePool) {
    struct Case {
        std::vector<int> owned;
        std::vector<int> poolAfter;
    };
    const Case cases[] = {
        {{0}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{0, 3}, {1, 2, 3, 4, 5, 6, 7, 8}},  // skin 3 is owned yet can still be drawn
        {{2, 5}, {0, 1, 3, 4, 5, 6, 7, 8}},
        {{}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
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

}  // namespace
}  // namespace game
