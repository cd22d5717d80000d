// The skin-unlock bar's choice of target on its own: the first locked skin, else the first
// declined one, else nothing to fill; and the unlock keys it creates on a fresh store.

#include "game/progression/new_skin_filler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"

namespace game {
namespace {

TEST(SkinBarTarget, FirstLockedThenFirstDeclinedElseNone) {
    struct Case {
        std::vector<int> states;  ///< "Skin1" to "Skin8"; empty: a fresh store
        int target;
        bool unlockAll;
    };
    const Case cases[] = {
        {{}, 1, false},
        {{1, 1, 0, 1, 0, 0, 0, 0}, 3, false},
        {{2, 1, 1, 0, 1, 1, 1, 1}, 4, false},  // a locked skin comes before a declined one
        {{1, 1, 1, 1, 1, 1, 1, 2}, 8, false},  // the declined skin is offered again
        {{1, 2, 1, 1, 1, 1, 1, 2}, 2, false},
        {{1, 1, 1, 1, 1, 1, 1, 1}, 0, true},
    };
    for (const Case& c : cases) {
        engine::World world;
        auto& prefs = engine::preferences(world);
        for (std::size_t i = 0; i < c.states.size(); ++i)
            prefs.setInt("Skin" + std::to_string(i + 1), c.states[i]);
        engine::Object& panel = world.createObject("SkinFillenUnlockPannel");
        panel.setActive(false);
        auto& bar = panel.addComponent<NewSkinFiller>();
        panel.setActive(true);
        std::string states = ::testing::PrintToString(c.states);
        EXPECT_EQ(bar.SkinUnlockIndex, c.target) << states;
        EXPECT_EQ(bar.IsUnlockAll, c.unlockAll) << states;
        EXPECT_EQ(prefs.getInt(prefs::SetPrefs), 1);
        for (int k = 1; k <= 8; ++k) EXPECT_TRUE(prefs.hasKey("Skin" + std::to_string(k))) << k;
        world.frame(1 / 60.0f);
        // Nothing to fill: the store's progress is left alone.
        EXPECT_FLOAT_EQ(prefs.getFloat(prefs::FillValue), c.unlockAll ? 0.0f : 0.5f) << states;
    }
}

}  // namespace
}  // namespace game
