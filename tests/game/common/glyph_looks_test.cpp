// The game's numeral looks and the player's skin table: distinct, readable looks, and skin rows
// whose keys the store can tell apart.

#include "game/common/glyph_looks.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/run/player/player_skins.h"

namespace game {
namespace {

using engine::render::GlyphSkin;
using engine::render::parseSkinColor;

TEST(GlyphLooks, NineDistinctLooksWithValidOutlines) {
    std::set<std::string_view> names;
    std::set<std::string> gradients;
    for (const GlyphSkin& s : looks::kAll) {
        names.insert(s.name);
        EXPECT_TRUE(parseSkinColor(s.outlineHex)) << s.name;
        // A bright face over a darker foot, with an outline darker than both.
        float outline = glm::dot(s.outline(), glm::vec3(1.0f));
        EXPECT_LT(outline, glm::dot(s.bottom, glm::vec3(1.0f))) << s.name;
        EXPECT_GE(glm::dot(s.top, glm::vec3(1.0f)), glm::dot(s.bottom, glm::vec3(1.0f))) << s.name;
        gradients.insert(fmt::format("{}{}{}", s.top.x, s.top.y, s.top.z));
    }
    EXPECT_EQ(names.size(), looks::kAll.size());
    EXPECT_EQ(gradients.size(), looks::kAll.size());
}

TEST(PlayerSkinTable, RowsHaveTheirOwnKeysAndLooks) {
    std::set<std::string_view> selectKeys, unlockKeys, names, looksWorn;
    for (const PlayerSkin& skin : kPlayerSkins) {
        SCOPED_TRACE(skin.name);
        selectKeys.insert(skin.selectKey);
        unlockKeys.insert(skin.unlockKey);
        names.insert(skin.name);
        looksWorn.insert(skin.look.name);
        // The shop and the unlock bar write "Skin<index>" for the skin of a card.
        EXPECT_EQ(skin.unlockKey, fmt::format("Skin{}", skin.index));
        EXPECT_TRUE(parseSkinColor(skin.outlineHex));
        EXPECT_EQ(playerSkin(skin.index), &skin);
    }
    EXPECT_EQ(selectKeys.size(), kPlayerSkinCount);
    EXPECT_EQ(unlockKeys.size(), kPlayerSkinCount);
    EXPECT_EQ(names.size(), kPlayerSkinCount);
    EXPECT_EQ(looksWorn.size(), kPlayerSkinCount);  // every card looks different in the shop
    EXPECT_EQ(playerSkin(-1), nullptr);
    EXPECT_EQ(playerSkin(int(kPlayerSkinCount)), nullptr);
}

}  // namespace
}  // namespace game
