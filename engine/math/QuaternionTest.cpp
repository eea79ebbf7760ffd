/*
 * Checks rotations made by Quaternion's builders and combiners against known angles, vectors and
 * components. The builders are tested on tables of cases, and where a table could miss something,
 * a grid of angles or a set of vector pairs checks a general property instead, such as rebuilding
 * the same rotation. Many expected values are themselves made with AngleAxis, so a fault there
 * shows up in several tests at once; its own test pins it to plain vectors. The tests share no
 * state beyond one constant and can run in any order.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

// Sine and cosine of 45°. It serves both as a component of a unit vector halfway between two axes
// and as a quaternion component of a 90° turn, which stores the half angle.
constexpr float kHalfSqrt2 = 0.70710678f;

// Each case goes through Euler and back through EulerAngles, so readBack is the canonical form of
// the input, not always the input itself.
TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 euler, readBack;
    };
    // Past vertical, x becomes 180 - x while y and z each gain 180, so 100 reads as 80. In gimbal
    // lock only one combination of y and z matters: at x = 90 it is y - z, so y = 0, z = 30 gives
    // -30, read as 330; at x = -90 it is y + z, which gives 30.
    const Case cases[] = {
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
        {{0.0f, 370.0f, 0.0f}, {0.0f, 10.0f, 0.0f}},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{-45.0f, 0.0f, 0.0f}, {315.0f, 0.0f, 0.0f}},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
        // x only comes back in [-90, 90] (as [270, 360) and [0, 90]): past vertical, y and z turn half way.
        {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
        // Gimbal lock at x = ±90: the turn about Z is folded into y and z reads 0.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{90.0f, 0.0f, 30.0f}, {90.0f, 330.0f, 0.0f}},
        {{-90.0f, 0.0f, 30.0f}, {270.0f, 30.0f, 0.0f}},
        {{270.0f, 45.0f, 0.0f}, {270.0f, 45.0f, 0.0f}},
        // Float noise around a full turn reads as 0, never as 359.99...
        {{360.0f, 360.0f, 360.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, -0.003f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.003f, 0.0f}, {0.0f, 0.003f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.euler).EulerAngles();
        // The tolerance must stay well below 0.003, or the last case would also pass if small
        // positive angles were wrongly read as 0.
        EXPECT_TRUE(Near(e, c.readBack, 5e-4f)) << "Euler" << c.euler;
    }
}

TEST(QuaternionTest, EulerAnglesRebuildTheRotationOverAGridOfAngles) {
    // The steps are whole numbers, which floats hold exactly, so the loops don't drift and x lands
    // exactly on ±90 and ±270, the gimbal lock angles. y runs from -350 to 350 in steps of 70 and
    // passes through 0.
    for (float x = -360.0f; x <= 360.0f; x += 45.0f) {
        for (float y = -350.0f; y <= 360.0f; y += 70.0f) {
            for (float z = -360.0f; z <= 360.0f; z += 30.0f) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.EulerAngles();
                for (int i = 0; i < 3; ++i) {
                    // ASSERT rather than EXPECT ends the test at the first bad combination,
                    // instead of printing a message for each of thousands. The upper bound below
                    // is strict, so a result of exactly 360 fails too.
                    ASSERT_GE(e[i], 0.0f) << x << ", " << y << ", " << z;
                    ASSERT_LT(e[i], 360.0f) << x << ", " << y << ", " << z;
                }
                // Rotations are compared, not angles, because different angles can give the same
                // rotation: (180, 0, 0) reads back as (0, 180, 180).
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.02f)) << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, v, expected;
    };
    // Single-axis cases fix the sign of each angle: 30° of pitch takes forward to (0, -sin 30°,
    // cos 30°) = (0, -0.5, 0.866). The paired 90° cases fix the order, since swapping the two
    // turns would send the vector to another axis.
    const Case cases[] = {
        {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},  // +x pitches the nose down
        {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
        {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
        {{30.0f, 0.0f, 0.0f}, Vector3::forward(), {0.0f, -0.5f, 0.8660254f}},
        // Orders differ only in combination: X before Y leaves forward pointing down (Y first would give right).
        {{90.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        // Z before Y: up → left → forward (Y first would give left).
        {{0.0f, 90.0f, 90.0f}, Vector3::up(), Vector3::forward()},
        // Z before X: right → up → forward (X first would give up).
        {{90.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::forward()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.v, c.expected, 1e-5f)) << "Euler" << c.euler << " * " << c.v;
    }
    // The right operand applies first, so this product reads Z, X, Y from right to left. Three
    // different non-zero angles make a swap of any two factors show.
    const Quaternion composed = Quaternion::Euler(0.0f, 40.0f, 0.0f) * Quaternion::Euler(25.0f, 0.0f, 0.0f) *
                                Quaternion::Euler(0.0f, 0.0f, -70.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25.0f, 40.0f, -70.0f), composed, 1e-3f));
}

TEST(QuaternionTest, AngleAxisTurnsClockwiseSeenFromTheAxisTip) {
    struct Case {
        float angle;
        Vector3 axis, v, expected;
    };
    // The 120° case turns about the cube diagonal, which moves each axis to the next: x to y, y to
    // z, z to x. The axis length √3 is divided out, so every component is 0.5: sin 60° / √3 for x,
    // y and z, and cos 60° for w.
    const Case cases[] = {
        {90.0f, Vector3::up(), Vector3::forward(), Vector3::right()},
        {90.0f, {0.0f, 5.0f, 0.0f}, Vector3::forward(), Vector3::right()},  // the axis length does not matter
        {180.0f, Vector3::right(), Vector3::up(), Vector3::down()},
        {-90.0f, Vector3::forward(), Vector3::up(), Vector3::right()},
        {45.0f, Vector3::up(), Vector3::forward(), {kHalfSqrt2, 0.0f, kHalfSqrt2}},
        {120.0f, {1.0f, 1.0f, 1.0f}, Vector3::right(), Vector3::up()},
        {30.0f, Vector3::zero(), Vector3::forward(), Vector3::forward()},  // no axis: identity
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::AngleAxis(c.angle, c.axis) * c.v, c.expected, 1e-5f))
            << c.angle << " about " << c.axis;
    }
    // The zero-axis case above only shows that forward stays put, which a turn about Z would also
    // do. Comparing all components rules that out, and zero tolerance works because AngleAxis
    // returns identity() itself.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(30.0f, Vector3::zero()), Quaternion::identity(), 0.0f));
}

TEST(QuaternionTest, ToAngleAxisGivesDegreesUpTo360AndAUnitAxis) {
    struct Case {
        Quaternion q;
        float angle;
        Vector3 axis;
    };
    // The axis carries the sign, as the angle is never negative: -30° about up reads as 30° about
    // down. A turn of 270° is kept as it is, not shortened to 90° about the opposite axis.
    const Case cases[] = {
        {Quaternion::AngleAxis(30.0f, Vector3::up()), 30.0f, Vector3::up()},
        {Quaternion::AngleAxis(-30.0f, Vector3::up()), 30.0f, Vector3::down()},
        {Quaternion::AngleAxis(270.0f, Vector3::up()), 270.0f, Vector3::up()},  // w < 0: more than half a turn
        {Quaternion::AngleAxis(90.0f, {2.0f, 2.0f, 0.0f}), 90.0f, {kHalfSqrt2, kHalfSqrt2, 0.0f}},
        {Quaternion::Euler(0.0f, 90.0f, 0.0f), 90.0f, Vector3::up()},
        {Quaternion::identity(), 0.0f, Vector3::right()},  // no rotation: the x axis
    };
    for (const Case& c : cases) {
        // -1 lies outside the range ToAngleAxis can return, so an angle left unwritten fails even
        // in the case that expects 0.
        float angle = -1.0f;
        Vector3 axis;
        c.q.ToAngleAxis(angle, axis);
        EXPECT_TRUE(Near(angle, c.angle, 1e-3f)) << c.q;
        EXPECT_TRUE(Near(axis, c.axis, 1e-5f)) << c.q;
    }
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheDirection) {
    struct Case {
        Vector3 forward, up, euler;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), {0.0f, 0.0f, 0.0f}},
        {Vector3::right(), Vector3::up(), {0.0f, 90.0f, 0.0f}},
        {Vector3::back(), Vector3::up(), {0.0f, 180.0f, 0.0f}},
        {Vector3::left(), Vector3::up(), {0.0f, 270.0f, 0.0f}},
        {{3.0f, 0.0f, 3.0f}, Vector3::up(), {0.0f, 45.0f, 0.0f}},
        {{0.0f, 1.0f, 1.0f}, Vector3::up(), {315.0f, 0.0f, 0.0f}},     // looking up is a negative pitch
        {Vector3::forward(), Vector3::right(), {0.0f, 0.0f, 270.0f}},  // rolled so up points right
        {Vector3::up(), Vector3::forward(), {270.0f, 180.0f, 0.0f}},
        // Forward parallel to up: FromToRotation(forward, direction).
        {Vector3::up(), Vector3::up(), {270.0f, 0.0f, 0.0f}},
        {Vector3::down(), Vector3::up(), {90.0f, 0.0f, 0.0f}},
        {Vector3::right(), Vector3::zero(), {0.0f, 90.0f, 0.0f}},
        // No direction: identity.
        {Vector3::zero(), Vector3::up(), {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q.EulerAngles(), c.euler, 1e-3f)) << c.forward << " up " << c.up;
        // A zero direction gives identity, whose forward is still Z, so there is no direction to
        // compare with.
        if (c.forward != Vector3::zero()) {
            EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.Normalized(), 1e-5f)) << c.forward;
        }
    }
    // The sign of the result is the original's, which ToAngleAxis and Dot callers see.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::back()), {0.0f, 1.0f, 0.0f, 0.0f}, 1e-6f));
    // This is a turn of -90°, with w positive. The Euler table above can't tell it from its
    // negation, a turn of 270°, because both are the same rotation and read back as y = 270.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::left()), {0.0f, -kHalfSqrt2, 0.0f, kHalfSqrt2}, 1e-6f));
}

TEST(QuaternionTest, LookRotationKeepsUpInThePlaneOfForwardAndTheHint) {
    // None of these is parallel to up, so the FromToRotation fallback stays out of play; the last
    // one points almost straight down.
    const Vector3 directions[] = {{1.0f, 2.0f, 3.0f}, {-4.0f, 0.5f, -1.0f}, {0.1f, -3.0f, 0.2f}};
    for (Vector3 d : directions) {
        Quaternion q = Quaternion::LookRotation(d, Vector3::up());
        Vector3 up = q * Vector3::up();
        EXPECT_TRUE(Near(Vector3::Dot(up, d), 0.0f, 1e-5f)) << d;
        EXPECT_TRUE(Near(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f)) << d;  // no roll
        // The two checks above also hold for a result rolled by 180°, so the sign of up.y is what
        // rules out an upside-down view.
        EXPECT_GT(up.y, 0.0f) << d;
    }
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vector3 from, to;
        Quaternion expected;
    };
    // When two components tie for smallest, the earlier axis wins: forward has x = y = 0 and turns
    // about x, while right has y = z = 0 and turns about y.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Quaternion::AngleAxis(90.0f, Vector3::up())},
        {Vector3::up(), {0.0f, 0.0f, 5.0f}, Quaternion::AngleAxis(90.0f, Vector3::right())},
        {{2.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, Quaternion::AngleAxis(90.0f, Vector3::forward())},
        // Opposite vectors turn half way about the axis along which `from` is smallest.
        {Vector3::forward(), Vector3::back(), Quaternion::AngleAxis(180.0f, Vector3::right())},
        {Vector3::up(), Vector3::down(), Quaternion::AngleAxis(180.0f, Vector3::right())},
        {Vector3::right(), Vector3::left(), Quaternion::AngleAxis(180.0f, Vector3::up())},
        {Vector3::up(), {0.0f, 3.0f, 0.0f}, Quaternion::identity()},
        {Vector3::zero(), Vector3::up(), Quaternion::identity()},
        {Vector3::up(), Vector3::zero(), Quaternion::identity()},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(SameRotation(q, c.expected)) << c.from << " -> " << c.to;
        // Inverse is only the conjugate and relies on unit length, so the length is checked apart
        // from the rotation.
        EXPECT_TRUE(Near(Quaternion::Dot(q, q), 1.0f, 1e-5f));
    }
}

TEST(QuaternionTest, FromToRotationMapsFromOntoToForAnyPair) {
    // The pairs include each vector with itself, an exactly opposite pair, and (1, 2, 3.001),
    // which is almost parallel to one vector and almost opposite to another.
    const Vector3 vectors[] = {{1.0f, 2.0f, 3.0f},   {-1.0f, -2.0f, -3.0f}, {0.3f, -0.2f, 0.9f},
                               {1.0f, 2.0f, 3.001f}, {-5.0f, 0.0f, 0.01f},  {1.0f, 1.0f, 1.0f}};
    for (Vector3 from : vectors) {
        for (Vector3 to : vectors) {
            Quaternion q = Quaternion::FromToRotation(from, to);
            EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized(), 1e-4f)) << from << " -> " << to;
            // An extra twist about `to` would still map `from` onto `to` but make the whole turn
            // larger, so equal angles prove it is the shortest. The tolerance also covers Angle
            // returning 0 for tiny turns: (1, 2, 3) and (1, 2, 3.001) are about 0.009° apart.
            EXPECT_TRUE(Near(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 0.05f))
                << from << " -> " << to;
        }
    }
}

TEST(QuaternionTest, NormalizeGuardsAgainstZeroLength) {
    EXPECT_TRUE(Near(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::identity(), 0.0f));
    EXPECT_TRUE(Near(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 2.0f}), Quaternion::identity(), 0.0f));
    EXPECT_TRUE(Near(Quaternion(1.0f, 1.0f, 1.0f, 1.0f).Normalized(), {0.5f, 0.5f, 0.5f, 0.5f}, 1e-6f));
}

TEST(QuaternionTest, SlerpTurnsAtConstantSpeedTheShortWay) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180.0f, Vector3::up())));
    // 270° one way is 90° the other.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::AngleAxis(270.0f, Vector3::up()), 0.5f),
                             Quaternion::AngleAxis(-45.0f, Vector3::up())));
    // Nearly equal rotations take the lerp path and stay unit length.
    Quaternion tiny = Quaternion::Slerp(a, Quaternion::AngleAxis(0.5f, Vector3::right()), 0.5f);
    EXPECT_TRUE(SameRotation(tiny, Quaternion::AngleAxis(0.25f, Vector3::right()), 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Dot(tiny, tiny), 1.0f, 1e-6f));
    // Lerp agrees at the midpoint and is normalised elsewhere.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up())));
    // Before normalising, this blend is about (0, 0.177, 0, 0.927), whose squared length is only
    // 0.89. Only the length is checked, because Lerp has turned about 21.6° here, not the 22.5° of
    // Slerp.
    Quaternion quarter = Quaternion::Lerp(a, b, 0.25f);
    EXPECT_TRUE(Near(Quaternion::Dot(quarter, quarter), 1.0f, 1e-6f));
}

TEST(QuaternionTest, RotateTowardsAndAngle) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up());
    // The step becomes a fraction of the angle left: 30 / 90 gives t = 1/3. In the next check 200
    // / 90 is capped at 1, so the turn can't overshoot.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::AngleAxis(30.0f, Vector3::up())));
    EXPECT_TRUE(Near(Quaternion::RotateTowards(a, b, 200.0f), b, 0.0f));  // arrives exactly
    EXPECT_TRUE(Near(Quaternion::Angle(a, b), 90.0f, 1e-3f));
    EXPECT_TRUE(Near(
        Quaternion::Angle(Quaternion::AngleAxis(10.0f, Vector3::up()), Quaternion::AngleAxis(-20.0f, Vector3::up())),
        30.0f, 1e-3f));
    const Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
    // The dot product here is about -1, and Angle takes its absolute value; without that the
    // result would be 360. Exact comparison works because Angle returns a literal 0 for nearly
    // equal rotations.
    EXPECT_EQ(Quaternion::Angle(b, minusB), 0.0f);
}

TEST(QuaternionTest, CompositionAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up());
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right());
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), Vector3::right(), 1e-5f));    // up → forward → right
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::up(), Vector3::forward(), 1e-5f));  // up stays, then → forward
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up(), yaw * (pitch * Vector3::up()), 1e-6f));
    const Quaternion q = Quaternion::Euler(12.0f, -80.0f, 33.0f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1.0f, 2.0f, 3.0f)), {1.0f, 2.0f, 3.0f}, 1e-5f));
}

TEST(QuaternionTest, EqualityMeansTheSameRotationWithTheSameSign) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // A turn of 0.1° gives a dot product of cos 0.05°, about 1 - 3.8e-7, inside the 1e-6
    // tolerance. A turn of 1° gives about 1 - 3.8e-5, which is outside it.
    EXPECT_TRUE(q == q * Quaternion::AngleAxis(0.1f, Vector3::up()));
    EXPECT_FALSE(q == q * Quaternion::AngleAxis(1.0f, Vector3::up()));
    // The negated quaternion gives a dot product of about -1, so == rejects it although Angle
    // reports 0 for such a pair. Code that must accept either sign should compare with Angle.
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
}

}  // namespace
}  // namespace engine
