/*
 * Builds projection and look-at matrices, inverts 4×4 matrices and prints them. The builders write
 * single fields over a zero or identity start, and that start decides whether w depends on depth.
 * Inverse and Determinant work from the same twelve 2×2 minors, so a change to the naming or signs
 * in one has to be mirrored in the other.
 */
#include "engine/math/Matrix4x4.h"

#include <ostream>

namespace engine {

// The matrix starts at zero, so m33 stays 0 and m32 = -1 makes clip w equal to -z. With fov 90,
// aspect 1, near 1 and far 3, m22 is -2 and m23 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives
// 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / deltaZ;
    m.m23 = 2.0f * zNear * zFar / deltaZ;
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Identity keeps the bottom row at 0, 0, 0, 1, so w stays 1 and depth remains linear.
    Matrix4x4 m = identity();
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    Vector3 z = to - from;
    float zMag = z.Magnitude();
    Vector3 x = Vector3::Cross(up, z);
    float xMag = x.Magnitude();
    Matrix4x4 m;
    // x still carries z's length here, so its limit is scaled by zMag; this matches testing the
    // cross product of up with a unit z.
    if (zMag < Vector3::kEpsilon || xMag < Vector3::kEpsilon * zMag) {
        // Degenerate view: fall back on LookRotation's rules for a zero or vertical direction.
        m = Rotate(Quaternion::LookRotation(z, up));
    } else {
        z = z / zMag;
        x = x / xMag;
        Vector3 y = Vector3::Cross(z, x);
        m = {Vector4(x), Vector4(y), Vector4(z), {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    // Both branches leave the translation at zero, so the position goes in last.
    m.m03 = from.x;
    m.m13 = from.y;
    m.m23 = from.z;
    return m;
}

// Laplace expansion by 2×2 minors of the top two rows and of the bottom two rows.
Matrix4x4 Matrix4x4::Inverse() const {
    float s0 = m00 * m11 - m10 * m01;
    float s1 = m00 * m12 - m10 * m02;
    float s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02;
    float s4 = m01 * m13 - m11 * m03;
    float s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23;
    float c4 = m21 * m33 - m31 * m23;
    float c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23;
    float c1 = m20 * m32 - m30 * m22;
    float c0 = m20 * m31 - m30 * m21;
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero or a non-finite value stops here; a tiny finite determinant still goes on
    // to the division.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    float inv = 1.0f / det;
    Matrix4x4 r;
    // Signed cofactors, already transposed: columns 0 and 1 of the result use the lower minors c,
    // columns 2 and 3 the upper minors s.
    r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * inv;
    r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * inv;
    r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * inv;
    r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * inv;
    r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * inv;
    r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * inv;
    r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * inv;
    r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * inv;
    r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * inv;
    r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * inv;
    r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * inv;
    r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * inv;
    r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * inv;
    r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * inv;
    r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * inv;
    r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * inv;
    return r;
}

// For Scale(1, 2, 3) the only non-zero product is s0 * c5 = 2 * 3 = 6.
float Matrix4x4::Determinant() const {
    float s0 = m00 * m11 - m10 * m01;
    float s1 = m00 * m12 - m10 * m02;
    float s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02;
    float s4 = m01 * m13 - m11 * m03;
    float s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23;
    float c4 = m21 * m33 - m31 * m23;
    float c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23;
    float c1 = m20 * m32 - m30 * m22;
    float c0 = m20 * m31 - m30 * m21;
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row) {
        Vector4 r = m.GetRow(row);
        os << (row == 0 ? "[" : " ") << r.x << ' ' << r.y << ' ' << r.z << ' ' << r.w << (row == 3 ? "]" : "\n");
    }
    return os;
}

}  // namespace engine
