// The transitions' easing rule: every one of the 32 curves runs from `from` to `to` (none
// yields nothing), passes its midpoint, and a few keep their shape between.

#include "game/shell/motion/transition_easing.h"

#include <gtest/gtest.h>

namespace {

using game::EaseType;
using game::Easing;

struct Midpoint {
    EaseType curve;
    float atHalf;  ///< share of the way at half the time
};

// The share at half time of each curve (Back and Elastic leave 0..1).
const Midpoint kMidpoints[] = {
    {EaseType::Linear, 0.5f},           {EaseType::InBack, -0.0876975f}, {EaseType::InBounce, 0.28125f},
    {EaseType::InCirc, 0.1339746f},     {EaseType::InCubic, 0.125f},     {EaseType::InElastic, -0.0220971f},
    {EaseType::InExpo, 0.03125f},       {EaseType::InOutBack, 0.5f},     {EaseType::InOutBounce, 0.5f},
    {EaseType::InOutCirc, 0.5f},        {EaseType::InOutCubic, 0.5f},    {EaseType::InOutExpo, 0.5f},
    {EaseType::InOutFlash, 0.5f},       {EaseType::InOutQuad, 0.5f},     {EaseType::InOutQuart, 0.5f},
    {EaseType::InOutQuint, 0.5f},       {EaseType::InOutSine, 0.5f},     {EaseType::InQuad, 0.25f},
    {EaseType::InQuart, 0.0625f},       {EaseType::InSine, 0.2928932f},  {EaseType::OutBack, 1.0876975f},
    {EaseType::OutBounce, 0.71875f},    {EaseType::OutCirc, 0.8660254f}, {EaseType::OutCubic, 0.875f},
    {EaseType::OutElastic, 1.0220971f}, {EaseType::OutExpo, 0.96875f},   {EaseType::OutQuad, 0.75f},
    {EaseType::OutQuart, 0.9375f},      {EaseType::OutQuint, 0.96875f},  {EaseType::OutSine, 0.7071068f},
    {EaseType::EaseInQuad, 0.25f},      {EaseType::EaseOutQuad, 0.75f},
};
// Ties the table to the enum's count: a curve added there does not build here until it has its
// row.
static_assert(std::size(kMidpoints) == game::kEaseTypeCount);

TEST(Easing, EveryCurveRunsFromStartToEndThroughItsMidpoint) {
    // From 10 to 30 over 2 seconds: 20 of change.
    for (const Midpoint& m : kMidpoints) {
        // Names the curve by its number when a check in the loop fails.
        SCOPED_TRACE(int(m.curve));
        EXPECT_NEAR(Easing::changeValue(10, 30, 0, 2, m.curve), 10.0f, 1e-4f);
        // The overshooting curves must not be held inside the range: InBack at half time gives 10
        // - 20 × 0.0877, about 8.25, which is below the start.
        EXPECT_NEAR(Easing::changeValue(10, 30, 1, 2, m.curve), 10.0f + 20.0f * m.atHalf, 1e-3f);
        EXPECT_NEAR(Easing::changeValue(10, 30, 2, 2, m.curve), 30.0f, 1e-4f);
    }
}

TEST(Easing, CurvesKeepTheirShapeBetweenTheEnds) {
    struct Point {
        EaseType curve;
        float t, share;
    };
    const Point points[] = {
        {EaseType::InOutFlash, 0.2f, 1.0f},  // touches the end, falls back, touches it again
        {EaseType::InOutFlash, 0.4f, 0.0f},  {EaseType::InOutFlash, 0.6f, 1.0f},
        {EaseType::InOutFlash, 0.8f, 0.0f},  {EaseType::InQuad, 0.25f, 0.0625f},
        {EaseType::OutQuad, 0.25f, 0.4375f}, {EaseType::InOutSine, 0.25f, 0.1464466f},
    };
    // From 0 to 1 in one second, so the value returned is the share itself: InQuad at 0.25 is 0.25
    // squared = 0.0625, and OutQuad is 1 - 0.75 squared = 0.4375.
    for (const Point& p : points) {
        SCOPED_TRACE(int(p.curve));
        EXPECT_NEAR(Easing::changeValue(0, 1, p.t, 1, p.curve), p.share, 1e-4f);
    }
}

TEST(Easing, TheThreeFormulasHoldPastTheEndAndTheOthersStopThere) {
    // The formulas take time, start, change and duration, while changeValue takes start, end, time
    // and duration. The 2 in third place is therefore a distance to add, not the value to end on.
    EXPECT_FLOAT_EQ(Easing::Linear(3, 1, 2, 2), 4.0f);       // 1 + 2 × 1.5
    EXPECT_FLOAT_EQ(Easing::EaseInQuad(1, 1, 2, 2), 1.5f);   // 1 + 2 × 0.25
    EXPECT_FLOAT_EQ(Easing::EaseOutQuad(1, 1, 2, 2), 2.5f);  // 1 + 2 × 0.75
    // Half as long again as the pass: Linear runs on to 15, while OutCubic is held at the end
    // value of 10.
    EXPECT_FLOAT_EQ(Easing::changeValue(0, 10, 1.5f, 1, EaseType::Linear), 15.0f);
    EXPECT_FLOAT_EQ(Easing::changeValue(0, 10, 1.5f, 1, EaseType::OutCubic), 10.0f);
}

TEST(Easing, APassOfNoLengthIsAtItsEnd) {
    for (EaseType curve : {EaseType::Linear, EaseType::EaseInQuad, EaseType::OutBack}) {
        // Time 0 of a pass of length 0 would divide zero by zero. The answer must be the end
        // value, 5, for the plain formulas and for the other curves alike.
        const float v = Easing::changeValue(2, 5, 0, 0, curve);
        EXPECT_FLOAT_EQ(v, 5.0f);
    }
    // Each component is eased by itself. Halves of 1, 2 and 3 are exact in floating point, so
    // plain equality will do.
    EXPECT_EQ(Easing::changeVector3({0, 0, 0}, {1, 2, 3}, 0.5f, 1, EaseType::Linear),
              glm::vec3(0.5f, 1, 1.5f));
}

}  // namespace
