// The tween kinds that do more than blend a value: sequences, rotations, punches, and where the
// tween update sits in the frame.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tween_fixture.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::RotateMode;
using test::TweenFixture;

/// Same orientation (q and -q are one rotation).
void expectSameRotation(glm::quat actual, glm::vec3 euler, const char* what) {
    // The dot product of two unit quaternions is the cosine of half the angle between them: 1 or
    // -1 for the same orientation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(actual, engine::eulerToQuat(euler))), 1.0f, 1e-5f) << what;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " [" << i << "]";
}

// The members last 1.5, 2, 0 and 1 frames, 4.5 in all, so the boundaries fall inside frames and
// leftover time has to be passed on.
TEST(Sequence, PlaysMembersInTurnCarryingLeftoverTimeAndCompletesOnce) {
    TweenFixture f;
    std::vector<std::string> log;
    auto& m = f.motion();
    m.sequence()
        .append(m.move(f.mover, {1.5f, 0, 0}, 1.5f * test::kFrame).ease(Ease::Linear))
        .append(m.move(f.mover, {1.5f, 1, 0}, 2 * test::kFrame).ease(Ease::Linear))  // starts where x ended
        .appendCallback([&] { log.push_back("callback"); })
        .appendInterval(test::kFrame)
        .onComplete([&] { log.push_back("complete"); });

    // One of the first move's 1.5 frames has passed: x = 1.5 / 1.5 = 1.
    f.frames(1);
    expectNear(f.position(), {1, 0, 0}, "halfway through the first move");
    f.frames(1);  // the first move ends half a frame in; the second gets the other half
    // Half a frame of the second move's two is a quarter of its way, so y = 0.25. If the leftover
    // were dropped, y would still be 0.
    expectNear(f.position(), {1.5f, 0.25f, 0}, "the leftover half frame went to the second move");
    // The second move ends at 3.5 frames and the callback follows at once. By frame 4 the interval
    // is only half over, so "complete" must not be in the log yet.
    f.frames(2);
    expectNear(f.position(), {1.5f, 1, 0}, "the second move ended");
    EXPECT_EQ(log, (std::vector<std::string>{"callback"}));
    // The interval ends at 4.5 frames, within the first of these three. The other two would show a
    // second "complete".
    f.frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_EQ(m.activeCount(), 0);
}

// The victim's move is one frame into its four when the victim goes. The five frames after that
// are more than it had left, so a count of 0 means that the sequence ended without completing, not
// that it is still waiting.
TEST(Sequence, EndsSilentlyWhenAMembersTargetIsDestroyed) {
    TweenFixture f;
    auto& m = f.motion();
    auto sequence = m.sequence()
                        .append(m.move(f.mover, {1, 0, 0}, test::kFrame))
                        .append(m.move(f.victim, {1, 0, 0}, 4 * test::kFrame));
    sequence.onComplete(f.countCompletion());
    f.frames(2);
    f.world.destroy(f.victim);
    f.frames(5);
    EXPECT_EQ(f.completions, 0);
    EXPECT_FALSE(sequence.active());
}

// The tween stands at 0.25 when it is appended. One frame later it must be at 0.5: neither started
// over, nor held back by the sequence, nor stepped twice.
TEST(Sequence, RefusesATweenThatAlreadyRuns) {
    TweenFixture f;
    auto& m = f.motion();
    auto running = m.moveX(f.mover, 1, 4 * test::kFrame).ease(Ease::Linear);
    f.frames(1);
    auto sequence = m.sequence().append(running);
    f.frames(1);
    EXPECT_TRUE(running.active()) << "it keeps running in its set";
    EXPECT_NEAR(f.position().x, 0.5f, 1e-5f);
}

// The ends alone can't tell the ways round apart, as a full turn ends where it began. The halfway
// angle shows which way was taken.
struct RotationCase {
    const char* name;
    std::function<engine::tween::Tween(TweenFixture&)> start;
    glm::vec3 startEuler;  ///< local Euler angles before the tween
    glm::vec3 halfway;     ///< after half the time (linear)
    glm::vec3 end;
};

const RotationCase kRotations[] = {
    {"ShortestTurnsTheNearWayRound",
     [](TweenFixture& f) {
         // 270 is the same orientation as -90, so the near way is a quarter turn backwards, and
         // half of it is -45.
         return f.motion().rotate(f.mover, {0, 270, 0}, 4 * test::kFrame);
     },
     {0, 0, 0},
     {0, -45, 0},
     {0, 270, 0}},
    {"FullWayTurnsBeyond360",
     [](TweenFixture& f) {
         // As an orientation 360 equals the start, so the shortest way would not move at all; 180
         // at half time proves the full turn.
         return f.motion().rotate(f.mover, {0, 360, 0}, 4 * test::kFrame, RotateMode::FullWay);
     },
     {0, 0, 0},
     {0, 180, 0},
     {0, 0, 0}},
    {"FullWayStartsFromReadBackAngles",  // 350 is read as -10, so to 20 is 30 degrees, not 330
     [](TweenFixture& f) {
         // Half of the 30 degrees from -10 gives 5. Turning back from 350 to 20 would pass 185
         // instead.
         return f.motion().rotate(f.mover, {0, 20, 0}, 4 * test::kFrame, RotateMode::FullWay);
     },
     {0, 350, 0},
     {0, 5, 0},
     {0, 20, 0}},
    {"RotateZKeepsTheOtherAngles",
     [](TweenFixture& f) { return f.motion().rotateZ(f.mover, 90, 4 * test::kFrame); },
     {30, 0, 0},
     {30, 0, 45},
     {30, 0, 90}},
    {"IncrementalRotationKeepsTurningTheSameWay",
     [](TweenFixture& f) {
         // One loop takes two frames, so the halfway check falls on the end of the first loop at
         // 90, and the second adds another 90.
         return f.motion().rotateZ(f.mover, 90, 2 * test::kFrame).loop(2, LoopType::Incremental);
     },
     {0, 0, 0},
     {0, 0, 90},
     {0, 0, 180}},
    {"TurnAboutAnAxisByAFullBackwardTurn",
     [](TweenFixture& f) {
         // Halfway is -180, which is the same orientation as the 180 in the table.
         return f.motion().turn(f.mover, {1, 0, 0}, -360, 4 * test::kFrame);
     },
     {0, 0, 0},
     {180, 0, 0},
     {0, 0, 0}},
};

void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.name; }

class Rotations : public testing::TestWithParam<RotationCase> {};

TEST_P(Rotations, PassHalfwayAndLandOnTheEnd) {
    const RotationCase& c = GetParam();
    TweenFixture f;
    // Set before the tween is made, so that the tween finds these angles as its start.
    f.mover.transform().setLocalEulerAngles(c.startEuler);
    // Linear replaces the set's default curve. Otherwise half the time would not be half the
    // angle.
    c.start(f).ease(Ease::Linear);
    f.frames(2);
    expectSameRotation(f.mover.transform().localRotation(), c.halfway, "halfway");
    f.frames(2);
    expectSameRotation(f.mover.transform().localRotation(), c.end, "at the end");
}

INSTANTIATE_TEST_SUITE_P(Tween, Rotations, testing::ValuesIn(kRotations),
                         [](const testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

// Both punches run on one object at once and must not disturb each other.
TEST(Punch, ShakesAwayFromTheStartAndReturnsExactly) {
    TweenFixture f;
    const glm::quat startRotation = engine::eulerToQuat({0, 0, 10});
    f.mover.transform().setLocalRotation(startRotation);
    f.mover.transform().setLocalScale({2, 2, 2});
    f.motion().punchRotation(f.mover, {0, 0, 30}, 8 * test::kFrame, 2, 0.5f);
    f.motion().punchScale(f.mover, {1, 1, 1}, 8 * test::kFrame, 2, 0.5f);
    f.frames(1);
    // A dot product below 0.999 means a turn of more than about 5 degrees from the start.
    EXPECT_LT(std::abs(glm::dot(f.mover.transform().localRotation(), startRotation)), 0.999f);
    EXPECT_GT(f.mover.transform().localScale().x, 2.1f);
    f.frames(7);
    // Compared without a tolerance: the last frame has to write the start value itself, not a sum
    // that comes back near it.
    EXPECT_EQ(f.mover.transform().localRotation(), startRotation);
    EXPECT_EQ(f.mover.transform().localScale(), glm::vec3(2, 2, 2));
}

// Both curves overshoot on the way, and values like 0.1 and 1.2 have no exact float. Blending
// could miss them by a rounding error, which EXPECT_EQ would catch.
TEST(SetterTweens, ColourAndScaleLandExactlyOnTheirEnds) {
    TweenFixture f;
    glm::vec4 colour{1, 1, 1, 1};
    const glm::vec4 end{0.1f, 0.7f, 0.3f, 0.0f};
    f.ui()
        .colorTo([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, end, 3 * test::kFrame)
        .ease(Ease::OutElastic);
    f.motion().scale(f.mover, 1.2f, 3 * test::kFrame).ease(Ease::OutBack);
    f.frames(3);
    EXPECT_EQ(colour, end);
    EXPECT_EQ(f.mover.transform().localScale(), glm::vec3(1.2f));
}

// A handle may outlive its tween, so calls on one that has ended, or that never had a tween, must
// do nothing.
TEST(Handles, ReadInactiveOnceEndedAndIgnoreLaterCalls) {
    TweenFixture f;
    engine::tween::Tween none;
    EXPECT_FALSE(none.active());
    none.kill(true);  // harmless

    int steps = 0;
    auto t =
        f.motion().value(0, 1, 2 * test::kFrame, [&](float) { ++steps; }).onComplete(f.countCompletion());
    EXPECT_TRUE(t.active());
    f.frames(2);
    EXPECT_FALSE(t.active());
    // With a live tween this would step and complete once more. The counts below stay at 2 steps,
    // one per frame, and 1 completion.
    t.kill(true);
    t.resume();
    f.frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(f.completions, 1);
}

/// Sets the mover's rotation in its frame, after asking for a zero-length rotation.
class Shooter : public engine::Component {
protected:
    void onFrame() override {
        // A zero-length tween is applied by the next tween update, which comes later in this same
        // frame. It therefore overwrites the 10 degrees set on the next line, and the test reads
        // 90.
        engine::tween::motion(world()).rotate(object(), {0, 90, 0}, 0);
        transform().setRotation(engine::eulerToQuat({0, 10, 0}));
    }
};

TEST(Phase, TweensApplyAfterTheFramesOfComponents) {
    TweenFixture f;
    f.mover.addComponent<Shooter>();
    f.frames(1);
    expectSameRotation(f.mover.transform().rotation(), {0, 90, 0}, "the tween wrote last");
}

}  // namespace
