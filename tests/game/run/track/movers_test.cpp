// The hazard movers that run routines or step each frame: the rising block's timing, the single
// punch that ignores a second start, and spike rows, which climb when restarted before their fall.

#include <gtest/gtest.h>

#include "game/run/track/hazard_movers.h"
#include "targets_fixture.h"

namespace game::test::targets {
namespace {

TEST(HazardMovers, RisingBlockTakesOneSecondEachWayAndRestsBetween) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        TargetWorld w;
        auto& block = w.wired<MoveUpDownWithDelay>("Block", [&](MoveUpDownWithDelay& m) { m.loop = loop; });
        auto y = [&] { return block.transform().localPosition().y; };
        w.run(0.5f);
        EXPECT_NEAR(y(), 1.0f, 0.1f);
        w.run(0.55f);
        EXPECT_FLOAT_EQ(y(), 2.0f);  // snapped to the top
        w.run(0.4f);
        EXPECT_FLOAT_EQ(y(), 2.0f);  // resting 0.5 s
        w.run(1.2f);
        EXPECT_FLOAT_EQ(y(), 0.0f);
        w.run(1.0f);
        if (loop) {
            EXPECT_GT(y(), 0.5f);
        } else {
            EXPECT_FLOAT_EQ(y(), 0.0f);
        }
    }
}

TEST(HazardMovers, PunchGoesOutAndBackOnceAndIgnoresAStartUnderWay) {
    TargetWorld w;
    auto& punch = w.wired<PunchMove>("Punch", [](PunchMove& p) {
        p.autoPunch = true;
        p.forwardDistance = 1;
    });
    w.frames(3);
    ASSERT_TRUE(punch.isPunching);
    punch.StartPunch();
    w.run(0.1f);
    EXPECT_FALSE(punch.goingForward);  // out at 10 units/s: reached within 0.1 s
    w.run(0.3f);
    EXPECT_FALSE(punch.isPunching);
    EXPECT_NEAR(punch.transform().localPosition().z, 0.0f, 0.01f);
    w.run(1.0f);
    EXPECT_FALSE(punch.isPunching);  // one punch only
}

TEST(HazardMovers, SpikeRowsRiseInTurnAndASingleRowClimbs) {
    struct Case {
        int rows;
        bool climbs;
    };
    for (Case c : {Case{1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.rows);
        TargetWorld w;
        std::vector<engine::Object*> firstSpikes;
        w.wired<SpikeRowMovement>("Spikes", [&](SpikeRowMovement& s) {
            for (int r = 0; r < c.rows; ++r) {
                engine::Object& row = w.world.createObject("Row", &s.object());
                firstSpikes.push_back(&w.world.createObject("Spike", &row));
                w.world.createObject("Spike", &row);
            }
            w.world.createObject("Empty", &s.object());  // a child without spikes is no row
        });
        w.run(0.3f);
        ASSERT_EQ(w.world.findObjectOfType<SpikeRowMovement>()->rows.size(), std::size_t(c.rows));
        EXPECT_FLOAT_EQ(firstSpikes[0]->transform().localPosition().y, 1.5f);
        if (c.rows > 1) {
            EXPECT_FLOAT_EQ(firstSpikes[1]->transform().localPosition().y, 0.0f);  // its turn comes later
        }
        w.run(2.2f);
        float y = firstSpikes[0]->transform().localPosition().y;
        if (c.climbs) {
            EXPECT_GT(y, 2.0f);
        } else {
            EXPECT_LE(y, 1.5f + 1e-4f);
        }
    }
}

TEST(HazardMovers, SpikeRowsWithoutRowsDoNothing) {
    TargetWorld w;
    engine::Object* spike = nullptr;
    auto& spikes = w.wired<SpikeRowMovement>("Spikes", [&](SpikeRowMovement& s) {
        s.autoDetectRows = false;  // nothing else fills the rows
        spike = &w.world.createObject("Spike", &w.world.createObject("Row", &s.object()));
    });
    w.run(1.0f);
    EXPECT_TRUE(spikes.rows.empty());
    EXPECT_EQ(spike->transform().localPosition().y, 0.0f);
}

}  // namespace
}  // namespace game::test::targets
