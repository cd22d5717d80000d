// The flat board's tile pictures: painted together on worker threads, each comes out as painting
// it alone does, in the order of the values.
#include "content/panels/merge/merge_art.h"

#include <gtest/gtest.h>

#include "engine/ui/font_atlas.h"

namespace {

namespace merge = content::merge;

TEST(MergeArt, TilePicturesPaintedTogetherMatchEachPaintedAlone) {
    auto atlas = engine::ui::FontAtlas::load();
    if (!atlas) GTEST_SKIP() << "no text font";
    constexpr int kPixels = 64;
    // More values than colours, so blocks are shared, and texts of every length.
    std::vector<std::int32_t> values = merge::tileValues();
    ASSERT_GT(values.size(), merge::kBlockColorCount);
    std::vector<engine::render::Image> together = merge::tileSprites(*atlas, values, kPixels);
    ASSERT_EQ(together.size(), values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        engine::render::Image alone =
            merge::tileSprite(*atlas, values[k], merge::tileBlock(k % merge::kBlockColorCount, kPixels));
        ASSERT_EQ(together[k].width, kPixels);
        EXPECT_EQ(together[k].rgba, alone.rgba) << "value " << values[k];
    }
    // Neighbours differ: the text and the colour change from one value to the next.
    EXPECT_NE(together[0].rgba, together[1].rgba);
    EXPECT_TRUE(merge::tileSprites(*atlas, {}, kPixels).empty());
}

}  // namespace
