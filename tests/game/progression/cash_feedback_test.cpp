// The cash effects on their own: the coin flight's timing and landing, the pile's counter, the
// diamonds' circle, and the payout watcher that plays the first two when the cash rises.

#include "game/progression/cash_feedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/graphic.h"
#include "game/common/cash_text.h"
#include "game/common/pref_keys.h"

namespace game {
namespace {

using engine::Object;

// Rounds to whole frames of 0.01 s because float differences fall just short: 1.05f - 0.95f gives
// about 9.999996 hundredths, which truncation would turn into 9 frames instead of 10.
void run(engine::World& w, float seconds) {
    for (int i = 0; i < int(std::lround(seconds * 100)); ++i) w.frame(0.01f);
}

/// A coin manager with its template under a parent, from (0, 0, 0) to (100, 50, 0).
struct Flight {
    // Members initialise in declaration order, so the world has to stay above the two references
    // created from it.
    engine::World world;
    Object& parent = world.createObject("Coins");
    Object& prefab = world.createObject("Coin", &parent);
    CoinManager* coins = nullptr;
    Flight() {
        prefab.setActive(false);
        Object& start = world.createObject("Start", &parent);
        Object& target = world.createObject("Target", &parent);
        target.transform().setPosition({100, 50, 0});
        Object& manager = world.createObject("CoinManager");
        // Held inactive until all three references are set, since activation is what starts the
        // release.
        manager.setActive(false);
        coins = &manager.addComponent<CoinManager>();
        coins->coinPrefab = &prefab;
        coins->StartPos = &start;
        coins->targetPosition = &target;
        manager.setActive(true);  // enabling releases the coins
    }
    /// Coins in flight: the copies beside the template and the two markers.
    int flying() const { return int(parent.childCount()) - 3; }
};

// The sample times fall between events, so a frame of drift changes no count. At 0.55 s coins 0 to
// 5 have left and none has landed, giving 6; at 1.55 s all ten have left and coins 0 to 5 have
// landed, giving 4. The last lands at 1.9 s.
TEST(CoinFlight, TenCoinsATenthApartEachLandingASecondAfterItsRelease) {
    Flight f;
    struct Moment {
        float at;  ///< seconds since the release began
        int flying;
    };
    // The n-th coin (from 0) leaves at 0.1 n and lands at 0.1 n + 1.
    const Moment moments[] = {{0.05f, 1}, {0.55f, 6}, {0.95f, 10}, {1.05f, 9}, {1.55f, 4}, {2.1f, 0}};
    float now = 0;
    for (const Moment& m : moments) {
        // World time accumulates, so only the gap since the previous moment is run; the moments
        // must stay in ascending order.
        run(f.world, m.at - now);
        now = m.at;
        EXPECT_EQ(f.flying(), m.flying) << "at " << m.at << " s";
    }
}

TEST(CoinFlight, EachCoinMovesInAStraightLineToTheTarget) {
    Flight f;
    run(f.world, 0.505f);  // the first coin is half way
    // Children 0 to 2 are the template, the start and the target, so the first copy has index 3.
    Object* first = f.parent.child(3);
    ASSERT_TRUE(first);
    glm::vec3 p = first->transform().position();
    // A frame covers 1 unit in x and 0.5 in y, so both tolerances allow one and a half frames.
    EXPECT_NEAR(p.x, 50, 1.5f);
    EXPECT_NEAR(p.y, 25, 0.75f);
}

// The stored 100, the bonus of 30 and the fixed 50 make 180. The checks at 0.3 s and 0.6 s
// straddle the half second, and the bonus is zeroed once it is paid in.
TEST(CoinPile, AddsItsBonusAndFiftyToTheCounterAfterHalfASecond) {
    engine::World world;
    auto& prefs = engine::preferences(world);
    prefs.setInt(prefs::CountDollar, 100);
    prefs.setInt(prefs::BPrize, 30);
    Object& pill = world.createObject("CashPill");
    Object& icon = world.createObject("CashIcon", &pill);
    auto& label = world.createObject("TotalCash", &pill).addComponent<engine::ui::Text>();
    Object& pile = world.createObject("CoinPile");
    for (int k = 0; k < 3; ++k) world.createObject("Coin", &pile).transform().setLocalScale(glm::vec3(0));
    pile.setActive(false);
    // The component sits on an active object of its own, so it can run and show the pile while
    // that is still hidden.
    Object& holder = world.createObject("Reward");
    auto& reward = holder.addComponent<coinReward>();
    reward.pileOfCoins = &pile;
    reward.counter = &label;
    run(world, 0.3f);
    EXPECT_TRUE(pile.activeSelf());
    EXPECT_EQ(reward.initialPos.size(), 3u) << "one place per coin of the pile";
    EXPECT_EQ(reward.initialRotation.size(), 3u);
    EXPECT_NE(label.text, "180");
    run(world, 0.3f);
    EXPECT_EQ(label.text, "180");
    EXPECT_EQ(prefs.getInt(prefs::CountDollar), 180);
    EXPECT_EQ(prefs.getInt(prefs::BPrize), 0);
    run(world, 1.5f);
    EXPECT_GT(icon.transform().localScale().x, 1.0f) << "the counter's icon pulses";
    run(world, 2.0f);
    for (int k = 0; k < 3; ++k) {
        Object& coin = *pile.child(std::size_t(k));
        EXPECT_NEAR(coin.transform().localScale().x, 0, 1e-3f) << "coin " << k << " shrank away";
        EXPECT_NEAR(coin.transform().localPosition().x, 325, 1e-2f);
        EXPECT_NEAR(coin.transform().localPosition().y, 1582, 1e-2f);
    }
}

// Four diamonds stand 90 degrees apart and turn 30 degrees a second at radius 5. With t = 1,
// diamond 1 is at 120 degrees, so its x is 10 - 2.5 = 7.5.
TEST(Diamonds, CircleTheirStoredPlacesEvenlySpaced) {
    engine::World world;
    Object& ring = world.createObject("Ring");
    auto& split = ring.addComponent<CoinSplitAnimation>();
    for (int i = 0; i < 4; ++i) split.diamonds.push_back(&world.createObject("Diamond"));
    // One centre is moved off the origin to show that a diamond circles its own stored place, not
    // a shared one.
    split.diamonds[1]->transform().setPosition({10, 0, 0});
    world.frame(0.01f);  // the first frame stores the places, then places the diamonds
    run(world, 0.99f);
    // The component's own clock is read, so the expected angle doesn't depend on whether the first
    // frame was counted.
    float t = split.timeElapsed;
    for (int i = 0; i < 4; ++i) {
        float a = glm::radians(float(i) * 90.0f + 30.0f * t);
        glm::vec3 centre = i == 1 ? glm::vec3(10, 0, 0) : glm::vec3(0);
        glm::vec3 p = split.diamonds[std::size_t(i)]->transform().position();
        EXPECT_NEAR(p.x, centre.x + std::cos(a) * 5, 1e-3f) << i;
        EXPECT_NEAR(p.z, centre.z + std::sin(a) * 5, 1e-3f) << i;
        // After a hundred frames the height is still 0.02, not 2: the rise is taken from the
        // stored height and doesn't add up.
        EXPECT_NEAR(p.y, 2 * 0.01f, 1e-4f) << "one frame's rise above the stored height";
    }
}

TEST(PayoutFeedback, EveryRiseOfTheCashBurstsAPileThatCountsToTheNewCash) {
    Flight f;
    // The last of these coins lands at 1.9 s; after that, any coin in flight comes from the
    // watcher.
    run(f.world, 2.1f);  // the release of the scene's start is over
    auto& prefs = engine::preferences(f.world);
    prefs.setInt(prefs::TotalCash, 1000);
    auto& label = f.world.createObject("TotalCash").addComponent<engine::ui::Text>();
    Object& pile = f.world.createObject("CoinPile");
    f.world.createObject("Coin", &pile);
    pile.setActive(false);
    auto& reward = pile.addComponent<coinReward>();
    reward.pileOfCoins = &pile;
    reward.counter = &label;
    Object& watcher = f.world.createObject("Watcher");
    auto& feedback = watcher.addComponent<CashPayoutFeedback>();
    feedback.coins = f.coins;
    feedback.pileTemplate = &pile;
    // Lets the watcher run with the cash at 1000 before the first change.
    run(f.world, 0.1f);
    struct Step {
        int cash;
        bool burst;
    };
    const Step steps[] = {{1200, true}, {700, false}, {725, true}};
    // The fall to 700 plays nothing but still becomes the new reference: 725 bursts although it is
    // below the earlier 1200.
    for (const Step& s : steps) {
        std::size_t piles = f.world.findObjectsOfType<coinReward>(true).size();
        prefs.setInt(prefs::TotalCash, s.cash);
        // Late enough for the counter, which changes after half a second, and early enough that no
        // coin of this burst has landed.
        run(f.world, 0.7f);
        EXPECT_EQ(f.world.findObjectsOfType<coinReward>(true).size(), piles + (s.burst ? 1 : 0)) << s.cash;
        EXPECT_EQ(f.flying() > 0, s.burst) << s.cash;
        if (s.burst) {
            EXPECT_EQ(label.text, cashText(s.cash));
        }
        // Runs past the last landing, so the next step's flying count starts from zero.
        run(f.world, 2.5f);
    }
    // The one left is the inactive template, which the search includes.
    EXPECT_EQ(f.world.findObjectsOfType<coinReward>(true).size(), 1u) << "each burst's copy is removed";
}

}  // namespace
}  // namespace game
