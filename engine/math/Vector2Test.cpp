/*
 * Checks Vector2 normalisation, angles, component-wise helpers and one spring step. EXPECT_EQ
 * relies on the approximate ==, so it also accepts points less than 1e-5 apart.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(Vector2Test, NormalizedIsZeroUnlessLengthIsAbove1e5) {
    EXPECT_TRUE(Near(Vector2(3.0f, 4.0f).Normalized(), {0.6f, 0.8f}, 1e-6f));
    // The guard is a strict >, so a length of exactly kEpsilon still gives zero.
    EXPECT_EQ(Vector2(1e-5f, 0.0f).Normalized(), Vector2::zero());
    EXPECT_TRUE(Near(Vector2(0.0f, 2e-5f).Normalized(), {0.0f, 1.0f}, 1e-6f));
}

TEST(Vector2Test, SignedAngleIsPositiveCounterClockwise) {
    struct Case {
        Vector2 from, to;
        float expected;
    };
    // Right to left has a zero cross product, which must count as positive to give 180. A zero
    // vector has no direction and gives 0.
    const Case cases[] = {
        {Vector2::right(), Vector2::up(), 90.0f},    {Vector2::up(), Vector2::right(), -90.0f},
        {Vector2::right(), {-1.0f, -1.0f}, -135.0f}, {Vector2::right(), Vector2::left(), 180.0f},
        {Vector2::zero(), Vector2::up(), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Vector2::SignedAngle(c.from, c.to), c.expected, 1e-3f)) << c.from << " " << c.to;
        EXPECT_TRUE(Near(Vector2::Angle(c.from, c.to), Mathf::Abs(c.expected), 1e-3f)) << c.from << " " << c.to;
    }
}

TEST(Vector2Test, ComponentWiseOperatorsAndHelpers) {
    const Vector2 a(2.0f, -3.0f);
    const Vector2 b(4.0f, 6.0f);
    EXPECT_EQ(a * b, Vector2(8.0f, -18.0f));
    EXPECT_EQ(b / a, Vector2(2.0f, -2.0f));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    EXPECT_EQ(Vector2::Reflect({1.0f, -1.0f}, Vector2::up()), Vector2(1.0f, 1.0f));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero(), {3.0f, 4.0f}, 2.5f), {1.5f, 2.0f}));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({6.0f, 8.0f}, 5.0f), {3.0f, 4.0f}));
    // t is clamped from -1 to 0, so the result is a.
    EXPECT_EQ(Vector2::Lerp(a, b, -1.0f), a);
}

TEST(Vector2Test, SmoothDampFollowsTheScalarFormula) {
    Vector2 velocity;
    // Here x = 0.2 and the decay is about 0.818947, so the position is 10 - 12 * 0.818947 and the
    // velocity 4 * 0.818947. Infinite maxSpeed turns the cap off.
    Vector2 result = Vector2::SmoothDamp(Vector2::zero(), {10.0f, 0.0f}, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_TRUE(Near(result, {0.172634f, 0.0f}, 1e-5f));
    EXPECT_TRUE(Near(velocity, {3.275789f, 0.0f}, 1e-5f));
}

}  // namespace
}  // namespace engine
