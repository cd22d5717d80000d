// What a tween writes, frame by frame, for each option that changes its course. Every case moves
// the mover over 0.25 s (four frames) unless it says otherwise, and is read after each frame.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "tween_fixture.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using test::TweenFixture;

constexpr float kTime = 0.25f;  ///< seconds: four frames
// NaN is not equal even to itself, so the test has to look for it with isnan() and not with ==.
constexpr float kAny = NAN;     ///< a coordinate the case does not check

struct Probe {
    float x, y;
    int completions;
};

// A case is a script: `start` sets up the tweens, `act` may step in once, and the number of probes
// decides how many frames run (probes minus one).
struct TweenCase {
    const char* name;
    std::function<void(TweenFixture&)> start;
    std::vector<Probe> probes;  ///< right after start, then after each frame
    // The default -1 matches no probe index, so a case without an `act` never calls the empty
    // function.
    int actAfter = -1;          ///< frame after which `act` runs, before that probe (0: at start)
    std::function<void(TweenFixture&)> act = nullptr;
};

// Shorthands for the two axes the cases read; linear so the values are plain shares of the way.
engine::tween::Tween moveX(TweenFixture& f, float x, float seconds = kTime) {
    // Only this shorthand counts completions. A case can still chain another ease() on the result,
    // which replaces the linear one, as the InQuad yoyo case does.
    return f.motion().moveX(f.mover, x, seconds).ease(Ease::Linear).onComplete(f.countCompletion());
}
// Takes the set as an argument so that a case can run it in motion() or ui(). It has no completion
// callback, so a y tween that ends leaves the count at 0.
engine::tween::Tween moveY(engine::tween::TweenSet& set, TweenFixture& f, float y, float seconds = kTime) {
    return set.moveY(f.mover, y, seconds).ease(Ease::Linear);
}

// clang-format off
const TweenCase kCases[] = {
    {"EndsAtTheEndValueAndCompletesOnce",
     [](TweenFixture& f) { moveX(f, 1); },
     {{0, 0, 0}, {.25f, 0, 0}, {.5f, 0, 0}, {.75f, 0, 0}, {1, 0, 1}, {1, 0, 1}}},
    {"RestartLoopJumpsBackToTheStart",
     [](TweenFixture& f) { moveX(f, 1).loop(2, LoopType::Restart); },
     {{0, 0, 0}, {.25f, 0, 0}, {.5f, 0, 0}, {.75f, 0, 0}, {0, 0, 0}, {.25f, 0, 0}, {.5f, 0, 0}, {.75f, 0, 0},
      {1, 0, 1}}},
    {"YoyoLoopPlaysBackToTheStart",
     [](TweenFixture& f) { moveX(f, 1).loop(2, LoopType::Yoyo); },
     {{0, 0, 0}, {.25f, 0, 0}, {.5f, 0, 0}, {.75f, 0, 0}, {1, 0, 0}, {.75f, 0, 0}, {.5f, 0, 0}, {.25f, 0, 0},
      {0, 0, 1}}},
    {"YoyoOfAnInCurveMirrorsOnTheWayBack",
     [](TweenFixture& f) { moveX(f, 1).loop(2, LoopType::Yoyo).ease(Ease::InQuad); },
     {{0, 0, 0}, {.0625f, 0, 0}, {.25f, 0, 0}, {.5625f, 0, 0}, {1, 0, 0}, {.5625f, 0, 0}, {.25f, 0, 0}}},
    {"IncrementalLoopAddsTheChangeAgain",
     [](TweenFixture& f) { moveX(f, 1).loop(2, LoopType::Incremental); },
     {{0, 0, 0}, {.25f, 0, 0}, {.5f, 0, 0}, {.75f, 0, 0}, {1, 0, 0}, {1.25f, 0, 0}, {1.5f, 0, 0},
      {1.75f, 0, 0}, {2, 0, 1}, {2, 0, 1}}},
    {"EndlessYoyoNeverCompletes",
     [](TweenFixture& f) { moveX(f, 1, 0.125f).loop(-1, LoopType::Yoyo); },
     {{0, 0, 0}, {.5f, 0, 0}, {1, 0, 0}, {.5f, 0, 0}, {0, 0, 0}, {.5f, 0, 0}, {1, 0, 0}, {.5f, 0, 0},
      {0, 0, 0}}},
    {"KillStopsWhereItIsWithoutCompleting",
     [](TweenFixture& f) { f.held = moveX(f, 1); },
     {{0, 0, 0}, {.25f, 0, 0}, {.5f, 0, 0}, {.5f, 0, 0}, {.5f, 0, 0}, {.5f, 0, 0}},
     2,
     [](TweenFixture& f) { f.held.kill(); }},
    {"KillWithCompleteJumpsToTheEndAndCompletesOnce",
     [](TweenFixture& f) { f.held = moveX(f, 1); },
     {{0, 0, 0}, {.25f, 0, 0}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}},
     2,
     [](TweenFixture& f) { f.held.kill(true); }},
    {"KillWithCompleteOfAYoyoEndsAtItsStart",
     [](TweenFixture& f) { f.held = moveX(f, 1).loop(2, LoopType::Yoyo); },
     {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}},
     1,
     [](TweenFixture& f) { f.held.kill(true); }},
    {"KillBeforeTheFirstUpdateWithCompleteStillLands",
     [](TweenFixture& f) { f.held = moveX(f, 1).delay(1); },
     {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}},
     0,
     [](TweenFixture& f) { f.held.kill(true); }},
    {"KillingItselfFromItsOwnStepCompletesOnce",
     [](TweenFixture& f) {
         // The handle is stored before the step callback is added, because the callback reads
         // f.held when it runs.
         f.held = moveX(f, 1);
         // The kill comes from inside the tween's own update in frame 1. The mover must land on 1
         // at once instead of .25, and the completion must count once though the update is still
         // under way.
         f.held.onStep([&f] { f.held.kill(true); });
     },
     {{0, 0, 0}, {1, 0, 1}, {1, 0, 1}}},
    {"KillByTargetAndById",
     [](TweenFixture& f) {
         // Both tweens move the same object, and only the y one has an id, so each can be reached
         // in its own way.
         moveX(f, 1);
         moveY(f.motion(), f, 1).id(7);
     },
     {{0, 0, 0}, {.25f, .25f, 0}, {.25f, .25f, 0}, {.25f, .25f, 0}},
     1,
     [](TweenFixture& f) {
         // The id goes first because kill(f.mover) covers both tweens: in the other order it would
         // return 2 and leave nothing for the id.
         EXPECT_EQ(f.motion().killById(7), 1);
         EXPECT_EQ(f.motion().kill(f.mover), 1);  // the x tween; the y one is already gone
     }},
    {"PauseByTargetHoldsUntilResumed",
     [](TweenFixture& f) { moveX(f, 1); },
     {{0, 0, 0}, {.25f, 0, 0}, {.25f, 0, 0}, {.25f, 0, 0}},
     1,
     [](TweenFixture& f) { EXPECT_EQ(f.motion().pause(f.mover), 1); }},
    {"PauseAllOfOneSetLeavesTheOtherRunning",
     [](TweenFixture& f) {
         // Two sets drive one object here: x runs in motion() and y in ui().
         moveX(f, 1);
         moveY(f.ui(), f, 1);
         // Returns how many tweens were paused, here just the x one. It happens before the first
         // frame, so x stays at 0 throughout while y goes on to 1.
         EXPECT_EQ(f.motion().pauseAll(), 1);
     },
     {{0, 0, 0}, {0, .25f, 0}, {0, .5f, 0}, {0, .75f, 0}, {0, 1, 0}}},
    {"PauseAllSparesTweensMadeAfterIt",
     [](TweenFixture& f) {
         moveX(f, 1);
         // Pausing acts on the tweens present now and doesn't leave the set itself paused: the y
         // tween made next moves from frame 1.
         f.motion().pauseAll();
         moveY(f.motion(), f, 1);
     },
     {{0, 0, 0}, {0, .25f, 0}, {0, .5f, 0}},
     2,
     [](TweenFixture& f) { EXPECT_EQ(f.motion().resumeAll(), 1); }},
    {"ResumeAllRestartsWhereItStopped",
     [](TweenFixture& f) {
         moveX(f, 1);
         // The act resumes it after frame 2, so frame 3 is the first to move x, to .25. The two
         // paused frames are not made up for.
         f.motion().pauseAll();
     },
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {.25f, 0, 0}, {.5f, 0, 0}},
     2,
     [](TweenFixture& f) { EXPECT_EQ(f.motion().resumeAll(), 1); }},
    {"DeadTargetEndsSilentlyWithoutTouchingItsSetter",
     [](TweenFixture& f) {
         // The setter writes the mover, the tween targets the victim: once the victim is gone
         // the mover must stop moving and nothing completes.
         f.motion()
             .value(0, 1, kTime,
                    [&f](float v) {
                        // Called with .25 in frame 1 and .5 in frame 2. The destroy is asked for
                        // between them but takes effect at the end of frame 2, so .5 is the last
                        // value written.
                        f.mover.transform().setPosition({v, 0, 0});
                    })
             .ease(Ease::Linear)
             .target(f.victim)
             .onComplete(f.countCompletion());
     },
     {{0, 0, 0}, {.25f, 0, 0}, {.5f, 0, 0}, {.5f, 0, 0}, {.5f, 0, 0}, {.5f, 0, 0}},
     1,
     [](TweenFixture& f) { f.world.destroy(f.victim); }},  // gone at the end of frame 2
    {"ZeroLengthAppliesAtTheNextUpdateNotAtCreation",
     [](TweenFixture& f) { moveX(f, 1, 0); },
     {{0, 0, 0}, {1, 0, 1}, {1, 0, 1}}},
    {"DelayWaitsThenStartsFromTheValueAtThatTime",
     [](TweenFixture& f) {
         // The delay is two frames. Frame 3 is then the first of the four moving frames and covers
         // a quarter of the way from .5 to 1: .5 + .5 * .25 = .625.
         moveX(f, 1).delay(0.125f);
         f.mover.transform().setPosition({0.5f, 0, 0});  // after creation: the start is read later
     },
     {{.5f, 0, 0}, {.5f, 0, 0}, {.5f, 0, 0}, {.625f, 0, 0}, {.75f, 0, 0}, {.875f, 0, 0}, {1, 0, 1}}},
    {"SpeedBasedReadsTheDurationAsUnitsPerSecond",
     [](TweenFixture& f) { moveX(f, 2, 4).speedBased(); },  // 2 units at 4 per second: 0.5 s
     {{0, 0, 0}, {.25f, 0, 0}, {.5f, 0, 0}, {.75f, 0, 0}, {1, 0, 0}, {1.25f, 0, 0}, {1.5f, 0, 0},
      {1.75f, 0, 0}, {2, 0, 1}}},
    {"TimeScaleZeroStopsScaledTweensButNotUnscaledOnes",
     [](TweenFixture& f) {
         // The frames still pass 1/16 s each, but scaled time stands still, so x gets no progress
         // while y takes its usual .25 a frame.
         f.world.time().setTimeScale(0);
         moveX(f, 1);
         moveY(f.motion(), f, 1).unscaled();
     },
     {{0, 0, 0}, {0, .25f, 0}, {0, .5f, 0}, {0, .75f, 0}, {0, 1, 0}}},
    {"DefaultEaseIsTakenAtCreationPerSet",
     [](TweenFixture& f) {
         // These cases call the set directly, since the shorthands would replace the default ease
         // with Linear. After two of four frames OutQuad gives 1 - .5 * .5 = .75 and InQuad .5 *
         // .5 = .25. Frame 1 is left unchecked.
         f.motion().moveX(f.mover, 1, kTime);  // the set's first default, OutQuad
         f.motion().setDefaultEase(Ease::InQuad);
         f.motion().moveY(f.mover, 1, kTime);  // InQuad
     },
     {{0, 0, 0}, {kAny, kAny, 0}, {.75f, .25f, 0}}},
    {"DefaultEaseOfOneSetLeavesTheOtherAlone",
     [](TweenFixture& f) {
         // Set before either tween is made, so a default shared between the sets would show up as
         // x = .25 instead of .75 after frame 2.
         f.ui().setDefaultEase(Ease::InQuad);
         f.motion().moveX(f.mover, 1, kTime);                 // still OutQuad
         f.ui().moveY(f.mover, 1, kTime).ease(Ease::Linear);  // its own curve wins over the default
     },
     {{0, 0, 0}, {kAny, kAny, 0}, {.75f, .5f, 0}}},
    {"TweenMadeInACallbackStartsAtTheNextUpdate",
     [](TweenFixture& f) { moveX(f, 1, 0.125f).onComplete([&f] { moveY(f.motion(), f, 1, 0); }); },
     {{0, 0, 0}, {.5f, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
};
// clang-format on

void PrintTo(const TweenCase& c, std::ostream* out) { *out << c.name; }

class TweenCases : public testing::TestWithParam<TweenCase> {};

// Each case gets a new fixture, so a time scale, default ease or paused tween from one case can't
// reach the next.
TEST_P(TweenCases, WritesTheExpectedValueAfterEachFrame) {
    const TweenCase& c = GetParam();
    TweenFixture f;
    c.start(f);
    for (size_t i = 0; i < c.probes.size(); ++i) {
        // Probe 0 is read before any frame has run, which shows what creating the tween alone does
        // to the mover.
        if (i > 0) f.frames(1);
        // Runs after the frame but before the probe of the same index, so its effect shows at
        // once: a kill(true) after frame 2 reads 1 in probe 2, not .5.
        if (int(i) == c.actAfter) c.act(f);
        const Probe& want = c.probes[i];
        const glm::vec3 p = f.position();
        if (!std::isnan(want.x)) {
            EXPECT_NEAR(p.x, want.x, 1e-5f) << "after frame " << i;
        }
        if (!std::isnan(want.y)) {
            EXPECT_NEAR(p.y, want.y, 1e-5f) << "after frame " << i;
        }
        // Checked at every probe and not just at the end, so a completion that comes early, late
        // or twice is reported at its frame.
        EXPECT_EQ(f.completions, want.completions) << "after frame " << i;
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Tween, TweenCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TweenCase>& info) { return info.param.name; });

}  // namespace
