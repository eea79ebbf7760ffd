#pragma once
// 3D vector with the original engine's semantics: left-handed, Y up, Z forward; approximate ==; normalise guard 1e-5.
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A 3D vector or point of floats in a left-handed, Y-up, Z-forward space (x right, y up, z forward).
struct Vector3 {
    /// Length below which Normalize gives zero; also the tolerance of ==.
    static constexpr float kEpsilon = 0.00001f;
    /// Squared-length product below which Angle gives 0.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;  ///< x component (right)
    float y = 0.0f;  ///< y component (up)
    float z = 0.0f;  ///< z component (forward)

    /// The zero vector.
    constexpr Vector3() = default;
    /// From components.
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    /// (x, y, 0).
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    /// A Vector2 converts implicitly with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    /// Converts implicitly to a Vector2 by dropping z.
    constexpr operator Vector2() const { return {x, y}; }

    ///@name Constants
    /// All components 0.
    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    /// All components 1.
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    /// Up: +y.
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    /// Down: -y.
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    /// Left: -x.
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    /// Right: +x.
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    /// Forward: +z.
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    /// Back: -z.
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    /// All components +infinity.
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    /// All components -infinity.
    static constexpr Vector3 negativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    ///@name Components
    /// Component by index (0 = x, 1 = y, 2 = z); throws std::out_of_range otherwise.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Invalid Vector3 index!");
        }
    }
    /// Component by index, read-only.
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }
    /// Sets every component.
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    ///@name Length
    /// Length.
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// Squared length: cheaper than Magnitude for comparisons.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Length of v.
    static float Magnitude(Vector3 v) { return v.Magnitude(); }
    /// Squared length of v.
    static constexpr float SqrMagnitude(Vector3 v) { return v.SqrMagnitude(); }
    /// This vector with length 1, or zero when its length is not above kEpsilon.
    Vector3 Normalized() const { return Normalize(*this); }
    /// Makes this vector length 1, or zero when its length is not above kEpsilon.
    void Normalize() { *this = Normalize(*this); }
    /// v with length 1, or zero when its length is not above kEpsilon.
    static Vector3 Normalize(Vector3 v) {
        float mag = v.Magnitude();
        return mag > kEpsilon ? Vector3(v.x / mag, v.y / mag, v.z / mag) : zero();
    }

    ///@name Products and measures
    /// Dot product.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product; in this left-handed space Cross(right, up) = forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Multiplies this vector component-wise by scale.
    void Scale(Vector3 scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    /// Distance between two points.
    static float Distance(Vector3 a, Vector3 b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        float dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    /// Unsigned angle between the two directions in degrees, in [0, 180]; 0 when either is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    /// Angle from `from` to `to` in degrees, in [-180, 180], positive for a clockwise turn seen from the tip of
    /// axis (about up, forward to right is +90). A turn whose plane contains the axis counts as positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    /// Part of vector along onNormal (zero when onNormal is zero).
    static Vector3 Project(Vector3 vector, Vector3 onNormal) {
        float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) return zero();
        float dot = Dot(vector, onNormal);
        return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
    }
    /// vector with its part along planeNormal removed (vector itself when planeNormal is zero).
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
        float sqrMag = Dot(planeNormal, planeNormal);
        if (sqrMag < Mathf::Epsilon) return vector;
        float dot = Dot(vector, planeNormal);
        return {vector.x - planeNormal.x * dot / sqrMag, vector.y - planeNormal.y * dot / sqrMag,
                vector.z - planeNormal.z * dot / sqrMag};
    }
    /// inDirection mirrored about the plane whose normal is inNormal.
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                factor * inNormal.z + inDirection.z};
    }
    /// Component-wise minimum.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// vector shortened to maxLength when longer.
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength) {
        float sqrMag = vector.SqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            float mag = std::sqrt(sqrMag);
            return {vector.x / mag * maxLength, vector.y / mag * maxLength, vector.z / mag * maxLength};
        }
        return vector;
    }

    ///@name Interpolation
    /// a + (b − a) × t with t clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Lerp with t unclamped.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        float toX = target.x - current.x;
        float toY = target.y - current.y;
        float toZ = target.z - current.z;
        float sqDist = toX * toX + toY * toY + toZ * toZ;
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        float dist = std::sqrt(sqDist);
        return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta,
                current.z + toZ / dist * maxDistanceDelta};
    }
    /// Turns a towards b by the angle and lerps the length, t clamped to [0, 1]. Opposite directions turn
    /// about an axis perpendicular to a; a (nearly) zero end falls back to Lerp.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Slerp with t unclamped.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    /// Critically damped spring towards target, like Mathf::SmoothDamp; maxSpeed caps the speed.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    ///@name Operators
    /// Adds b.
    constexpr Vector3& operator+=(Vector3 b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    /// Subtracts b.
    constexpr Vector3& operator-=(Vector3 b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    /// Multiplies by d.
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    /// Divides by d.
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }
    /// Component-wise sum.
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    /// Component-wise difference.
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    /// Negation.
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    /// Scaled by d.
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    /// Scaled by d.
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    /// Divided by d.
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    /// Approximate: true when the squared distance is below kEpsilon² (1e-10).
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        float dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
    }

    /// "(x, y, z)" with two decimals.
    std::string ToString() const;
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace engine
