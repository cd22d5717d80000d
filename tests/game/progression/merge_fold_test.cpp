// What two equal blocks merge into, on each board: doubling with the board's own folds.

#include "game/progression/merge_fold.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct FoldCase {
    int v, flat, box;
};

TEST(MergeFold, EachBoardFoldsItsOwnValues) {
    const FoldCase cases[] = {
        {1, 2, 2},
        {256, 512, 512},
        {512, 1024, 1000},   // the 3D board rounds 1,024 down; the flat board keeps it
        {1000, 2000, 2000},  // a merged 1,000 on the 3D board
        {1024, 2048, 2048},  // two bought 1,024s
        {2048, 4096, 4096},
        {4096, 8000, 8192},          // the flat board meets the ladder's 8,000
        {8000, 16000, 16000},        // a bought 8,000 merges with a merged one
        {512000, 1000000, 1000000},  // both round 1,024,000
        {1000000, 2000000, 2000000},
        {INT_MAX / 2 + 1, INT_MAX, INT_MAX},  // doubling stops at the 32-bit bound
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(game::merge::flatTileResult(c.v), c.flat) << c.v;
        EXPECT_EQ(game::merge::boxResult(c.v), c.box) << c.v;
    }
}

}  // namespace
