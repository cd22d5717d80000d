// When animation events reach their components: the frame of each crossing, on loops too, and
// never while the animator is held or off.

#include <gtest/gtest.h>

#include <functional>

#include "animator_fixture.h"

namespace {

using engine::animation::Clip;
using test::AnimatorFixture;
using test::EventRecorder;

struct EventCase {
    const char* name;
    Clip clip;
    std::vector<int64_t> frames;  ///< of each OnPopEnd over 16 frames (1 s)
    std::function<void(AnimatorFixture&)> setup = nullptr;
};

using test::kFrame;

std::vector<int64_t> twiceEachFrame() {
    std::vector<int64_t> frames;
    for (int64_t i = 1; i <= 16; ++i) frames.insert(frames.end(), {i, i});
    return frames;
}

// Clips are 0.5 s (eight frames of 1/16 s a pass) unless they say otherwise.
std::vector<EventCase> eventCases() {
    return {
        {"once at its moment", Clip::build(0.5f).event(0.25f, "OnPopEnd"), {4}},
        {"at the end of a clip that stops", Clip::build(0.5f).event(0.5f, "OnPopEnd"), {8}},
        {"at the start, on the first frame that moves", Clip::build(0.5f).event(0, "OnPopEnd"), {1}},
        {"once per pass of a loop", Clip::build(0.5f).looping().event(0.25f, "OnPopEnd"), {4, 12}},
        {"at a loop's start, on each wrap", Clip::build(0.5f).looping().event(0, "OnPopEnd"), {1, 8, 16}},
        {"at a loop's end, on each wrap", Clip::build(0.5f).looping().event(0.5f, "OnPopEnd"), {8, 16}},
        {"each pass of a clip shorter than a frame",
         Clip::build(kFrame / 2).looping().event(kFrame / 4, "OnPopEnd"), twiceEachFrame()},
        {"none while the animator is disabled",
         Clip::build(0.5f).looping().event(0.25f, "OnPopEnd"),
         {},
         [](AnimatorFixture& f) { f.animator.setEnabled(false); }},
        {"none while time stands still",
         Clip::build(0.5f).looping().event(0, "OnPopEnd"),
         {},
         [](AnimatorFixture& f) { f.world.time().setTimeScale(0); }},
        {"at twice the pace with speed 2",
         Clip::build(0.5f).looping().event(0.25f, "OnPopEnd"),
         {2, 6, 10, 14},
         [](AnimatorFixture& f) { f.animator.speed = 2; }},
    };
}

TEST(AnimationEvents, FireOnceAtEachCrossing) {
    for (EventCase& c : eventCases()) {
        SCOPED_TRACE(c.name);
        AnimatorFixture f;
        f.animator.addState("Pop", std::move(c.clip)).bindEvent(METHOD_OF(EventRecorder, OnPopEnd));
        if (c.setup) c.setup(f);
        f.frames(16);
        EXPECT_EQ(f.recorder.frames, c.frames);
    }
}

TEST(AnimationEvents, UnboundNameIsReportedOncePerName) {
    AnimatorFixture f;
    test::ErrorCounter errors("'OnPopEnd'");
    f.animator.addState("Pop", Clip::build(0.25f).looping().event(0.125f, "OnPopEnd"));
    f.frames(16);  // four crossings
    EXPECT_EQ(errors.count, 1);
}

TEST(AnimationEvents, BoundToATypeTheObjectLacksIsReported) {
    AnimatorFixture f;
    test::ErrorCounter errors("'OnPopEnd'");
    f.model.addComponent<EventRecorder>();  // on a child: events reach only the animator's object
    f.animator.addState("Pop", Clip::build(0.25f).event(0.125f, "OnPopEnd"))
        .bindEvent<EventRecorder>("OnPopEnd", &EventRecorder::OnPopEnd);
    engine::Object& bare = f.world.createObject("Bare");
    auto& other = bare.addComponent<engine::animation::Animator>();
    other.addState("Pop", Clip::build(0.25f).event(0.125f, "OnPopEnd"))
        .bindEvent(METHOD_OF(EventRecorder, OnPopEnd));
    f.frames(4);
    EXPECT_EQ(f.recorder.frames, (std::vector<int64_t>{2}));
    EXPECT_TRUE(f.model.getComponent<EventRecorder>()->frames.empty());
    EXPECT_EQ(errors.count, 1);  // the bare object's animator only
}

// A clone's animator calls the clone's own components, not the original's.
TEST(AnimationEvents, ACloneCallsItsOwnComponents) {
    AnimatorFixture f;
    f.animator.addState("Pop", Clip::build(0.5f).event(0.25f, "OnPopEnd"))
        .bindEvent(METHOD_OF(EventRecorder, OnPopEnd));
    f.frames(2);
    engine::Object& copy = f.world.clone(f.number);
    f.frames(4);
    EXPECT_EQ(f.recorder.frames, (std::vector<int64_t>{4}));
    EXPECT_EQ(copy.getComponent<EventRecorder>()->frames,
              (std::vector<int64_t>{4}));  // copied at 2 frames in
}

// An event that restarts its own state ends the pass: later events of that step are not called.
TEST(AnimationEvents, AnEventThatPlaysAStateEndsTheOldPass) {
    AnimatorFixture f;
    int restarts = 0, late = 0;
    f.animator.addState("Pop", Clip::build(0.5f).event(0.25f, "Restart").event(0.25f, "Late"))
        .bindEvent("Restart",
                   [&] {
                       ++restarts;
                       f.animator.play("Pop");
                   })
        .bindEvent("Late", [&] { ++late; });
    f.frames(8);  // crossings at frames 4 and 8
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(late, 0);
}

}  // namespace
