/*
 * Pins the numeric behaviour of Mathf: tolerance, overload choice, wrapping, angle arcs, damping,
 * rounding and powers of two. Most tests run a table of hand-worked rows through one function and
 * stream the inputs, so a failure identifies its row. EXPECT_EQ is used where the float result
 * should be exact, Near where rounding error may creep in. The tests share no state; SmoothDamp's
 * velocity is a local that each call reads and updates.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(MathfTest, ApproximatelyIsRelativeToTheLargerMagnitude) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance is a millionth of the larger magnitude: at 1000 it is 0.001, so a gap of
    // 0.0005 passes and 0.002 fails. Against 0 the relative part nearly vanishes and the floor of
    // 8 × Epsilon takes over, about 1.1e-44, which admits 1e-44 but not 1e-6.
    const Case cases[] = {
        {1.0f, 1.0000001f, true}, {1.0f, 1.00001f, false}, {1000.0f, 1000.0005f, true}, {1000.0f, 1000.002f, false},
        {0.0f, 1e-44f, true},     {0.0f, 1e-6f, false},    {-2.0f, -2.0000001f, true},  {0.1f + 0.2f, 0.3f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(MathfTest, MixedIntAndFloatArgumentsUseTheFloatOverloads) {
    // As in C#: Clamp(x, 0, 1) and Max(0, x) stay in floats, all-int calls stay in ints.
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    // The integral template cannot deduce one T from an int and a float, so it drops out and the
    // int converts to float. Otherwise -2.5 could lose its fraction.
    EXPECT_EQ(Mathf::Max(0, -2.5f), 0.0f);
    EXPECT_EQ(Mathf::Min(3, 0.5f), 0.5f);
    // Checked at compile time, because a float result of 3 would also pass the value comparison
    // below.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.0f}), 7.0f);
    EXPECT_EQ(Mathf::Min({}), 0.0f);
}

TEST(MathfTest, RepeatAndPingPongWrap) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat uses floor, so negative input wraps upwards: -10 over 360 gives -10 + 360 = 350.
    // PingPong first repeats over twice the length, here to 710, then folds: 360 - |710 - 360| =
    // 10.
    const Case cases[] = {
        {370.0f, 360.0f, 10.0f, 350.0f}, {-10.0f, 360.0f, 350.0f, 10.0f}, {720.0f, 360.0f, 0.0f, 0.0f},
        {3.0f, 2.0f, 1.0f, 1.0f},        {5.0f, 2.0f, 1.0f, 1.0f},        {-1.0f, 2.0f, 1.0f, 1.0f},
        {1.5f, 2.0f, 1.5f, 1.5f},        {2.5f, 2.0f, 0.5f, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Mathf::Repeat(c.t, c.length), c.repeat)) << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_TRUE(Near(Mathf::PingPong(c.t, c.length), c.pingPong)) << "PingPong(" << c.t << ", " << c.length << ")";
    }
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // Only differences above 180 are shifted down by 360, so a half turn comes out as +180 in
    // either direction: 0 to -180 wraps to 180 and stays there, while 0 to 181 becomes -179.
    const Case cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, 181.0f, -179.0f},
        {0.0f, -180.0f, 180.0f}, {720.0f, 10.0f, 10.0f}, {0.0f, 540.0f, 180.0f}, {-90.0f, 90.0f, 180.0f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Mathf::DeltaAngle(c.current, c.target), c.expected)) << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, LerpAngleGoesTheShortWayAndDoesNotWrapTheResult) {
    struct Case {
        float a, b, t, expected;
    };
    // From 0 to 270 the short arc is -90, so halfway is -45 rather than 135 or 315.
    const Case cases[] = {
        {350.0f, 10.0f, 0.5f, 360.0f},  // not 0: the result is a + delta × t
        {10.0f, 350.0f, 0.5f, 0.0f},   {0.0f, 270.0f, 0.5f, -45.0f}, {0.0f, 90.0f, 2.0f, 90.0f},  // t clamped
        {0.0f, 90.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Mathf::LerpAngle(c.a, c.b, c.t), c.expected)) << c.a << " -> " << c.b << " at " << c.t;
    }
}

TEST(MathfTest, LerpAndInverseLerpClamp) {
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A reversed range works because both differences change sign: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 1.0f, 2.0f), 1.0f);
    // Equal ends would divide by zero; InverseLerp returns 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 10.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The eased t is 3 × 0.0625 - 2 × 0.015625 = 0.15625, then scaled by 10.
    EXPECT_TRUE(Near(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f));
}

TEST(MathfTest, MoveTowardsStepsByAtMostMaxDelta) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f},   {9.0f, 10.0f, 3.0f, 10.0f},
        {0.0f, -10.0f, 3.0f, -3.0f}, {0.0f, 10.0f, -3.0f, -3.0f},  // a negative step moves away
        {5.0f, 5.0f, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected) << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, MoveTowardsAngleTakesTheShortArc) {
    EXPECT_TRUE(Near(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f));
    // Within reach, the target is returned as given: 10, not the unwrapped 370 that stepping aims
    // for.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_TRUE(Near(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f));
}

TEST(MathfTest, SmoothDampMatchesHandWorkedSteps) {
    struct Case {
        float current, target, velocity, smoothTime, maxSpeed, deltaTime;
        float expected, expectedVelocity;
    };
    // First row: omega is 2 and x is 0.2, so the decay factor is 1 / 1.22108 = 0.818947. The
    // change is -10 and temp is -2, giving 10 - 12 × 0.818947 = 0.172634 and a velocity of 4 ×
    // 0.818947. In the second row maxSpeed × smoothTime limits the change to -1, which scales both
    // results by a tenth.
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f, 1.0f, Mathf::Infinity, 0.1f, 0.172634f, 3.275789f},
        {0.0f, 10.0f, 0.0f, 1.0f, 1.0f, 0.1f, 0.0172634f, 0.3275789f},  // speed capped
        {5.0f, 10.0f, 2.0f, 0.5f, Mathf::Infinity, 0.02f, 5.051664f, 3.175798f},
        {10.0f, 0.0f, -3.0f, 2.0f, 5.0f, 0.5f, 8.184919f, -3.940887f},
        {9.9f, 10.0f, 20.0f, 0.3f, Mathf::Infinity, 0.1f, 10.0f, 0.0f},  // would overshoot: lands and stops
    };
    for (const Case& c : cases) {
        float velocity = c.velocity;
        float result = Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        EXPECT_TRUE(Near(result, c.expected, 1e-5f)) << c.current << " -> " << c.target;
        EXPECT_TRUE(Near(velocity, c.expectedVelocity, 1e-5f)) << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershootAndHoldsAtZeroDeltaTime) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 500; ++i) {
        value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // ASSERT stops at the first overshoot instead of reporting it again for later steps.
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_TRUE(Near(value, 1.0f, 1e-5f));

    // With a zero step the decay factor is 1 and temp is 0, so position and velocity come back
    // unchanged.
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
    // Already on the target, both sides of the overshoot test are false and therefore equal, so
    // the landing branch runs and clears the velocity.
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);  // not NaN
}

TEST(MathfTest, SmoothDampAngleTurnsAcrossZero) {
    float velocity = 0.0f;
    // The short arc is 20, twice the distance in the first SmoothDamp row with the same timing, so
    // movement and velocity are double: 2 × 0.172634 = 0.345268.
    float result = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_TRUE(Near(result, 350.345268f));  // towards 370, not back down to 10
    EXPECT_TRUE(Near(velocity, 6.551577f));
}

TEST(MathfTest, RoundSendsHalvesToEven) {
    struct Case {
        float value, expected;
    };
    // For -2.5 the floor is -3 and the fraction 0.5; -3 is odd, so the result moves up to -2. The
    // value 0.49999997 guards against rounding by adding 0.5 and flooring, where the float sum
    // would reach 1. 8388609 is 2^23 + 1, a size at which floats have no fractional part, so it
    // must come back untouched.
    const Case cases[] = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-0.5f, 0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {2.4f, 2.0f},
        {2.6f, 3.0f},
        {-2.6f, -3.0f},
        {0.49999997f, 0.0f},
        {1e9f, 1e9f},
        {8388609.0f, 8388609.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << c.value;
    }
}

TEST(MathfTest, FloorCeilAndSign) {
    // Floor goes down to -1, where a plain int cast would truncate to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(MathfTest, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next;
    };
    // NextPowerOfTwo subtracts 1, fills the bits below the highest set one, then adds 1: 139
    // becomes 138, 255, 256. The initial subtraction is what keeps 32 at 32 instead of 64.
    const Case cases[] = {
        {1, true, 1}, {2, true, 2}, {3, false, 4}, {7, false, 8}, {32, true, 32}, {139, false, 256}, {256, true, 256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    }
    // Zero would pass the bit test alone, since 0 & -1 is 0; the value > 0 check rejects it.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
}

TEST(MathfTest, AngleConstantsConvert) {
    EXPECT_TRUE(Near(180.0f * Mathf::Deg2Rad, Mathf::PI, 1e-6f));
    // The tolerance is wider here because neighbouring floats near 180 are about 1.5e-5 apart.
    EXPECT_TRUE(Near(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // the smallest positive float
    EXPECT_TRUE(Near(Mathf::Log(8.0f, 2.0f), 3.0f, 1e-6f));
}

}  // namespace
}  // namespace engine
