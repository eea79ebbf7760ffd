// Every ease against values worked by hand from its formula.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// One point on a curve, evaluated with the default overshoot. Adding a row to kPoints is enough to
// get another test case.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseTest : public ::testing::TestWithParam<EasePoint> {};

// sin(π/4) = cos(π/4) = 0.70710678; the Back overshoot is 1.70158 (2.5949095 for in-out).
const EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.29289322f},      // 1 − cos(π/4)
    {Ease::OutSine, 0.5f, 0.70710678f},     // sin(π/4)
    {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 − cos(π/4)) / 2
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},  // 2t²
    {Ease::InOutQuad, 0.75f, 0.875f},  // 1 − (2 − 2t)² / 2
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  // 4t³
    {Ease::InOutCubic, 0.75f, 0.9375f},  // 1 − (2 − 2t)³ / 2
    {Ease::InCirc, 0.6f, 0.2f},          // 1 − √(1 − 0.36)
    {Ease::OutCirc, 0.4f, 0.8f},         // √(1 − 0.36)
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InOutCirc, 0.75f, 0.9330127f},
    {Ease::InBack, 0.5f, -0.0876975f},  // 0.25 × (2.70158 × 0.5 − 1.70158)
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InOutBack, 0.75f, 1.0996818f},
    {Ease::Unset, 0.5f, 0.75f},  // the library default is OutQuad
};

TEST_P(EaseTest, MatchesTheHandWorkedValue) {
    const EasePoint& p = GetParam();
    // The tolerance covers float rounding and the rounded decimals in the table. The ease is cast
    // to int because a scoped enum cannot be streamed; the printed number is its position in the
    // enum.
    EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f) << int(p.ease) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(Points, EaseTest, ::testing::ValuesIn(kPoints));

TEST(EaseEndsTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, which relies on consecutive values with Unset first and InOutBack
    // last. An ease added after InOutBack is not visited until this bound moves.
    for (int e = int(Ease::Unset); e <= int(Ease::InOutBack); ++e) {
        // Compared with a tolerance because the sine and cosine eases use a rounded pi, so their
        // ends need not be exact.
        EXPECT_NEAR(EvaluateEase(Ease(e), 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(EvaluateEase(Ease(e), 1.0f), 1.0f, 1e-6f) << e;
    }
}

TEST(EaseEndsTest, OvershootShapesOnlyTheBackEases) {
    // With overshoot 0 the formula is 0.25 * (1 * 0.5 - 0) = 0.125.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot leaves t³
    // The same 0.25 as in the table, where the default overshoot was passed.
    EXPECT_NEAR(EvaluateEase(Ease::InQuad, 0.5f, 0.0f), 0.25f, 1e-6f);
}
}  // namespace
