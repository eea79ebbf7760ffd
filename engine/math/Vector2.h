#pragma once
// 2D vector with the original engine's semantics (approximate ==, normalise guard of 1e-5).
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

/// A 2D vector or point of floats. Used for UI positions, input axes and texture coordinates.
struct Vector2 {
    /// Length below which Normalize gives zero; also the tolerance of ==.
    static constexpr float kEpsilon = 0.00001f;
    /// Squared-length product below which Angle gives 0.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;  ///< x component
    float y = 0.0f;  ///< y component

    /// The zero vector.
    constexpr Vector2() = default;
    /// From components.
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    ///@name Constants
    /// All components 0.
    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    /// All components 1.
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    /// Up: +y.
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    /// Down: -y.
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    /// Left: -x.
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    /// Right: +x.
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    /// All components +infinity.
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    /// All components -infinity.
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    ///@name Components
    /// Component by index (0 = x, 1 = y); throws std::out_of_range otherwise.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Invalid Vector2 index!");
        }
    }
    /// Component by index, read-only.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }
    /// Sets every component.
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    ///@name Length
    /// Length.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    /// Squared length: cheaper than Magnitude for comparisons.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// This vector with length 1, or zero when its length is not above kEpsilon.
    Vector2 Normalized() const { return Normalize(*this); }
    /// Makes this vector length 1, or zero when its length is not above kEpsilon.
    void Normalize() { *this = Normalize(*this); }
    /// v with length 1, or zero when its length is not above kEpsilon.
    static Vector2 Normalize(Vector2 v) {
        float mag = v.Magnitude();
        return mag > kEpsilon ? Vector2(v.x / mag, v.y / mag) : zero();
    }

    ///@name Products and measures
    /// Dot product.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Multiplies this vector component-wise by scale.
    void Scale(Vector2 scale) {
        x *= scale.x;
        y *= scale.y;
    }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    /// Unsigned angle between the two directions in degrees, in [0, 180]; 0 when either is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    /// Angle from `from` to `to` in degrees, positive counter-clockwise, in [-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    /// v turned 90° counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    /// inDirection mirrored about the line whose normal is inNormal.
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    /// Component-wise minimum.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    /// Component-wise maximum.
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    /// vector shortened to maxLength when longer.
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength) {
        float sqrMag = vector.SqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            float mag = std::sqrt(sqrMag);
            return {vector.x / mag * maxLength, vector.y / mag * maxLength};
        }
        return vector;
    }

    ///@name Interpolation
    /// a + (b − a) × t with t clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Lerp with t unclamped.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        float toX = target.x - current.x;
        float toY = target.y - current.y;
        float sqDist = toX * toX + toY * toY;
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        float dist = std::sqrt(sqDist);
        return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta};
    }
    /// Critically damped spring towards target, like Mathf::SmoothDamp; maxSpeed caps the speed.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    ///@name Operators (component-wise where both sides are vectors)
    /// Adds b.
    constexpr Vector2& operator+=(Vector2 b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    /// Subtracts b.
    constexpr Vector2& operator-=(Vector2 b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    /// Multiplies by d.
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    /// Divides by d.
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }
    /// Component-wise sum.
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    /// Component-wise difference.
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    /// Component-wise product.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise quotient.
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    /// Negation.
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    /// Scaled by d.
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    /// Scaled by d.
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    /// Divided by d.
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    /// Approximate: true when the squared distance is below kEpsilon².
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }

    /// "(x, y)" with two decimals.
    std::string ToString() const;
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace engine
