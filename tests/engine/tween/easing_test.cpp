// Every curve lands exactly on 0 and 1, passes its known midpoint, and is stored under its index.

#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::tween::Ease;

// One row per curve. The name serves both as the test's suffix and as the text easeName() must
// return.
struct CurveCase {
    Ease curve;
    const char* name;
    float atHalf;  ///< the curve's value at t = 0.5
};

// The order is part of the test: row i must be the curve that easeFromIndex(i) returns. Mirrored
// pairs add up to 1 at the middle, for example InQuart 0.5^4 = 0.0625 and OutQuart 1 - 0.0625 =
// 0.9375.
const CurveCase kCurves[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},  // dips below the start first
    {Ease::InBounce, "InBounce", 0.28125f},
    {Ease::InCirc, "InCirc", 0.1339746f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::InElastic, "InElastic", -0.0220971f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InOutFlash, "InOutFlash", 0.5f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::InSine, "InSine", 0.2928932f},
    {Ease::OutBack, "OutBack", 1.0876975f},  // overshoots the end
    {Ease::OutBounce, "OutBounce", 0.71875f},
    {Ease::OutCirc, "OutCirc", 0.8660254f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::OutElastic, "OutElastic", 1.0220971f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::OutSine, "OutSine", 0.7071068f},
};
// A curve added to the engine without a row here stops the build, and the index loop below can't
// run past the table.
static_assert(std::size(kCurves) == engine::tween::kEaseCount);

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

class Curves : public testing::TestWithParam<CurveCase> {};

// The ends are compared with EXPECT_EQ, so a curve that only comes near 0 or 1 fails. The midpoint
// is rounded in the table and gets a tolerance.
TEST_P(Curves, StartAndEndExactlyAndPassTheirMidpoint) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(engine::tween::ease(c.curve, 0.0f), 0.0f);
    EXPECT_EQ(engine::tween::ease(c.curve, 1.0f), 1.0f);
    EXPECT_NEAR(engine::tween::ease(c.curve, 0.5f), c.atHalf, 1e-5f);
    // Outside 0..1 a curve holds its end rather than run on.
    EXPECT_EQ(engine::tween::ease(c.curve, -0.5f), 0.0f);
    EXPECT_EQ(engine::tween::ease(c.curve, 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Easing, Curves, testing::ValuesIn(kCurves),
                         [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

// A curve inserted or reordered on one side only shifts the rows after it, and the index printed
// with the failure shows where the lists part.
TEST(Easing, CurvesAreStoredUnderTheirIndexAndName) {
    for (int i = 0; i < engine::tween::kEaseCount; ++i) {
        EXPECT_EQ(engine::tween::easeFromIndex(i), kCurves[i].curve) << i;
        EXPECT_EQ(engine::tween::easeName(kCurves[i].curve), kCurves[i].name) << i;
    }
}

// Tests the nearest bad index on each side: -1 and the count itself, one past the last curve.
TEST(Easing, IndicesOutsideTheListAreRefused) {
    EXPECT_EQ(engine::tween::easeFromIndex(-1), std::nullopt);
    EXPECT_EQ(engine::tween::easeFromIndex(engine::tween::kEaseCount), std::nullopt);
}

// The curve goes up to 1, down to 0 and up to 1 again at steps of 0.2. The table's value of 0.5 at
// t = 0.5 lies on that second rise.
TEST(Easing, FlashTouchesTheEndAndFallsBackBeforeSettling) {
    EXPECT_NEAR(engine::tween::ease(Ease::InOutFlash, 0.2f), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::tween::ease(Ease::InOutFlash, 0.4f), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::tween::ease(Ease::InOutFlash, 0.6f), 1.0f, 1e-5f);
}

}  // namespace
