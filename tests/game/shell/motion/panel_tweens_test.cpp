// Panel tweens and the win panel: where slides end, what closing hides and tells, the shared
// default easing, the win panel's bounce and float, and tweens whose target is gone.

#include "game/shell/motion/panel_tweens.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "game/shell/motion/win_panel_elements_animator.h"
#include "motion_fixture.h"

namespace {

using engine::tween::Ease;
using game::TweenPosition;
using game::TweenScaling;

/// A panel (full screen) holding a sliding full-screen part, as the game's panels are built.
struct SlidingPanel {
    engine::Object* panel;
    engine::Object* slide;
    TweenPosition* tween;
    int closed = 0;

    // The panel is shown but the sliding part is left hidden, so each test chooses when the entry
    // starts. The way in takes 0.3 s and the way out 0.2 s, which is what the waits in the tests
    // are measured against.
    explicit SlidingPanel(motiontest::Stage& s) {
        panel = &s.fullScreen("Panel");
        panel->setActive(true);
        slide = &s.fullScreen("Slide", panel);
        tween = &slide->addComponent<TweenPosition>();
        tween->speed = 0.3f;
        tween->close_Speed = 0.2f;
        tween->transitionInType = TweenPosition::TransitionType::SlideFromBottom;
        tween->transitionOutType = TweenPosition::TransitionTypeOut::SlideOutToRight;
        // The handler holds this very object's address, so a copy of the helper would leave the
        // count going up in the first one.
        tween->onClosed.bind([this] { ++closed; });
    }
    glm::vec2 at() const { return slide->getComponent<engine::ui::RectTransform>()->anchoredPosition(); }
};

TEST(TweenPosition, EndsItsSlideInOnTheCanvasCentreWhereverItStood) {
    motiontest::Stage stage;
    SlidingPanel p(stage);
    // Parked off centre on both axes, so a slide that ended where the element had stood would miss
    // the checks on x and y.
    p.slide->getComponent<engine::ui::RectTransform>()->setAnchoredPosition({300, 50});
    p.slide->setActive(true);
    stage.frames(1);
    EXPECT_LT(p.at().y, -1000.0f);  // from a screen's height below, and on its way up
    // Longer than the 0.3 s entry, so the slide has ended and the position is its final one.
    stage.run(0.4f);
    EXPECT_NEAR(p.at().x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.at().y, 0.0f, 1e-3f);
}

TEST(TweenPosition, CancelSlidesOutThenHidesThePanelAndSaysSo) {
    motiontest::Stage stage;
    SlidingPanel p(stage);
    p.slide->setActive(true);
    stage.run(0.4f);
    p.tween->Cancel();
    // Half way through the 0.2 s exit. The panel must still be visible here, or the slide would
    // never be seen.
    stage.run(0.1f);
    EXPECT_TRUE(p.panel->activeSelf());
    EXPECT_GT(p.at().x, 100.0f);
    stage.run(0.2f);
    EXPECT_FALSE(p.panel->activeSelf());
    EXPECT_NEAR(p.at().x, 1080.0f, 1e-3f);  // one screen to the right
    EXPECT_EQ(p.closed, 1);
}

TEST(TweenPosition, HidingThePanelPlaysTheSlideOutAndHidesItsParentToo) {
    motiontest::Stage stage;
    SlidingPanel p(stage);
    p.slide->setActive(true);
    stage.run(0.4f);
    // Only the sliding part is switched off, yet its parent has to end up hidden as well, once the
    // exit has played.
    p.slide->setActive(false);
    stage.run(0.3f);
    EXPECT_FALSE(p.panel->activeSelf());
    EXPECT_EQ(p.closed, 0);  // only a Cancel() is a closing the game hears of
}

TEST(TweenPosition, APanelShownAgainDuringItsExitStaysShown) {
    motiontest::Stage stage;
    SlidingPanel p(stage);
    p.slide->setActive(true);
    stage.run(0.4f);
    p.slide->setActive(false);
    // The exit is half done when the part is shown again. The 0.5 s that follow outlast both the
    // rest of that exit and the whole new entry, so a hide still pending from the exit would be
    // caught.
    stage.run(0.1f);
    p.slide->setActive(true);
    stage.run(0.5f);
    EXPECT_TRUE(p.panel->activeSelf());
    EXPECT_NEAR(p.at().y, 0.0f, 1e-3f);
}

TEST(TweenPosition, ArrivesWhileTheGameClockStandsStill) {
    motiontest::Stage stage;
    // With the scale at 0 scaled time does not advance, however many frames run, so the slide can
    // arrive only if it is driven by unscaled time.
    stage.world.time().setTimeScale(0);  // as the settings do
    SlidingPanel p(stage);
    p.slide->setActive(true);
    stage.run(0.4f);
    EXPECT_NEAR(p.at().y, 0.0f, 1e-3f);
}

TEST(TweenPosition, WithoutACanvasItMovesNothing) {
    // A bare world instead of the Stage, because the Stage always makes a canvas and puts its
    // elements under it.
    engine::World world;
    engine::Object& panel = world.createObject("Panel");
    engine::Object& slide = world.createObject("Slide", &panel);
    slide.setActive(false);
    slide.addComponent<engine::ui::RectTransform>();
    slide.addComponent<TweenPosition>().speed = 0.2f;
    slide.setActive(true);
    // Half a second, well past the 0.2 s the slide would take.
    for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
    EXPECT_EQ(engine::tween::ui(world).activeCount(), 0);
    EXPECT_EQ(slide.transform().localPosition(), glm::vec3(0.0f));
}

TEST(TweenScaling, ClosedByHidingUsesTheOpenWayAndByCancelTheCloseWay) {
    struct Case {
        bool cancel;
        float seconds;    ///< after the close began
        float scale;      ///< x of the local scale then
        bool panelShown;  ///< the parent
    };
    // Open: linear over 1 s; close: in-quad over 0.5 s; from 0 to 1.
    const Case cases[] = {
        {false, 0.5f, 0.5f, true},   // hidden by the game: half way back, the linear way
        {true, 0.25f, 0.75f, true},  // 1 - 0.25 of the way at half its time
        {true, 0.55f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        motiontest::Stage stage;
        engine::Object& panel = stage.fullScreen("Panel");
        panel.setActive(true);
        engine::Object& card = stage.element("Card", {600, 600}, &panel);
        auto& scaling = card.addComponent<TweenScaling>();
        scaling.speed = 1;
        scaling.close_Speed = 0.5f;
        scaling.openEasingType = Ease::Linear;
        scaling.closeEasingType = Ease::InQuad;
        int closed = 0;
        scaling.onClosed.bind([&] { ++closed; });
        // The card's scale is put to 0 before it is shown, so opening has the full way to 1 to
        // cover.
        card.transform().setLocalScale(glm::vec3(0.0f));
        card.setActive(true);
        stage.run(1.1f);
        // Each case measures its close from a fully open card, so the test stops here if opening
        // fell short.
        ASSERT_FLOAT_EQ(card.transform().localScale().x, 1.0f);
        if (c.cancel)
            scaling.Cancel();
        else
            card.setActive(false);
        stage.run(c.seconds);
        EXPECT_NEAR(card.transform().localScale().x, c.scale, 0.02f);
        EXPECT_EQ(panel.activeSelf(), c.panelShown);
        // The closing is told at the end of the exit, not at the call: cancelled but only 0.25 s
        // in, the count is still 0.
        EXPECT_EQ(closed, c.cancel && !c.panelShown ? 1 : 0);
    }
}

TEST(TweenScaling, TheLastOpenEasingSetIsEveryLaterTweensDefault) {
    motiontest::Stage stage;
    // Two cards in a row, so the check tells the last setting from the first.
    for (Ease ease : {Ease::OutBack, Ease::InOutSine}) {
        engine::Object& card = stage.element("Card");
        card.addComponent<TweenScaling>().openEasingType = ease;
        card.setActive(true);
    }
    EXPECT_EQ(stage.ui().defaultEase(), Ease::InOutSine);
    // A stored value outside the 30 curves leaves it.
    engine::Object& odd = stage.element("Odd");
    // The cast makes a value that names no curve, as a stored number could. It must neither become
    // the default nor put back some other one.
    odd.addComponent<TweenScaling>().openEasingType = Ease(40);
    odd.setActive(true);
    EXPECT_EQ(stage.ui().defaultEase(), Ease::InOutSine);
}

TEST(TweenRotation, CancelPunchesBackThenHidesTheElement) {
    motiontest::Stage stage;
    engine::Object& button = stage.element("Button");
    auto& punch = button.addComponent<game::TweenRotation>();
    punch._toRotation = {0, 0, 20};
    punch._fromRotation = {0, 0, -10};
    punch.speed = 0.3f;
    punch.close_speed = 0.2f;
    punch.vibrato = 6;
    punch.elasticity = 0.5f;
    button.setActive(true);
    float swing = 0;
    // 18 frames are 0.3 s, the full length of the punch, and the largest swing is kept because the
    // angle passes through zero on its way to and fro.
    for (int i = 0; i < 18; ++i) {
        stage.frames(1);
        const float z = button.transform().eulerAngles().z;
        // Folds the angle into a distance from upright, so 350 counts as a swing of 10 and both
        // directions are measured alike.
        swing = std::max(swing, std::min(z, 360.0f - z));
    }
    EXPECT_GT(swing, 5.0f);  // the punch swung it
    stage.run(0.1f);
    punch.Cancel();
    stage.run(0.3f);
    // Here the element itself is hidden, whereas TweenPosition and TweenScaling hide the parent.
    EXPECT_FALSE(button.activeSelf());
    EXPECT_NEAR(
        glm::length(glm::vec3(button.transform().localRotation().x, button.transform().localRotation().y,
                              button.transform().localRotation().z)),
        0.0f, 1e-3f);  // a punch comes back to where it began
}

TEST(TweenRotation, ALoopKeepsTurningByItsAngle) {
    motiontest::Stage stage;
    engine::Object& rays = stage.element("Rays");
    auto& spin = rays.addComponent<game::TweenRotation>();
    spin._toRotation = {0, 0, 90};
    spin.speed = 1;
    spin.isLoop = true;
    rays.setActive(true);
    // Out-quad at half time has gone 1 - 0.5 squared = 0.75 of the way, so the angle is 180 + 67.5
    // = 247.5. No open easing has been set in this world, so the set's default is the one it began
    // with.
    stage.run(2.5f);  // two quarter turns, and half the time of a third on the set's out-quad
    EXPECT_NEAR(rays.transform().eulerAngles().z, 180.0f + 90.0f * 0.75f, 3.0f);
}

TEST(PanelTweens, ATweenWhoseObjectIsGoneEnds) {
    motiontest::Stage stage;
    SlidingPanel p(stage);
    p.slide->setActive(true);
    // 0.05 s into a 0.3 s entry, so the tween is certain to be under way when its object goes.
    stage.frames(3);
    EXPECT_EQ(stage.ui().activeCount(), 1);
    // Destroying the panel takes the sliding child with it. The helper's pointers are dead from
    // here on, and only the tween set may be asked.
    stage.world.destroy(*p.panel);
    stage.frames(2);
    EXPECT_EQ(stage.ui().activeCount(), 0);
}

// --- The win panel ---

struct WinPanel {
    // Declared first, so the world is built before the elements made in it and outlives the
    // pointers to them.
    motiontest::Stage stage;
    engine::Object* panel;
    engine::Object *title, *bar, *button, *noThanks;
    game::WinPanelElementsAnimator* animator;

    explicit WinPanel(bool allFour) {
        panel = &stage.fullScreen("CompletePannel");
        title = &stage.element("Title", {600, 140}, panel);
        bar = &stage.element("Bar", {600, 100}, panel);
        button = &stage.element("Claim", {500, 160}, panel);
        noThanks = &stage.element("NoThanks", {400, 100}, panel);
        // The parts are switched on while the panel is still hidden. They all come into view
        // together when the panel is shown, after the animator's fields have been filled.
        for (auto* o : {title, bar, button, noThanks}) o->setActive(true);
        // A scale other than 1, so the bounce has to work from the element's own scale: up to 1.2
        // × 2 = 2.4, then back to 2.
        title->transform().setLocalScale(glm::vec3(2.0f));
        button->getComponent<engine::ui::RectTransform>()->setAnchoredPosition({0, -400});
        animator = &panel->addComponent<game::WinPanelElementsAnimator>();
        animator->levelCompletedText = title->getComponent<engine::ui::RectTransform>();
        if (allFour) {
            animator->rewardBar = bar->getComponent<engine::ui::RectTransform>();
            animator->yellowButton = button->getComponent<engine::ui::RectTransform>();
            animator->noThanksText = noThanks->getComponent<engine::ui::RectTransform>();
        }
        panel->setActive(true);
    }
};

TEST(WinPanelElementsAnimator, BouncesUpInItsTimeAndSettlesInAFifthOfASecond) {
    WinPanel w(true);
    // The rise takes 0.4 s, so 0.15 s is 3/8 of it: 3/8 of 2.4 is 0.9.
    w.stage.run(0.15f);
    EXPECT_NEAR(w.title->transform().localScale().x, 0.9f, 0.15f);  // 3/8 of the way to 1.2 × 2
    EXPECT_NEAR(w.bar->transform().localScale().x, 1.0f, 1e-6f);    // not begun: it waits 0.2 s
    w.stage.run(0.25f);
    EXPECT_NEAR(w.title->transform().localScale().x, 2.4f, 0.1f);
    EXPECT_LT(w.bar->transform().localScale().x, 0.7f);  // growing from nothing
    // 0.65 s in all, past the 0.4 s rise and the 0.2 s settling, so the title must be exactly at
    // its own scale again.
    w.stage.run(0.25f);
    EXPECT_FLOAT_EQ(w.title->transform().localScale().x, 2.0f);
    w.stage.run(0.5f);
    EXPECT_FLOAT_EQ(w.bar->transform().localScale().x, 1.0f);
}

TEST(WinPanelElementsAnimator, FloatsTheButtonsAboutTheirPlacesAndStartsAfreshEachShowing) {
    WinPanel w(true);
    // The bounds start outside any position the button can have, so the first frame sets both.
    float low = 1e9f, high = -1e9f;
    // 5 s of frames, enough for the float to reach both ends, 10 above and 10 below the button's
    // place at -400.
    for (int i = 0; i < 300; ++i) {
        w.stage.frames(1);
        const float y = w.button->getComponent<engine::ui::RectTransform>()->anchoredPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(low, -410.0f, 0.5f);
    EXPECT_NEAR(high, -390.0f, 0.5f);
    w.panel->setActive(false);
    w.panel->setActive(true);
    // One frame is 1/24 of the 0.4 s rise, so a title starting over from nothing is near 2.4 / 24
    // = 0.1. One left at its settled scale would read 2.
    w.stage.frames(1);
    EXPECT_LT(w.title->transform().localScale().x, 0.2f);  // the title bounces in again
}

TEST(WinPanelElementsAnimator, WithOnlyTheTitleSetAnimatesTheTitleAlone) {
    WinPanel w(false);
    // Three quarters of the rise: the title is near 1.8, still under its own 2, which shows that
    // it moves although the other three fields are unset.
    w.stage.run(0.3f);
    EXPECT_LT(w.title->transform().localScale().x, 2.0f);
    EXPECT_EQ(w.bar->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(w.button->getComponent<engine::ui::RectTransform>()->anchoredPosition(), glm::vec2(0, -400));
}

// --- Touches through ---

TEST(UIPassThroughOnEnable, LetsTouchesThroughOnlyWhileShown) {
    motiontest::Stage stage;
    engine::Object& hint = stage.element("Hint");
    auto& group = hint.addComponent<engine::ui::CanvasGroup>();
    hint.addComponent<game::UIPassThroughOnEnable>();
    hint.setActive(true);
    // Read straight after the switch with no frame between, so both flags must change during the
    // call itself.
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_FALSE(group.interactable);
    hint.setActive(false);
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_TRUE(group.interactable);
}

}  // namespace
