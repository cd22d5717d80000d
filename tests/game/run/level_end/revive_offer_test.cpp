// When the revive offer is made: only at the first blocking stop, before any revive.

#include "game/run/level_end/revive_offer.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/run/player/number_player.h"

namespace game {
namespace {

// The first row is the one case that earns the offer. Each row after it flips exactly one flag of
// that case, so the four refusals show that every condition blocks the offer by itself.
TEST(ReviveOffered, OnlyAtTheFirstBlockingStopBeforeAnyRevive) {
    struct Case {
        bool stopped, completing, revived, complete;
        bool offered;
    };
    for (Case c : std::vector<Case>{{true, false, false, false, true},
                                    {false, false, false, false, false},
                                    {true, true, false, false, false},
                                    {true, false, true, false, false},
                                    {true, false, false, true, false}}) {
        // A fresh player for each row keeps one row's flags from leaking into the next.
        NumberPlayer p;
        p.isHexaTrigger = c.stopped;
        p.isHexaTriggercom = c.completing;
        p.IsRevive = c.revived;
        p.Iscomplete = c.complete;
        EXPECT_EQ(reviveOffered(p), c.offered) << c.stopped << c.completing << c.revived << c.complete;
    }
}

}  // namespace
}  // namespace game
