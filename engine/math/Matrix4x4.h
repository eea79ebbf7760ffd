#pragma once
// 4×4 float matrix stored column-major like the original engine; projections follow OpenGL clip conventions
// (camera looking down -Z in view space, clip z in [-w, w]).
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A transformation matrix. mRC is row R, column C; memory order is column by column (m00, m10, m20, m30, m01...).
/// Points are column vectors: `a * b` applies b first, and the translation sits in column 3.
struct Matrix4x4 {
    ///@name Elements (column-major order)
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;  ///< column 0
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;  ///< column 1
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;  ///< column 2
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;  ///< column 3

    /// The zero matrix.
    constexpr Matrix4x4() = default;
    /// From four columns.
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w) {}

    ///@name Constants
    /// All elements 0.
    static constexpr Matrix4x4 zero() { return {}; }
    /// The identity matrix.
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    ///@name Element access
    /// Element at row, column (each 0..3); throws std::out_of_range otherwise.
    float& operator()(int row, int column) { return (*this)[IndexOf(row, column)]; }
    /// Element at row, column, read-only.
    float operator()(int row, int column) const { return (*this)[IndexOf(row, column)]; }
    /// Element by column-major index 0..15 (index = row + column × 4); throws std::out_of_range otherwise.
    float& operator[](int index) {
        if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
        return this->*kElements[index];
    }
    /// Component by index, read-only.
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }
    /// Column by index 0..3; throws std::out_of_range otherwise.
    constexpr Vector4 GetColumn(int index) const {
        switch (index) {
            case 0:
                return {m00, m10, m20, m30};
            case 1:
                return {m01, m11, m21, m31};
            case 2:
                return {m02, m12, m22, m32};
            case 3:
                return {m03, m13, m23, m33};
            default:
                throw std::out_of_range("Invalid column index!");
        }
    }
    /// Row by index 0..3; throws std::out_of_range otherwise.
    constexpr Vector4 GetRow(int index) const {
        switch (index) {
            case 0:
                return {m00, m01, m02, m03};
            case 1:
                return {m10, m11, m12, m13};
            case 2:
                return {m20, m21, m22, m23};
            case 3:
                return {m30, m31, m32, m33};
            default:
                throw std::out_of_range("Invalid row index!");
        }
    }
    /// Sets a column (index 0..3).
    void SetColumn(int index, Vector4 column) {
        (*this)(0, index) = column.x;
        (*this)(1, index) = column.y;
        (*this)(2, index) = column.z;
        (*this)(3, index) = column.w;
    }
    /// Sets a row (index 0..3).
    void SetRow(int index, Vector4 row) {
        (*this)(index, 0) = row.x;
        (*this)(index, 1) = row.y;
        (*this)(index, 2) = row.z;
        (*this)(index, 3) = row.w;
    }
    /// The translation part (column 3).
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    ///@name Builders
    /// Translation, then rotation, then scale applied to a point: T × R × S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        Matrix4x4 m = Rotate(rotation);
        m.m00 *= scale.x;
        m.m10 *= scale.x;
        m.m20 *= scale.x;
        m.m01 *= scale.y;
        m.m11 *= scale.y;
        m.m21 *= scale.y;
        m.m02 *= scale.z;
        m.m12 *= scale.z;
        m.m22 *= scale.z;
        m.m03 = position.x;
        m.m13 = position.y;
        m.m23 = position.z;
        return m;
    }
    /// A translation by v.
    static constexpr Matrix4x4 Translate(Vector3 v) {
        Matrix4x4 m = identity();
        m.m03 = v.x;
        m.m13 = v.y;
        m.m23 = v.z;
        return m;
    }
    /// Component-wise product.
    static constexpr Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 m;
        m.m00 = v.x;
        m.m11 = v.y;
        m.m22 = v.z;
        m.m33 = 1.0f;
        return m;
    }
    /// The rotation matrix of q (assumed unit length).
    static constexpr Matrix4x4 Rotate(Quaternion q) {
        float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
        float xx = q.x * x, yy = q.y * y, zz = q.z * z;
        float xy = q.x * y, xz = q.x * z, yz = q.y * z;
        float wx = q.w * x, wy = q.w * y, wz = q.w * z;
        return {{1.0f - (yy + zz), xy + wz, xz - wy, 0.0f},
                {xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f},
                {xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    /// OpenGL-style perspective projection: fov is the vertical field of view in degrees, aspect = width / height;
    /// view-space z = -zNear maps to clip z / w = -1 and z = -zFar to +1.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// OpenGL-style orthographic projection of the view-space box to clip space [-1, 1]³ (z = -zNear → -1).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// The object-to-world matrix of something at `from` looking at `to` (its Z towards the target, its Y as
    /// close to `up` as it can be), like TRS(from, Quaternion::LookRotation(to - from, up), one).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    ///@name Algebra
    /// The inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    /// The inverse of m; the zero matrix when m is singular.
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.Inverse(); }
    /// Rows and columns swapped.
    constexpr Matrix4x4 Transpose() const {
        return {{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}};
    }
    /// m with rows and columns swapped.
    static constexpr Matrix4x4 Transpose(const Matrix4x4& m) { return m.Transpose(); }
    /// The determinant (the volume scale; 0 when singular).
    float Determinant() const;

    ///@name Transforming
    /// Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const {
        float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
        float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
        float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
        float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
        return {x * w, y * w, z * w};
    }
    /// Affine transform of a point (ignores the bottom row): cheaper when the matrix is no projection.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    /// Transform of a direction (no translation).
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    ///@name Operators
    /// Product: applies b first, then a.
    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        r.m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20 + a.m03 * b.m30;
        r.m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21 + a.m03 * b.m31;
        r.m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22 + a.m03 * b.m32;
        r.m03 = a.m00 * b.m03 + a.m01 * b.m13 + a.m02 * b.m23 + a.m03 * b.m33;
        r.m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20 + a.m13 * b.m30;
        r.m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21 + a.m13 * b.m31;
        r.m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22 + a.m13 * b.m32;
        r.m13 = a.m10 * b.m03 + a.m11 * b.m13 + a.m12 * b.m23 + a.m13 * b.m33;
        r.m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20 + a.m23 * b.m30;
        r.m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21 + a.m23 * b.m31;
        r.m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22 + a.m23 * b.m32;
        r.m23 = a.m20 * b.m03 + a.m21 * b.m13 + a.m22 * b.m23 + a.m23 * b.m33;
        r.m30 = a.m30 * b.m00 + a.m31 * b.m10 + a.m32 * b.m20 + a.m33 * b.m30;
        r.m31 = a.m30 * b.m01 + a.m31 * b.m11 + a.m32 * b.m21 + a.m33 * b.m31;
        r.m32 = a.m30 * b.m02 + a.m31 * b.m12 + a.m32 * b.m22 + a.m33 * b.m32;
        r.m33 = a.m30 * b.m03 + a.m31 * b.m13 + a.m32 * b.m23 + a.m33 * b.m33;
        return r;
    }
    /// m times the column vector v.
    friend constexpr Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    /// Approximate, column by column like Vector4's ==.
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
               a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
    }

private:
    static int IndexOf(int row, int column) {
        if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
        return row + column * 4;
    }
    // Member pointers keep the named fields and still allow indexing without type punning.
    static constexpr float Matrix4x4::*kElements[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
        &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
