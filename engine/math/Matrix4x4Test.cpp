/*
 * Checks the matrix type against values worked out by hand and against equivalent routes through
 * Quaternion. The cases fix the conventions that callers depend on: column-major indexing, column
 * vectors with the right operand applied first, and OpenGL clip depth. Most comparisons go through
 * Near with a tolerance, since the trigonometry and divisions round.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

// Builds a matrix from rows, which reads like the maths on paper.
Matrix4x4 Rows(Vector4 r0, Vector4 r1, Vector4 r2, Vector4 r3) {
    // The constructor takes columns, so the rows go in as columns and the transpose puts them in
    // place.
    return Matrix4x4(r0, r1, r2, r3).Transpose();
}

TEST(Matrix4x4Test, ElementsAreRowColumnAndStoredColumnMajor) {
    Matrix4x4 m;
    m(1, 3) = 5.0f;
    m(3, 0) = 7.0f;
    EXPECT_EQ(m.m13, 5.0f);
    EXPECT_EQ(m[13], 5.0f);  // row + column × 4
    EXPECT_EQ(m.m30, 7.0f);
    EXPECT_EQ(m[3], 7.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(0.0f, 5.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.GetRow(3), Vector4(7.0f, 0.0f, 0.0f, 0.0f));
    m.SetRow(2, {1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(m.m21, 2.0f);
    EXPECT_EQ(m.m23, 4.0f);
    // Row 4 has to be rejected before the index is formed: 4 + 0 × 4 = 4 is a valid flat index and
    // would silently reach m01.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_EQ(Matrix4x4::Translate({1.0f, 2.0f, 3.0f}).GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Matrix4x4Test, TRSScalesThenRotatesThenTranslates) {
    // A quarter turn about Y takes +Z to +X and +X to -Z, so right becomes (2, 0, 0), then (0, 0,
    // -2), then (1, 2, 1) once translated.
    const Matrix4x4 m =
        Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::AngleAxis(90.0f, Vector3::up()), {2.0f, 2.0f, 2.0f});
    struct Case {
        Vector3 point, expected;
    };
    const Case cases[] = {
        {Vector3::zero(), {1.0f, 2.0f, 3.0f}},
        {Vector3::forward(), {3.0f, 2.0f, 3.0f}},  // (0, 0, 2) turned to (2, 0, 0)
        {Vector3::right(), {1.0f, 2.0f, 1.0f}},
        {{0.0f, 1.0f, 1.0f}, {3.0f, 4.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(c.point), c.expected, 1e-5f)) << c.point;
        // The bottom row of a TRS matrix is 0, 0, 0, 1, so the divide by w changes nothing and
        // both methods must agree.
        EXPECT_TRUE(Near(m.MultiplyPoint(c.point), c.expected, 1e-5f)) << c.point;
    }
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), {2.0f, 0.0f, 0.0f}, 1e-5f));  // no translation

    const Quaternion q = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    // Unequal scales expose the order: up is stretched to (0, 2, 0) by its own axis and then
    // turned to (-2, 0, 0). Scaling after the turn would use the x factor and give (-1, 0, 0).
    const Matrix4x4 skewed = Matrix4x4::TRS(Vector3::zero(), q, {1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(Near(skewed.MultiplyVector(Vector3::up()), {-2.0f, 0.0f, 0.0f}, 1e-5f));
    EXPECT_TRUE(Near(
        skewed, Matrix4x4::Translate(Vector3::zero()) * Matrix4x4::Rotate(q) * Matrix4x4::Scale({1.0f, 2.0f, 3.0f})));
    // The rotation contributes a factor of 1, which leaves 1 × 2 × 3.
    EXPECT_TRUE(Near(skewed.Determinant(), 6.0f, 1e-5f));
}

TEST(Matrix4x4Test, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 t = Matrix4x4::Translate({0.0f, 0.0f, 5.0f});
    const Quaternion q = Quaternion::AngleAxis(90.0f, Vector3::up());
    const Matrix4x4 r = Matrix4x4::Rotate(q);
    const Vector3 p(1.0f, 0.0f, 0.0f);
    // Here p turns to (0, 0, -1) and then moves to (0, 0, 4); in the swapped product below it
    // moves to (1, 0, 5) first and then turns to (5, 0, -1).
    EXPECT_TRUE(Near((t * r).MultiplyPoint(p), Vector3(0.0f, 0.0f, 5.0f) + q * p, 1e-5f));
    EXPECT_TRUE(Near((r * t).MultiplyPoint(p), q * (p + Vector3(0.0f, 0.0f, 5.0f)), 1e-5f));
    // The fourth component multiplies column 3, so w = 1 picks up the translation and w = 0 does
    // not.
    EXPECT_TRUE(Near(t * Vector4(1.0f, 1.0f, 1.0f, 1.0f), {1.0f, 1.0f, 6.0f, 1.0f}));
    EXPECT_TRUE(Near(t * Vector4(1.0f, 1.0f, 1.0f, 0.0f), {1.0f, 1.0f, 1.0f, 0.0f}));
}

TEST(Matrix4x4Test, InverseOfHandWorkedMatrices) {
    struct Case {
        Matrix4x4 m, inverse;
    };
    // The shear and perspective rows cover off-diagonal terms, and the perspective one also has
    // m33 = 0 and a bottom row that is not affine.
    const Case cases[] = {
        {Matrix4x4::Translate({1.0f, 2.0f, 3.0f}), Matrix4x4::Translate({-1.0f, -2.0f, -3.0f})},
        {Matrix4x4::Scale({2.0f, 4.0f, 8.0f}), Matrix4x4::Scale({0.5f, 0.25f, 0.125f})},
        {Rows({1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 3}, {0, 0, 0, 1}),
         Rows({1, -2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -3}, {0, 0, 0, 1})},
        // The perspective matrix of fov 90, aspect 1, near 1, far 3.
        {Rows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}),
         Rows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, -1}, {0, 0, -1.0f / 3.0f, 2.0f / 3.0f})},
        {Matrix4x4::identity(), Matrix4x4::identity()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.m.Inverse(), c.inverse, 1e-6f)) << c.m;
    }
    // The zero y scale makes the determinant exactly 0, which takes the early return of the zero
    // matrix.
    EXPECT_TRUE(Near(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).Inverse(), Matrix4x4::zero(), 0.0f));  // singular
}

TEST(Matrix4x4Test, InverseUndoesAGeneralTransform) {
    const Matrix4x4 m =
        Matrix4x4::TRS({-3.0f, 7.0f, 0.5f}, Quaternion::Euler(30.0f, -50.0f, 170.0f), {0.5f, 2.0f, 1.5f});
    const Matrix4x4 inv = m.Inverse();
    // Checking both orders confirms a left and a right inverse.
    EXPECT_TRUE(Near(m * inv, Matrix4x4::identity(), 1e-5f));
    EXPECT_TRUE(Near(inv * m, Matrix4x4::identity(), 1e-5f));
    const Vector3 p(4.0f, -1.0f, 2.0f);
    // The inverse of an affine matrix is affine too, so the method that ignores the bottom row is
    // enough for the round trip.
    EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-5f));
    EXPECT_TRUE(Near(m.Transpose().Transpose(), m, 0.0f));
    EXPECT_EQ(m.Transpose().m12, m.m21);
}

TEST(Matrix4x4Test, PerspectiveUsesOpenGLClipSpace) {
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 3.0f);
    EXPECT_TRUE(Near(p, Rows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}), 1e-6f));
    struct Case {
        Vector3 view, ndc;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}},  // near plane
        {{0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 1.0f}},   // far plane
        {{1.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}},  // 45° off axis: the frustum corner
        {{-3.0f, 3.0f, -3.0f}, {-1.0f, 1.0f, 1.0f}}, {{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 0.5f}},  // depth is not linear
    };
    // The last case shows the depth curve: z = -2 gives clip z = 4 - 3 = 1 and w = 2, hence 0.5
    // although the point lies midway between the planes.
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc, 1e-5f)) << c.view;
    }
    // The cotangent of 30° is 1.7320508, and aspect 2 halves it for m00. Depth terms are 1000.3 /
    // -999.7 and 600 / -999.7.
    const Matrix4x4 wide = Matrix4x4::Perspective(60.0f, 2.0f, 0.3f, 1000.0f);
    EXPECT_TRUE(Near(wide.m11, 1.7320508f, 1e-5f));
    EXPECT_TRUE(Near(wide.m00, 0.8660254f, 1e-5f));
    EXPECT_TRUE(Near(wide.m22, -1.0006002f, 1e-6f));
    EXPECT_TRUE(Near(wide.m23, -0.6001800f, 1e-6f));
    EXPECT_EQ(wide.m32, -1.0f);
    EXPECT_EQ(wide.m33, 0.0f);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-2.0f, 2.0f, -1.0f, 1.0f, 0.1f, 10.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint({2.0f, 1.0f, -0.1f}), {1.0f, 1.0f, -1.0f}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({-2.0f, -1.0f, -10.0f}), {-1.0f, -1.0f, 1.0f}, 1e-5f));
    // z = -5.05 is midway between 0.1 and 10 and lands on 0, since orthographic depth is linear.
    EXPECT_TRUE(Near(o.MultiplyPoint({1.0f, 0.0f, -5.05f}), {0.5f, 0.0f, 0.0f}, 1e-5f));
}

TEST(Matrix4x4Test, LookAtPlacesAndTurnsLikeLookRotation) {
    // The target lies straight along +Z, so no turn is needed and only the translation remains.
    EXPECT_TRUE(Near(Matrix4x4::LookAt({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 10.0f}, Vector3::up()),
                     Matrix4x4::Translate({1.0f, 2.0f, 3.0f}), 1e-6f));
    const Vector3 from(1.0f, 0.0f, 0.0f);
    const Vector3 to(4.0f, 2.0f, -1.0f);
    EXPECT_TRUE(Near(Matrix4x4::LookAt(from, to, Vector3::up()),
                     Matrix4x4::TRS(from, Quaternion::LookRotation(to - from), Vector3::one()), 1e-5f));
    // Looking straight up falls back on LookRotation's rule.
    EXPECT_TRUE(Near(Matrix4x4::LookAt(from, from + Vector3::up(), Vector3::up()),
                     Matrix4x4::TRS(from, Quaternion::LookRotation(Vector3::up()), Vector3::one()), 1e-5f));
}

}  // namespace
}  // namespace engine
