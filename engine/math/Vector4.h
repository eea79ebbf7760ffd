#pragma once
// 4D vector with the original engine's semantics (approximate ==, normalise guard of 1e-5).
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A 4D vector of floats: homogeneous points, shader parameters, matrix rows and columns.
struct Vector4 {
    /// Length below which Normalize gives zero; also the tolerance of ==.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;  ///< x component
    float y = 0.0f;  ///< y component
    float z = 0.0f;  ///< z component
    float w = 0.0f;  ///< w component

    /// The zero vector.
    constexpr Vector4() = default;
    /// From components.
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    /// (x, y, z, 0).
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    /// (x, y, 0, 0).
    constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
    /// A Vector3 converts implicitly with w = 0.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    /// A Vector2 converts implicitly with z = w = 0.
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    /// Converts implicitly to a Vector3 by dropping w.
    constexpr operator Vector3() const { return {x, y, z}; }
    /// Converts implicitly to a Vector2 by dropping z and w.
    constexpr operator Vector2() const { return {x, y}; }

    ///@name Constants
    /// All components 0.
    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// All components 1.
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// All components +infinity.
    static constexpr Vector4 positiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    /// All components -infinity.
    static constexpr Vector4 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    ///@name Components
    /// Component by index (0 = x ... 3 = w); throws std::out_of_range otherwise.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Invalid Vector4 index!");
        }
    }
    /// Component by index, read-only.
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }
    /// Sets every component.
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    ///@name Length
    /// Length.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Squared length: cheaper than Magnitude for comparisons.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// This vector with length 1, or zero when its length is not above kEpsilon.
    Vector4 Normalized() const { return Normalize(*this); }
    /// Makes this vector length 1, or zero when its length is not above kEpsilon.
    void Normalize() { *this = Normalize(*this); }
    /// v with length 1, or zero when its length is not above kEpsilon.
    static Vector4 Normalize(Vector4 v) {
        float mag = v.Magnitude();
        return mag > kEpsilon ? Vector4(v.x / mag, v.y / mag, v.z / mag, v.w / mag) : zero();
    }

    ///@name Products and measures
    /// Dot product.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Component-wise product.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    /// Multiplies this vector component-wise by scale.
    void Scale(Vector4 scale) { *this = Scale(*this, scale); }
    /// Part of a along b.
    static constexpr Vector4 Project(Vector4 a, Vector4 b) {
        float f = Dot(a, b) / Dot(b, b);
        return {b.x * f, b.y * f, b.z * f, b.w * f};
    }
    /// Distance between two points.
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    /// Component-wise minimum.
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    /// Component-wise maximum.
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    ///@name Interpolation
    /// a + (b − a) × t with t clamped to [0, 1].
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Lerp with t unclamped.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 to = target - current;
        float sqDist = to.SqrMagnitude();
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + to / std::sqrt(sqDist) * maxDistanceDelta;
    }

    ///@name Operators
    /// Adds b.
    constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    /// Subtracts b.
    constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    /// Multiplies by d.
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    /// Divides by d.
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    /// Component-wise sum.
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    /// Component-wise difference.
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    /// Negation.
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    /// Scaled by d.
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    /// Scaled by d.
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    /// Divided by d.
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    /// Approximate: true when the squared distance is below kEpsilon².
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < kEpsilon * kEpsilon; }

    /// "(x, y, z, w)" with two decimals.
    std::string ToString() const;
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
