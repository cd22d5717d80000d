// The interface transitions: one table of passes (once, loop, ping-pong, delays, parameter sets,
// reverse, the one-time removal, the completion action), then the members' own properties.

#include "game/shell/motion/transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/graphic.h"
#include "motion_fixture.h"

namespace {

using game::EaseType;
using game::TweenType;

// Plays interface transitions on a scripted stage and checks the value they leave after a known
// number of frames. A table row holds a setup step, an optional step once the object is shown, a
// frame count and the expected scale, completion count and survival of the component. One
// parameterized test plays each row on a stage of its own. The separate tests cover what a scale
// row cannot express: kinds of listener, disabling in mid-pass, and the fading, tinting, moving
// and turning transitions.
struct PassCase {
    const char* name;
    std::function<void(game::TransitionScale&)> arrange;  ///< before it is shown
    // Frames run in here come on top of `frames`, which are counted afterwards.
    std::function<void(game::TransitionScale&, motiontest::Stage&)> afterShow;
    int frames;
    float scale;  ///< x of the local scale after those frames (from 1, to 3)
    // Zero asks for the exact value, used where a pass has landed on an end or has not yet left
    // it.
    float tolerance;
    // Each leg of a ping-pong counts as a completion, so there and back gives 2.
    int completions;
    bool stays;  ///< the component is still on its object
};

// Without this call a row tests the default, in which the component removes itself after its pass.
void keep(game::TransitionScale& t) { t.oneTime = false; }

/// An interface event after the first frame (which takes the fields' set) starts set `index`.
auto startAfterFirstFrame(int index) {
    // The index is captured by value because the lambda is stored in the table and outlives this
    // call.
    return [index](game::TransitionScale& t, motiontest::Stage& s) {
        s.frames(1);
        t.start(true, index);
    };
}

// The rows rely on a default pass lasting about 60 frames. At frame 75 a loop is 15 frames into
// its second pass, so 1 + 2 * 0.25 = 1.5, while a ping-pong has come back as far from 3 and stands
// at 2.5. A frame moves the scale by about 0.033, so a tolerance of 0.05 allows for one frame
// spent at a turn or at the end of a delay.
const PassCase kPasses[] = {
    {"once, halfway", keep, {}, 30, 2.0f, 1e-3f, 0, true},
    {"once, at its end", keep, {}, 61, 3.0f, 0, 1, true},
    {"once removes itself at its end", {}, {}, 62, 3.0f, 0, 1, false},
    {"loop starts again at from",
     [](auto& t) { keep(t), t.type = TweenType::Loop; },
     {},
     75,
     1.5f,
     0.05f,
     1,
     true},
    {"ping-pong turns back at to",
     [](auto& t) { keep(t), t.type = TweenType::PingPong; },
     {},
     75,
     2.5f,
     0.05f,
     1,
     true},
    {"ping-pong ends again at from",
     [](auto& t) { keep(t), t.type = TweenType::PingPong; },
     {},
     122,
     1.0f,
     0.07f,
     2,
     true},
    {"a loop removes itself after one pass",
     [](auto& t) { t.type = TweenType::Loop; },
     {},
     62,
     1.0f,
     0,
     1,
     false},
    {"waits its delay at from", [](auto& t) { keep(t), t.delay = 0.5f; }, {}, 20, 1.0f, 0, 0, true},
    {"runs after its delay", [](auto& t) { keep(t), t.delay = 0.5f; }, {}, 45, 1.5f, 0.05f, 0, true},
    {"halfway after its delay", [](auto& t) { keep(t), t.delay = 0.5f; }, {}, 60, 2.0f, 0.05f, 0, true},
    {"a negative delay counts as none",
     [](auto& t) { keep(t), t.delay = -1.0f; },
     {},
     30,
     2.0f,
     1e-3f,
     0,
     true},
    {"no duration ends at the first step", [](auto& t) { keep(t), t.duration = 0; }, {}, 1, 3.0f, 0, 1, true},
    {"reverse runs from to", keep, [](auto& t, auto&) { t.playReverse(); }, 15, 2.5f, 1e-3f, 0, true},
    {"reverse ends at from", keep, [](auto& t, auto&) { t.playReverse(); }, 61, 1.0f, 0, 1, true},
    {"a reverse loop begins again at to", [](auto& t) { keep(t), t.type = TweenType::Loop; },
     [](auto& t, auto&) { t.playReverse(); }, 75, 2.5f, 0.05f, 1, true},
    {"a parameter set of its own",
     [](auto& t) {
         // Two seconds with a quadratic start: 60 frames are half the time, eased to 0.25 of the
         // way, so 1 + 2 * 0.25 = 1.5. The fields' own one-second pass would already be at its
         // end.
         keep(t), t.transitionParams = {{2.0f, 0, EaseType::InQuad}};
     },
     startAfterFirstFrame(0), 60, 1.5f, 0.01f, 0, true},
    {"an unknown set takes the fields",
     [](auto& t) {
         // Index 5 is past the single set here. Reaching 2.0 after 30 frames shows the linear
         // one-second fields at work; set 0 would only have reached about 1.125.
         keep(t), t.transitionParams = {{2.0f, 0, EaseType::InQuad}};
     },
     startAfterFirstFrame(5), 30, 2.0f, 1e-3f, 0, true},
    {"a set's own delay is waited",
     [](auto& t) {
         // Half a second is about 30 frames, so after 20 the set is still waiting. The tolerance
         // of 0.04 covers the one step of about 0.033 made before the set was started.
         keep(t), t.transitionParams = {{1.0f, 0.5f, EaseType::Linear}};
     },
     startAfterFirstFrame(0), 20, 1.0f, 0.04f, 0, true},  // where its first frame left it
};

class Passes : public testing::TestWithParam<PassCase> {};

// The order matters: the row's settings go in before the object is shown, because showing it
// starts the transition, and the frames are counted only after the row's second step.
TEST_P(Passes, LeaveTheScaleWhereTheyShould) {
    const PassCase& c = GetParam();
    motiontest::Stage stage;
    engine::Object& o = stage.element("Card");
    auto& t = o.addComponent<game::TransitionScale>();
    t.from = glm::vec3(1.0f);
    t.to = glm::vec3(3.0f);
    int completions = 0;
    t.completeAction.bind([&] { ++completions; });
    // Rows may leave either step empty, and calling an empty std::function throws.
    if (c.arrange) c.arrange(t);
    o.setActive(true);
    if (c.afterShow) c.afterShow(t, stage);
    stage.frames(c.frames);
    EXPECT_NEAR(o.transform().localScale().x, c.scale, c.tolerance);
    EXPECT_EQ(completions, c.completions);
    // Asked of the object rather than through `t`, which no longer refers to a live component once
    // the transition has removed itself.
    EXPECT_EQ(o.getComponent<game::TransitionScale>() != nullptr, c.stays);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "once, halfway"
// becomes "once__halfway". Two rows must not end up with the same name after the replacement.
INSTANTIATE_TEST_SUITE_P(Transition, Passes, testing::ValuesIn(kPasses),
                         [](const testing::TestParamInfo<PassCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A callback set with bind() survives the end of a pass, while one given to addListener() is
// dropped after it. Two passes therefore count 2 for the first and 1 for the second.
TEST(Transition, DropsRunTimeListenersAfterAOncePassAndKeepsTheScenes) {
    motiontest::Stage stage;
    engine::Object& o = stage.element("Card");
    auto& t = o.addComponent<game::TransitionScale>();
    t.oneTime = false;
    t.duration = 0.25f;
    int bound = 0, added = 0;
    t.completeAction.bind([&] { ++bound; });
    o.setActive(true);
    t.completeAction.addListener([&] { ++added; });
    // Twice the duration, so the pass has surely ended before the next one starts.
    stage.run(0.5f);
    t.playForward();
    stage.run(0.5f);
    EXPECT_EQ(bound, 2);
    EXPECT_EQ(added, 1);
}

TEST(Transition, PingPongWithoutOneTimeGoesOnForever) {
    motiontest::Stage stage;
    engine::Object& o = stage.element("Card");
    auto& t = o.addComponent<game::TransitionScale>();
    t.oneTime = false;
    t.type = TweenType::PingPong;
    t.duration = 0.5f;
    int ends = 0;
    t.completeAction.bind([&] { ++ends; });
    o.setActive(true);
    stage.run(10.0f);
    // Ten seconds hold 20 legs of half a second; one fewer is accepted for frames lost at the
    // turns.
    EXPECT_GE(ends, 19);
    EXPECT_TRUE(t.isRunning());
}

// Both objects are hidden in mid-pass, and only the plain scale goes back to its start value. The
// jelly stays halfway between 0.5 and 2, at 0.5 + 1.5 * 0.5 = 1.25.
TEST(Transition, DisablingSnapsBackToFromWhereTheMemberSaysSo) {
    motiontest::Stage stage;
    engine::Object& a = stage.element("Scaled");
    auto& scale = a.addComponent<game::TransitionScale>();
    scale.from = glm::vec3(0.5f);
    scale.oneTime = false;
    engine::Object& j = stage.element("Jelly");
    auto& jelly = j.addComponent<game::TransitionJelly>();
    jelly.from = glm::vec3(0.5f);
    jelly.to = glm::vec3(2.0f);
    jelly.oneTime = false;
    a.setActive(true);
    j.setActive(true);
    stage.run(0.5f);
    a.setActive(false);
    j.setActive(false);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 0.5f);
    EXPECT_NEAR(j.transform().localScale().x, 1.25f, 0.03f);  // the jelly keeps where it was
}

TEST(TransitionAlpha, FadesOnlyTheGroupWhenThereIsNothingElseToFade) {
    motiontest::Stage stage;
    engine::Object& o = stage.element("Group");
    auto& group = o.addComponent<engine::ui::CanvasGroup>();
    auto& fade = o.addComponent<game::TransitionAlpha>();  // 1 to 0 over a second
    o.setActive(true);
    stage.frames(30);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
    // For a group the colour parts read as zero and only the last part carries the alpha.
    EXPECT_EQ(fade.target(), glm::vec4(0, 0, 0, group.alpha));
    // 62 frames in all, enough for the pass to end and the component to be gone.
    stage.frames(32);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);  // removed after its pass, it leaves the end as it was
    EXPECT_EQ(o.getComponent<game::TransitionAlpha>(), nullptr);
}

TEST(TransitionAlpha, KeepsTheColourAndFadesTheImageFirst) {
    motiontest::Stage stage;
    engine::Object& o = stage.element("Badge");
    auto& image = o.addComponent<engine::ui::Image>();
    image.color = {1.0f, 0.2f, 0.4f, 1.0f};
    auto& text = o.addComponent<engine::ui::Text>();
    o.addComponent<game::TransitionAlpha>();
    o.setActive(true);
    stage.frames(30);
    // Compared exactly, since a fade must leave red, green and blue untouched rather than write
    // them anew.
    EXPECT_EQ(glm::vec3(image.color), glm::vec3(1.0f, 0.2f, 0.4f));
    EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);
    // The text shares the object with the image, but the image alone is faded.
    EXPECT_FLOAT_EQ(text.color.a, 1.0f);
}

// Halfway, each channel stands at the middle of its own two ends: green at 0.75 between 1 and 0.5,
// and blue still at 1 because its ends are equal.
TEST(TransitionColor, EasesEveryChannelAlike) {
    motiontest::Stage stage;
    engine::Object& o = stage.element("Label");
    auto& text = o.addComponent<engine::ui::Text>();
    auto& tint = o.addComponent<game::TransitionColor>();
    tint.from = {1, 1, 1, 1};
    tint.to = {0, 0.5f, 1, 0};
    o.setActive(true);
    stage.frames(30);
    EXPECT_NEAR(text.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(text.color.g, 0.75f, 1e-3f);
    EXPECT_NEAR(text.color.b, 1.0f, 1e-3f);
    EXPECT_NEAR(text.color.a, 0.5f, 1e-3f);
}

TEST(TransitionMoveCUSTOM, KeepsTheMarkersPlacesFromItsCreation) {
    motiontest::Stage stage;
    engine::Object& start = stage.element("Start", {10, 10});
    engine::Object& end = stage.element("End", {10, 10});
    start.getComponent<engine::ui::RectTransform>()->setAnchoredPosition({-300, 100});
    end.getComponent<engine::ui::RectTransform>()->setAnchoredPosition({300, -100});
    start.setActive(true);
    end.setActive(true);
    // The pointer is pinned to the bottom left corner: the markers' places are not its numbers.
    engine::Object& hand = stage.element("Hand", {50, 50});
    hand.getComponent<engine::ui::RectTransform>()->place({0, 0}, {50, 50});
    auto& move = hand.addComponent<game::TransitionMoveCUSTOM>();
    move._from = &start;
    move._to = &end;
    move.oneTime = false;
    hand.setActive(true);
    // Moved only after the pointer is shown. If the transition still followed the marker, the
    // pointer would end at (540, 960) instead of (840, 860).
    end.getComponent<engine::ui::RectTransform>()->setAnchoredPosition({0, 0});
    stage.run(1.2f);
    // Its pivot (its bottom left corner) on the end marker's (its centre).
    auto [pivot, high] = hand.getComponent<engine::ui::RectTransform>()->screenRect();
    // The first value of the rectangle is its low corner, which is where this pointer has its
    // pivot. The expected place is the canvas centre (540, 960) plus the end marker's old offset
    // of (300, -100).
    EXPECT_NEAR(pivot.x, 540.0f + 300.0f, 0.5f);
    EXPECT_NEAR(pivot.y, 960.0f - 100.0f, 0.5f);
}

TEST(TransitionRotate, TurnsAboutZInDegrees) {
    motiontest::Stage stage;
    engine::Object& o = stage.element("Ray");
    auto& turn = o.addComponent<game::TransitionRotate>();
    // The start angle is left at its default; 45 degrees at half time means that it is 0.
    turn.to = 90;
    turn.oneTime = false;
    o.setActive(true);
    stage.frames(30);
    EXPECT_NEAR(o.transform().eulerAngles().z, 45.0f, 0.05f);
}

}  // namespace
