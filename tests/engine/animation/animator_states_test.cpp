// How an animator moves between its states: the default state, play, and transitions on bools,
// triggers, numbers and exit times.

#include <gtest/gtest.h>

#include "animator_fixture.h"

namespace {

using engine::animation::Clip;
using engine::animation::Condition;
using engine::animation::Transition;
using test::AnimatorFixture;

/// A state whose pose tells which it is: x is the state's mark all through its clip.
Clip marked(float x, float seconds = 0.5f) { return Clip::build(seconds).position("", {{0, {x, 0, 0}}}); }

// Pop climbs 8 units in 0.5 s, which is 16 units a second or one unit per frame, so x reads as the
// number of frames played since the state was entered.
TEST(AnimatorStates, EntersTheDefaultStateAndPlayRestarts) {
    AnimatorFixture f;
    f.animator.addState("Idle", marked(1))
        .addState("Pop", Clip::build(0.5f).position("", {{0, {0, 0, 0}}, {0.5f, {8, 0, 0}}}));
    // Adding states enters none of them; the first step does, and it picks the state added first
    // unless told otherwise.
    EXPECT_EQ(f.animator.currentState(), "");
    f.frames(1);
    EXPECT_EQ(f.animator.currentState(), "Idle");
    EXPECT_FLOAT_EQ(f.x(), 1);

    EXPECT_TRUE(f.animator.play("Pop"));
    f.frames(3);
    EXPECT_FLOAT_EQ(f.x(), 3);
    // Had the second play been ignored because Pop was already current, the next frame would read
    // 4 instead of 1.
    EXPECT_TRUE(f.animator.play("Pop"));  // the same state starts over
    f.frames(1);
    EXPECT_FLOAT_EQ(f.x(), 1);
    EXPECT_FLOAT_EQ(f.animator.stateTime(), test::kFrame);

    // A failed play must leave the current state alone, so a mistyped name reports false and does
    // not stop what is showing.
    EXPECT_FALSE(f.animator.play("Missing"));
    EXPECT_EQ(f.animator.currentState(), "Pop");
}

// Rest is added second, so without setDefaultState the first frame would enter Idle. The choice is
// made before that frame, since the default is entered only once stepping begins.
TEST(AnimatorStates, SetDefaultStatePicksTheFirstOne) {
    AnimatorFixture f;
    f.animator.addState("Idle", marked(1)).addState("Rest", marked(2)).setDefaultState("Rest");
    f.frames(1);
    EXPECT_EQ(f.animator.currentState(), "Rest");
}

TEST(AnimatorStates, BoolMovesThereAndBack) {
    AnimatorFixture f;
    f.animator.addState("Idle", marked(1).looping())
        .addState("Complete", marked(2).looping())
        .addTransition(Transition::fromState("Idle").toState("Complete").whenBool("Complete", true))
        .addTransition(Transition::fromState("Complete").toState("Idle").whenBool("Complete", false));
    f.frames(2);
    // No call declares this parameter: naming it in a transition's condition is enough, which is
    // why the set takes effect here while an unknown name is ignored.
    f.animator.setBool("Complete", true);
    EXPECT_TRUE(f.animator.getBool("Complete"));
    // One frame both takes the transition and writes the new state's pose, so x is already 2 and
    // no frame shows the old mark after the change.
    f.frames(1);
    EXPECT_EQ(f.animator.currentState(), "Complete");
    EXPECT_FLOAT_EQ(f.x(), 2);
    f.frames(3);  // a bool stays set, and the state stays
    EXPECT_EQ(f.animator.currentState(), "Complete");
    f.animator.setBool("Complete", false);
    f.frames(1);
    EXPECT_EQ(f.animator.currentState(), "Idle");
}

TEST(AnimatorStates, TriggerIsConsumedByTheTransitionThatUsesIt) {
    AnimatorFixture f;
    f.animator.addState("Idle", marked(1).looping())
        .addState("Merge", marked(2, 0.25f))
        .addTransition(Transition::fromState("Idle").toState("Merge").whenTrigger("Merge"))
        .addTransition(Transition::fromState("Merge").toState("Idle").afterExitTime());
    f.frames(1);
    f.animator.setTrigger("Merge");
    // The step that enters Merge also advances it by that frame. It is 1/16 s in afterwards, and
    // three more frames bring it to 4/16 = 0.25 s, exactly its end.
    f.frames(1);
    EXPECT_EQ(f.animator.currentState(), "Merge");
    // getBool also reads triggers, so false here means the transition cleared it on use.
    EXPECT_FALSE(f.animator.getBool("Merge"));
    f.frames(3);  // the clip ends (0.25 s); the exit-time transition is taken on the next step
    EXPECT_EQ(f.animator.currentState(), "Merge");
    EXPECT_FLOAT_EQ(f.animator.normalizedTime(), 1);
    f.frames(1);
    EXPECT_EQ(f.animator.currentState(), "Idle");
    f.frames(8);  // no second entry without a second trigger
    EXPECT_EQ(f.animator.currentState(), "Idle");
}

TEST(AnimatorStates, UnusedTriggerWaitsUntilReset) {
    AnimatorFixture f;
    f.animator.addState("Idle", marked(1).looping())
        .addState("Merge", marked(2))
        .addTransition(Transition::fromState("Merge").toState("Idle").whenTrigger("Merge"));
    f.frames(1);
    f.animator.setTrigger("Merge");
    f.frames(4);  // no transition from Idle tests it
    EXPECT_TRUE(f.animator.getBool("Merge"));
    // Merge has a transition to Idle on this trigger. Left pending, it would throw the state out
    // again on the first step after play.
    f.animator.resetTrigger("Merge");
    f.animator.play("Merge");
    f.frames(2);
    EXPECT_EQ(f.animator.currentState(), "Merge");
}

// Finale gains one unit per frame. Without toSelf it is entered on the first frame and runs on,
// giving 4 after four frames; with toSelf the bool, still set, restarts it on every step, so x
// never gets past one frame's worth, 1.
TEST(AnimatorStates, AnyStateTransitionDoesNotRestartItsTargetUnlessAsked) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "to self" : "not to self");
        AnimatorFixture f;
        f.animator.addState("Idle", marked(1).looping())
            .addState("Finale", Clip::build(1.0f).position("", {{0, {0, 0, 0}}, {1.0f, {16, 0, 0}}}))
            .addTransition(Transition::fromAny().toState("Finale").whenBool("Complete", true).toSelf(toSelf));
        f.animator.setBool("Complete", true);
        f.frames(4);
        EXPECT_EQ(f.animator.currentState(), "Finale");
        EXPECT_FLOAT_EQ(f.x(), toSelf ? 1.0f : 4.0f);
    }
}

TEST(AnimatorStates, NumberConditions) {
    AnimatorFixture f;
    f.animator.addState("Idle", marked(1).looping())
        .addState("Fast", marked(2).looping())
        .addState("Three", marked(3).looping())
        .addTransition(
            Transition::fromState("Idle").toState("Fast").whenFloat("Speed", Condition::Test::Greater, 5))
        .addTransition(
            Transition::fromState("Fast").toState("Three").whenInt("Count", Condition::Test::Equals, 3));
    f.animator.setFloat("Speed", 5);
    // Count already matches from the start, but its transition leaves Fast, so it has no effect
    // while the state is Idle.
    f.animator.setInt("Count", 3);
    f.frames(2);
    EXPECT_EQ(f.animator.currentState(), "Idle");  // 5 is not above 5
    f.animator.setFloat("Speed", 5.5f);
    // Both conditions hold during this step, yet it stops at Fast; Three has to wait for the next
    // frame.
    f.frames(1);
    EXPECT_EQ(f.animator.currentState(), "Fast");  // one transition per step
    f.frames(1);
    EXPECT_EQ(f.animator.currentState(), "Three");
    EXPECT_EQ(f.animator.getInt("Count"), 3);
}

TEST(AnimatorStates, UnknownOrMistypedParametersAreIgnored) {
    AnimatorFixture f;
    f.animator.addState("Idle", marked(1)).addTrigger("Merge");
    f.animator.setBool("Jump", true);
    // Merge is known but has the wrong type for setBool, unlike Jump, which is not known at all.
    // Both calls leave the parameters as they were.
    f.animator.setBool("Merge", true);  // a trigger is set with setTrigger
    EXPECT_FALSE(f.animator.hasParameter("Jump"));
    EXPECT_FALSE(f.animator.getBool("Merge"));
}

// The game sets its parameters in onFrame; the animator must see them in the same frame.
class CompleteOnFrame : public engine::Component {
public:
    // Compared for equality with a frame count that starts at 1, so the bool is set during the
    // third frame only.
    int atFrame = 3;
    // Has to be assigned before frame atFrame, because onFrame uses it without a check.
    engine::Ref<engine::animation::Animator> animator;

protected:
    void onFrame() override {
        if (world().time().frameCount() == atFrame) animator->setBool("Complete", true);
    }
};

TEST(AnimatorStates, ParameterSetInOnFrameActsThatFrame) {
    AnimatorFixture f;
    f.animator.addState("Idle", marked(1).looping())
        .addState("Complete", marked(2))
        .addTransition(Transition::fromState("Idle").toState("Complete").whenBool("Complete", true));
    auto& game = f.world.createObject("Game").addComponent<CompleteOnFrame>();
    game.animator = f.animator;
    // The bool is set inside the third frame. An animator that tested its transitions before
    // onFrame ran would still be in Idle with x at 1.
    f.frames(3);
    EXPECT_EQ(f.animator.currentState(), "Complete");
    EXPECT_FLOAT_EQ(f.x(), 2);
}

TEST(AnimatorStates, IsPlayingUntilAClipEnds) {
    AnimatorFixture f;
    f.animator.addState("Pop", marked(1, 0.25f));
    // Three frames are 0.1875 s of a 0.25 s clip; the fourth lands exactly on the end, and
    // reaching the end already counts as finished.
    f.frames(3);
    EXPECT_TRUE(f.animator.isPlaying());
    f.frames(1);
    EXPECT_FALSE(f.animator.isPlaying());
    EXPECT_FLOAT_EQ(f.animator.normalizedTime(), 1);
    f.animator.play("Pop");
    // True straight after play, with no frame in between, so callers can test it in the same frame
    // they start a state.
    EXPECT_TRUE(f.animator.isPlaying());
    // The clip has just restarted and has time left, so it is the disabling alone that makes
    // isPlaying false.
    f.animator.setEnabled(false);
    EXPECT_FALSE(f.animator.isPlaying());
}

}  // namespace
