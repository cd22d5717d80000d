// What a playing clip writes to its targets between and beyond its keys.

#include <gtest/gtest.h>

#include <functional>

#include "animator_fixture.h"

namespace {

using engine::animation::Clip;
using engine::tween::Ease;
using test::AnimatorFixture;

// One row of the pose table: play the clip for some frames, then compare what read returns with
// expected.
struct PoseCase {
    const char* name;
    // Moved into the animator when the case runs, so a row can be played only once.
    Clip clip;
    int frames;  ///< frames of 1/16 s played before reading
    std::function<float(AnimatorFixture&)> read;
    float expected;
};

// Every clip is 0.5 s (eight frames); four frames land on its middle.
std::vector<PoseCase> poseCases() {
    // The less plain numbers: InQuad belongs to the key being approached, so halfway gives 0.5 *
    // 0.5 * 4 = 1 where a straight line gives 2. Two frames are 0.125 s, exactly the middle key.
    // Twelve frames are 0.75 s, past both the last key and the clip's end. Ten frames are 0.625 s,
    // 0.125 s into the second pass, so 4 * 0.125 / 0.5 = 1.
    return {
        {"position halfway between keys", Clip::build(0.5f).position("", {{0, {0, 0, 0}}, {0.5f, {2, 0, 0}}}),
         4, [](AnimatorFixture& f) { return f.x(); }, 1.0f},
        {"eased key bends the way into it",
         Clip::build(0.5f).position("", {{0, {0, 0, 0}}, {0.5f, {4, 0, 0}, Ease::InQuad}}), 4,
         [](AnimatorFixture& f) { return f.x(); }, 1.0f},
        {"middle key of three",
         Clip::build(0.5f).position("", {{0, {0, 0, 0}}, {0.125f, {3, 0, 0}}, {0.5f, {0, 0, 0}}}), 2,
         [](AnimatorFixture& f) { return f.x(); }, 3.0f},
        {"scale of a child by path", Clip::build(0.5f).scale("Model", {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}}), 4,
         [](AnimatorFixture& f) { return f.model.transform().localScale().y; }, 1.5f},
        {"euler angles in degrees", Clip::build(0.5f).euler("", {{0, {0, 0, 0}}, {0.5f, {0, 90, 0}}}), 4,
         [](AnimatorFixture& f) { return f.number.transform().localEulerAngles().y; }, 45.0f},
        {"held at the last key once a clip ends",
         Clip::build(0.5f).position("", {{0, {0, 0, 0}}, {0.25f, {5, 0, 0}}}), 12,
         [](AnimatorFixture& f) { return f.x(); }, 5.0f},
        {"a looping clip starts its next pass",
         Clip::build(0.5f).looping().position("", {{0, {0, 0, 0}}, {0.5f, {4, 0, 0}}}), 10,
         [](AnimatorFixture& f) { return f.x(); }, 1.0f},
    };
}

TEST(ClipPose, WritesTheKeyedValueAtThePlayHead) {
    // Taken by non-const reference because the clip is moved out of the row; a const one would
    // force a copy.
    for (PoseCase& c : poseCases()) {
        SCOPED_TRACE(c.name);
        AnimatorFixture f;
        f.animator.addState("Play", std::move(c.clip));
        f.frames(c.frames);
        EXPECT_NEAR(c.read(f), c.expected, 1e-4f);
    }
}

// Other modules animate their own values (a fill, a colour) through a setter that gets the target.
TEST(ClipPose, ChannelsHandTheirValueToTheSetterWithTheTarget) {
    AnimatorFixture f;
    // Starts outside the 0 to 1 range of the keys, so a setter that never ran cannot be mistaken
    // for one that wrote a value. The setters hold references to these locals, so frames may only
    // run while they are in scope.
    float fill = -1;
    engine::Object* reached = nullptr;
    glm::vec4 colour{0};
    f.animator.addState("Fill", Clip::build(0.5f)
                                    .channel("Model",
                                             [&](engine::Object& o, float v) {
                                                 reached = &o;
                                                 fill = v;
                                             },
                                             {{0, 0.0f}, {0.5f, 1.0f}})
                                    .color("", [&](engine::Object&, glm::vec4 v) { colour = v; },
                                           {{0, {1, 1, 1, 0}}, {0.5f, {1, 0, 0, 1}}}));
    // Four frames are 0.25 s, the middle of the clip: fill is halfway from 0 to 1, green halfway
    // down from 1 and alpha halfway up from 0.
    f.frames(4);
    EXPECT_EQ(reached, &f.model);
    EXPECT_FLOAT_EQ(fill, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
}

TEST(ClipPose, TimeScaleZeroHoldsThePose) {
    AnimatorFixture f;
    f.animator.addState("Move", Clip::build(1.0f).position("", {{0, {0, 0, 0}}, {1.0f, {16, 0, 0}}}));
    f.frames(2);
    f.world.time().setTimeScale(0);
    f.number.transform().setLocalPosition({7, 0, 0});  // a held animator still owns what it keys
    // These frames advance no clip time but still write the pose, which replaces the 7 with the 2
    // reached before the hold.
    f.frames(4);
    EXPECT_FLOAT_EQ(f.x(), 2.0f);
    f.world.time().setTimeScale(1);
    // Play goes on from 2/16 s, so one frame gives 3; the four held frames add nothing.
    f.frames(1);
    EXPECT_FLOAT_EQ(f.x(), 3.0f);
}

TEST(ClipPose, DisabledAnimatorLeavesThePoseAndResumesWhereItStood) {
    AnimatorFixture f;
    f.animator.addState("Move", Clip::build(1.0f).position("", {{0, {0, 0, 0}}, {1.0f, {16, 0, 0}}}));
    f.frames(2);
    f.animator.setEnabled(false);
    // Unlike under a zero time scale, a disabled animator writes nothing, so this position stays
    // until it is enabled again.
    f.number.transform().setLocalPosition({7, 0, 0});
    f.frames(4);
    EXPECT_FLOAT_EQ(f.x(), 7.0f);
    f.animator.setEnabled(true);
    f.frames(1);
    // Two frames before the pause and one after make 3. Counting the disabled frames would give 7,
    // the very value set by hand, so the earlier check alone could not tell the two apart.
    EXPECT_FLOAT_EQ(f.x(), 3.0f);
}

TEST(ClipPose, RestartOnEnableEntersTheDefaultStateAgain) {
    AnimatorFixture f;
    f.animator.restartOnEnable = true;
    f.animator.addState("Move", Clip::build(1.0f).position("", {{0, {0, 0, 0}}, {1.0f, {16, 0, 0}}}));
    f.frames(5);
    // Switching off and on with no frame between is enough to restart. Without restartOnEnable the
    // next frame would carry on from 5 to 6.
    f.animator.setEnabled(false);
    f.animator.setEnabled(true);
    f.frames(1);
    EXPECT_FLOAT_EQ(f.x(), 1.0f);
}

TEST(ClipPose, MissingChildPathIsReportedOnceAndSkipped) {
    AnimatorFixture f;
    // The quotes are part of the text, so only error lines that quote the missing path are
    // counted.
    test::ErrorCounter errors("'Missing'");
    f.animator.addState("Pop", Clip::build(0.25f)
                                   .looping()
                                   .scale("Missing", {{0, {2, 2, 2}}})
                                   .position("", {{0, {0, 0, 0}}, {0.25f, {4, 0, 0}}}));
    f.frames(2);
    f.animator.play("Pop");  // each entry looks the targets up again
    f.frames(2);
    f.animator.play("Pop");
    f.frames(2);
    // The state is entered three times, once by default and twice by play, and the failed lookup
    // is still logged only once.
    EXPECT_EQ(errors.count, 1);
    // Two frames after the last play are 0.125 s of a 0.25 s clip, half of the 4 units.
    EXPECT_FLOAT_EQ(f.x(), 2.0f);  // the other track still plays
}

}  // namespace
