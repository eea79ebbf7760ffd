/*
 * Pins the numeric behaviour of Vector3: length guard, approximate ==, handedness, angles,
 * projections, interpolation and damping. Table-driven tests stream their inputs into the failure
 * message, so that a broken row can be identified. Near takes results that carry rounding error,
 * while EXPECT_EQ relies on Vector3's own ==, which itself accepts tiny differences.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(Vector3Test, NormalizedIsZeroUnlessLengthIsAbove1e5) {
    struct Case {
        Vector3 v, expected;
    };
    // The guard is strict: a length of 2e-5 scales up to 1, while 1e-5 itself gives zero. Three
    // components of 1e-6 have a length of about 1.73e-6 and also give zero.
    const Case cases[] = {
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}}, {{2e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{1e-5f, 0.0f, 0.0f}, Vector3::zero()},  // not above the guard
        {{1e-6f, 1e-6f, 1e-6f}, Vector3::zero()}, {Vector3::zero(), Vector3::zero()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.v.Normalized(), c.expected, 1e-6f)) << c.v;
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        EXPECT_TRUE(Near(inPlace, c.expected, 1e-6f)) << c.v;
    }
}

TEST(Vector3Test, EqualityIsWithinSquaredDistance1e10) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    // A gap of about 9e-6 squares to 8.1e-11, below 1e-10; the next gap, 2e-5, squares to 4e-10
    // and counts as different.
    EXPECT_TRUE(a == Vector3(1.0f, 2.0f, 3.000009f));
    EXPECT_FALSE(a == Vector3(1.0f, 2.0f, 3.00002f));
    EXPECT_TRUE(a != Vector3(1.0f, 2.00002f, 3.0f));
    EXPECT_TRUE(Vector3(1e-6f, -1e-6f, 0.0f) == Vector3::zero());
}

TEST(Vector3Test, CrossIsLeftHanded) {
    // Same formula as the right-handed one: in a left-handed space right × up points forward.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // By components: 2·6 − 3·5 = −3, 3·4 − 1·6 = 6 and 1·5 − 2·4 = −3.
    EXPECT_EQ(Vector3::Cross(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(-3, 6, -3));
}

TEST(Vector3Test, MoveTowardsStepsAlongTheLine) {
    struct Case {
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    // In the second row the step is half of the distance 5, so each component of (3, 4, 0) is
    // halved.
    const Case cases[] = {
        {Vector3::zero(), {10.0f, 0.0f, 0.0f}, 3.0f, {3.0f, 0.0f, 0.0f}},
        {Vector3::zero(), {3.0f, 4.0f, 0.0f}, 2.5f, {1.5f, 2.0f, 0.0f}},
        {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 2.0f}, 5.0f, {1.0f, 1.0f, 2.0f}},   // arrives exactly
        {Vector3::zero(), {0.0f, 0.0f, 4.0f}, -1.0f, {0.0f, 0.0f, -1.0f}},    // negative: moves away
        {{2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f}, -1.0f, {2.0f, 2.0f, 2.0f}},  // no direction: stays
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected)) << c.current;
    }
}

TEST(Vector3Test, AngleIsUnsignedDegrees) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // The fourth row has unequal lengths: 15 / (5 × 4.243) is 0.707, the cosine of 45°. Zero or
    // tiny vectors have no usable direction and are expected to give 0.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90.0f},
        {Vector3::forward(), Vector3::back(), 180.0f},
        {Vector3::forward(), {1.0f, 0.0f, 1.0f}, 45.0f},
        {{0.0f, 0.0f, 5.0f}, {0.0f, 3.0f, 3.0f}, 45.0f},
        {Vector3::up(), Vector3::up(), 0.0f},
        {Vector3::zero(), Vector3::up(), 0.0f},
        {{1e-16f, 0.0f, 0.0f}, Vector3::up(), 0.0f},  // |from| × |to| below 1e-15
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Vector3::Angle(c.from, c.to), c.expected, 1e-3f)) << c.from << " " << c.to;
    }
}

TEST(Vector3Test, SignedAngleIsPositiveClockwiseSeenFromTheAxis) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    // The axis decides only the sign: turning it from up to down flips 90 to -90. The size stays
    // the full angle between the vectors, so (1, 5, 1) expects about 78.9° and not the 45° it
    // would have when flattened onto the ground plane.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90.0f},
        {Vector3::forward(), Vector3::right(), Vector3::down(), -90.0f},
        {Vector3::forward(), {1.0f, 0.0f, -1.0f}, Vector3::up(), 135.0f},
        {Vector3::forward(), Vector3::back(), Vector3::up(), 180.0f},  // no turn plane: the sign of 0 is +
        {Vector3::forward(), {1.0f, 5.0f, 1.0f}, Vector3::up(), Vector3::Angle(Vector3::forward(), {1, 5, 1})},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f)) << c.to << " " << c.axis;
    }
}

TEST(Vector3Test, ProjectionsAndReflection) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    EXPECT_TRUE(Near(Vector3::Project(v, {0.0f, 2.0f, 0.0f}), {0.0f, 4.0f, 0.0f}));
    // The axis need not have unit length: the dot product 7 over the squared length 2 gives 3.5
    // times (1, 1, 0).
    EXPECT_TRUE(Near(Vector3::Project(v, {1.0f, 1.0f, 0.0f}), {3.5f, 3.5f, 0.0f}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0.0f, 10.0f, 0.0f}), {3.0f, 0.0f, 5.0f}));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
    EXPECT_TRUE(Near(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f}));
    // Length 10 is over the limit, so the vector is halved; a length of exactly 5 passes
    // unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 6.0f, 8.0f}, 5.0f), {0.0f, 3.0f, 4.0f}));
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 5.0f), Vector3(0.0f, 3.0f, 4.0f));
}

TEST(Vector3Test, SlerpTurnsTheDirectionAndLerpsTheLength) {
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right(), 0.5f), {0.70710678f, 0.0f, 0.70710678f}));
    // A third of 90° is 30°, so x is sin 30° and z is cos 30°.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right(), 1.0f / 3.0f), {0.5f, 0.0f, 0.8660254f}));
    // Length goes 2 → 4 while the direction turns 45° of 90°.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward() * 2.0f, Vector3::right() * 4.0f, 0.5f),
                     Vector3(0.70710678f, 0.0f, 0.70710678f) * 3.0f));
    // Clamping stops t = 2 at the end point, while the unclamped call turns on to 180°, which is
    // back.
    EXPECT_EQ(Vector3::Slerp(Vector3::forward(), Vector3::right(), 2.0f), Vector3::right());
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::forward(), Vector3::right(), 2.0f), Vector3::back()));
    // Opposite directions turn about some perpendicular axis.
    Vector3 half = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
    // The turning axis is left open, so the checks cover only unit length and a right angle to
    // forward.
    EXPECT_TRUE(Near(half.Magnitude(), 1.0f));
    EXPECT_TRUE(Near(Vector3::Dot(half, Vector3::forward()), 0.0f));
    // A zero end has no direction: plain lerp.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero(), {0.0f, 0.0f, 4.0f}, 0.25f), {0.0f, 0.0f, 1.0f}));
}

TEST(Vector3Test, SmoothDampCapsTheSpeedAlongTheDirection) {
    // The scalar hand-worked step (0 → 10, max speed 1) along the direction (0.6, 0.8, 0).
    Vector3 velocity;
    // The target is 10 away, and a maximum speed of 1 with a smooth time of 1 shortens that to 1,
    // so the step is a tenth of the uncapped 0.172634 below.
    Vector3 result = Vector3::SmoothDamp(Vector3::zero(), {6.0f, 8.0f, 0.0f}, velocity, 1.0f, 1.0f, 0.1f);
    EXPECT_TRUE(Near(result, Vector3(0.6f, 0.8f, 0.0f) * 0.0172634f, 1e-6f));
    EXPECT_TRUE(Near(velocity, Vector3(0.6f, 0.8f, 0.0f) * 0.3275789f, 1e-5f));

    // Uncapped, each axis follows the scalar formula.
    velocity = Vector3::zero();
    // velocity carries state from one call to the next, so it is reset before this independent
    // step.
    result = Vector3::SmoothDamp(Vector3::zero(), {10.0f, -10.0f, 0.0f}, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_TRUE(Near(result, {0.172634f, -0.172634f, 0.0f}, 1e-5f));

    // A step that would pass the target lands on it and stops.
    velocity = {0.0f, 0.0f, 50.0f};
    // At speed 50 a step of 0.1 would cover 5 units undamped, with only 0.1 left to go.
    result = Vector3::SmoothDamp({0.0f, 0.0f, 9.9f}, {0.0f, 0.0f, 10.0f}, velocity, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(result, Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(velocity, Vector3::zero());
}

TEST(Vector3Test, ComponentWiseHelpers) {
    const Vector3 a(1.0f, -2.0f, 3.0f);
    const Vector3 b(-4.0f, 5.0f, 0.5f);
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(-4.0f, -10.0f, 1.5f));
    EXPECT_EQ(Vector3::Min(a, b), Vector3(-4.0f, -2.0f, 0.5f));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(1.0f, 5.0f, 3.0f));
    EXPECT_TRUE(Near(Vector3::Distance({1.0f, 1.0f, 1.0f}, {4.0f, 5.0f, 1.0f}), 5.0f));
    // Here t = 2 is clamped to 1 and lands on b; unclamped from zero, it doubles a.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), a, 2.0f), a * 2.0f);
    EXPECT_EQ(-a / 2.0f, Vector3(-0.5f, 1.0f, -1.5f));
}

TEST(Vector3Test, IndexerReadsAndWritesComponentsAndRejectsOthers) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    // The non-const indexer gives write access, so this must change y.
    v[1] = 7.0f;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_EQ(v[2], 3.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
}

TEST(Vector3Test, ConvertsToAndFromVector2) {
    Vector3 fromTwo = Vector2(1.0f, 2.0f);
    EXPECT_EQ(fromTwo, Vector3(1.0f, 2.0f, 0.0f));
    Vector2 dropped = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(dropped, Vector2(1.0f, 2.0f));
}

}  // namespace
}  // namespace engine
