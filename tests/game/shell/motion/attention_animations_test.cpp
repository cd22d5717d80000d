// The home screen's attention animations over time: the cycles that re-arm themselves come
// back on their beat and stop once their object is gone; the pointer and the hop; the row layouts.

#include "game/shell/motion/attention_animations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/layout_group.h"
#include "game/shell/motion/row_layout.h"
#include "motion_fixture.h"

namespace {

/// The signed z angle of an object, -180 to 180.
float zAngle(const engine::Object& o) {
    // An angle reported as 350 comes back as -10, so a lean to the other side can be checked
    // against a negative range.
    const float z = o.transform().localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// One burst is three legs of 0.2 s, so it ends at 0.6 s. With 2 s of rest the next begins at 2.6 s
// and peaks at 2.8 s, and the third begins at 5.2 s and peaks at 5.4 s.
TEST(IconShakeAnimation, WobblesOnceThenRestsAndComesBackOnItsBeat) {
    motiontest::Stage stage;
    engine::Object& badge = stage.element("Badge");
    auto& shake = badge.addComponent<game::IconShakeAnimation>();  // 0.2 s legs, 10 degrees, 2 s rest
    badge.setActive(true);
    struct Moment {
        float at;  ///< seconds since shown
        float low, high;
    };
    // Times must rise down the table, because the loop runs only the difference from the moment
    // before.
    const Moment moments[] = {
        {0.2f, 8.0f, 10.5f},                         // at the top of the first leg
        {0.4f, -10.5f, -8.0f},                       // across to the other side
        {0.6f, -2.0f, 0.5f},                         // back at rest: one wobble a burst
        {1.5f, -0.01f, 0.01f},                       // resting
        {2.5f, -0.01f, 0.01f}, {2.8f, 8.0f, 10.5f},  // the next burst, 2 s after the first ended
        {3.2f, -2.0f, 0.5f},   {5.4f, 8.0f, 10.5f},  // and again
    };
    float now = 0;
    for (const Moment& m : moments) {
        stage.run(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_GE(zAngle(badge), m.low);
        EXPECT_LE(zAngle(badge), m.high);
    }
    // Two bursts have ended by now and a third is running, so a count carried over from burst to
    // burst would break this bound.
    EXPECT_LT(shake.shakeCount, 2);
}

TEST(TweenAnimation, TheCartWigglesEveryFiveAndAHalfSecondsUntilItIsGone) {
    motiontest::Stage stage;
    engine::Object& menu = stage.element("Menu");
    engine::Object& cart = stage.element("Cart", {170, 170}, &menu);
    // The cart is switched on while its parent is still hidden, so it comes into view together
    // with the menu.
    cart.setActive(true);
    auto& attention = menu.addComponent<game::TweenAnimation>();
    attention.cart = &cart;
    menu.setActive(true);
    attention.AnimateCartIcon();
    attention.AnimateCartIcon();  // asked twice: still one cycle
    stage.run(0.45f);
    EXPECT_GT(cart.transform().localScale().x, 1.15f);
    EXPECT_GT(zAngle(cart), 40.0f);
    stage.run(1.0f);
    EXPECT_NEAR(cart.transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(zAngle(cart), 0.0f, 0.05f);
    stage.run(4.5f);  // 5.95 s: the second wiggle is on
    EXPECT_GT(cart.transform().localScale().x, 1.15f);
    stage.run(1.0f);
    EXPECT_NEAR(cart.transform().localScale().x, 1.0f, 1e-3f);
    stage.run(4.0f);  // 10.95 s: only one cycle runs, so nothing yet
    EXPECT_NEAR(cart.transform().localScale().x, 1.0f, 1e-3f);
    // 11.45 s, which is 0.45 s into the third wiggle, as far in as the first check was.
    stage.run(0.5f);
    EXPECT_GT(cart.transform().localScale().x, 1.1f);

    // From here the `cart` reference is dead. Only the component on the menu, which outlives it,
    // is asked anything. The 12 s that follow span two beats of 5.5 s, time enough for a cycle
    // that went on re-arming itself to show.
    stage.world.destroy(cart);
    stage.run(12.0f);
    EXPECT_FALSE(attention.isInvoking(METHOD_OF(game::TweenAnimation, AnimateCartIcon)));
    EXPECT_EQ(stage.ui().activeCount(), 0);
}

TEST(TweenAnimation, PulsesThePlayButtonBackAndForth) {
    motiontest::Stage stage;
    engine::Object& play = stage.element("Play");
    play.setActive(true);
    engine::Object& menu = stage.element("Menu");
    menu.addComponent<game::TweenAnimation>().playBtn = &play;
    menu.setActive(true);
    // The samples at 1.05 s and 2.05 s catch the two ends of the pulse, one second apart: grown to
    // 1.2, then back at 1.
    stage.run(1.05f);
    EXPECT_NEAR(play.transform().localScale().x, 1.2f, 0.01f);
    stage.run(1.0f);
    EXPECT_NEAR(play.transform().localScale().x, 1.0f, 0.01f);
}

TEST(RotationEnable, HalfTurnsEveryFiveSecondsFacingEachWayInTurn) {
    motiontest::Stage stage;
    engine::Object& icon = stage.element("Icon");
    icon.addComponent<game::rotationEnable>().loop = true;
    icon.setActive(true);
    // Facing is compared as a direction, since one and the same rotation can be written as several
    // sets of Euler angles. A half turn about the upright axis flips z from 1 to -1.
    auto facing = [&] { return icon.transform().rotation() * glm::vec3(0, 0, 1); };
    stage.run(1.0f);
    EXPECT_NEAR(facing().z, -1.0f, 1e-3f);
    stage.run(5.0f);
    EXPECT_NEAR(facing().z, 1.0f, 1e-3f);
    stage.run(5.0f);
    EXPECT_NEAR(facing().z, -1.0f, 1e-3f);
    // Shown again: one cycle still, not two.
    icon.setActive(false);
    // The new showing is sampled 1 s and 3.5 s after it begins, both between turns. The two
    // directions have length 1, so their dot product is 1 only if the icon faces the same way in
    // both.
    icon.setActive(true);
    stage.run(1.0f);
    const glm::vec3 after = facing();
    stage.run(2.5f);
    EXPECT_NEAR(glm::dot(facing(), after), 1.0f, 1e-3f);
}

TEST(RotationEnable, WithoutLoopSwingsInAfterItsDelay) {
    motiontest::Stage stage;
    engine::Object& button = stage.element("Button");
    button.addComponent<game::rotationEnable>().startdelay = 0.5f;
    button.setActive(true);
    // 0.4 s is still inside the 0.5 s delay. The button must already stand at its starting angle,
    // not at rest.
    stage.run(0.4f);
    EXPECT_NEAR(button.transform().localEulerAngles().y, 90.0f, 1e-3f);  // edge-on, waiting
    stage.run(1.0f);
    // The x, y and z of a unit quaternion all vanish only when there is no rotation, whatever the
    // sign of w, so one length covers every axis.
    EXPECT_NEAR(
        glm::length(glm::vec3(button.transform().localRotation().x, button.transform().localRotation().y,
                              button.transform().localRotation().z)),
        0.0f, 1e-4f);
}

TEST(MoveToTargetAnimation, TravelsFromItsStartToItsTargetAndBackEachShowingOnce) {
    motiontest::Stage stage;
    engine::Object& start = stage.element("Start", {10, 10});
    engine::Object& target = stage.element("Target", {10, 10});
    start.getComponent<engine::ui::RectTransform>()->setAnchoredPosition({-200, 0});
    target.getComponent<engine::ui::RectTransform>()->setAnchoredPosition({200, 0});
    start.setActive(true);
    target.setActive(true);
    engine::Object& hand = stage.element("Hand", {130, 130});
    auto& pointer = hand.addComponent<game::MoveToTargetAnimation>();
    pointer.startPos = &start;
    pointer.target = &target;
    hand.setActive(true);
    auto x = [&] { return hand.getComponent<engine::ui::RectTransform>()->anchoredPosition().x; };
    // No frame has run yet, so showing the hand must itself put it on its start.
    EXPECT_FLOAT_EQ(x(), -200.0f);
    stage.run(1.05f);
    EXPECT_NEAR(x(), 200.0f, 1.0f);
    // 2 s in all: about one second out and one back.
    stage.run(0.95f);
    EXPECT_NEAR(x(), -200.0f, 1.0f);
    hand.setActive(false);
    hand.setActive(true);
    stage.frames(1);
    // Had the first showing's tween lived on beside the second's, the count would be 2 and both
    // would be moving the hand.
    EXPECT_EQ(stage.ui().activeCount(), 1);
}

TEST(BounceBackAnimation, HopsBackFromItsFirstPlaceAndIgnoresAPressMidHop) {
    motiontest::Stage stage;
    engine::Object& block = stage.world.createObject("Block");
    block.transform().setPosition({1, 2, 3});
    auto& hop = block.addComponent<game::BounceBackAnimation>();
    stage.frames(1);
    hop.StartBounceBack();
    stage.run(0.25f);
    EXPECT_NEAR(block.transform().position().y, 2.2f, 0.01f);  // at its height half way
    hop.StartBounceBack();                                     // ignored
    // 0.55 s after the first press and 0.3 s after the second. A hop lasts 0.5 s, so it would
    // still be running had the second press restarted it.
    stage.run(0.3f);
    EXPECT_FALSE(hop.isBouncingBack);
    EXPECT_NEAR(block.transform().position().z, 1.0f, 1e-4f);  // 2 units back
    EXPECT_NEAR(block.transform().position().y, 2.0f, 1e-4f);
    hop.StartBounceBack();
    stage.frames(1);
    // One frame is 1/30 of a 0.5 s hop, hence 1/30 of the 2 units. Counting from z 3, and not from
    // the 1 where the last hop ended, shows that the first place is kept.
    EXPECT_NEAR(block.transform().position().z, 3.0f - 2.0f / 30.0f, 1e-3f);  // again from its first place
}

TEST(BounceBackAnimation, AFrameOfNoLengthMovesNothing) {
    motiontest::Stage stage;
    engine::Object& block = stage.world.createObject("Block");
    auto& hop = block.addComponent<game::BounceBackAnimation>();
    hop.duration = 0;
    stage.frames(1);
    hop.StartBounceBack();
    // No time passed out of a duration of zero is 0 / 0, which is NaN in floating point. Written
    // into a position it would stay there, so the hop has to settle this case before it divides.
    stage.world.frame(0.0f);
    EXPECT_FALSE(std::isnan(block.transform().position().y));
    stage.frames(1);
    EXPECT_FALSE(hop.isBouncingBack);
    // The block was created at the origin, so 2 units back is z -2, reached in a single frame.
    EXPECT_FLOAT_EQ(block.transform().position().z, -2.0f);
}

// --- Row layouts ---

TEST(AlignChildren, CentresTheRowWithASpacingAfterTheLastDigit) {
    engine::World world;
    std::vector<engine::Object*> digits;
    for (int i = 0; i < 3; ++i) digits.push_back(&world.createObject("Digit"));
    const float widths[] = {1, 2, 1};
    // The widths add up to 4 and the three spacings to 1.5, so the row is 5.5 long and begins at
    // -2.75. Each digit sits at its own centre: -2.75 + 0.5 = -2.25, then -1.25 + 1 = -0.25, then
    // 1.25 + 0.5 = 1.75.
    game::alignRow(digits, widths, 0.5f);
    EXPECT_FLOAT_EQ(digits[0]->transform().localPosition().x, -2.25f);
    EXPECT_FLOAT_EQ(digits[1]->transform().localPosition().x, -0.25f);
    EXPECT_FLOAT_EQ(digits[2]->transform().localPosition().x, 1.75f);
}

TEST(AdjustSpacing, SpreadsTheCellsOverTheRowAndLeavesALoneCellAlone) {
    struct Case {
        int children;
        float spacing;
    };
    // Four cells of 100 leave 300 of the 700, shared by three gaps of 100. One cell or none has no
    // gap to share the rest among, so the spacing of 7 must stay.
    for (Case c : {Case{4, 100.0f}, Case{1, 7.0f}, Case{0, 7.0f}}) {
        SCOPED_TRACE(c.children);
        motiontest::Stage stage;
        engine::Object& row = stage.element("Row", {700, 200});
        auto& grid = row.addComponent<engine::ui::GridLayoutGroup>();
        grid.cellSize = {100, 100};
        // The two values differ so that the checks can tell the axes apart: x may be rewritten, y
        // must keep its 9.
        grid.spacing = {7, 9};
        for (int i = 0; i < c.children; ++i) stage.element("Cell", {100, 100}, &row).setActive(true);
        row.addComponent<game::AdjustSpacing>().gridLayoutGroup = &grid;
        row.setActive(true);
        stage.frames(1);
        EXPECT_FLOAT_EQ(grid.spacing.x, c.spacing);
        EXPECT_FLOAT_EQ(grid.spacing.y, 9.0f);
    }
}

}  // namespace
