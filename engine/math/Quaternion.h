#pragma once
// Rotations as unit quaternions (x, y, z, w), with the original engine's conventions: left-handed, Y up, Z forward,
// Euler angles in degrees applied Z first, then X, then Y, and read back each in [0, 360).
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A rotation. All angles are in degrees. Composition `a * b` applies b first, then a; `q * v` rotates v.
/// A positive angle about an axis turns clockwise seen from the axis tip (90° about up takes forward to right).
struct Quaternion {
    /// Tolerance of == (on the dot product).
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;  ///< x of the vector part
    float y = 0.0f;  ///< y of the vector part
    float z = 0.0f;  ///< z of the vector part
    float w = 1.0f;  ///< scalar part (identity by default)

    /// The identity rotation.
    constexpr Quaternion() = default;
    /// From components.
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    /// The rotation that does nothing.
    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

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
                throw std::out_of_range("Invalid Quaternion index!");
        }
    }
    /// Component by index, read-only.
    float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }
    /// Sets every component.
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    ///@name Construction
    /// Rotation by z degrees about Z, then x about X, then y about Y (all in world axes).
    static Quaternion Euler(float x, float y, float z);
    /// Euler with the angles as a vector (degrees).
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Rotation by angle degrees about axis (any length); identity when axis is (nearly) zero.
    static Quaternion AngleAxis(float angle, Vector3 axis) {
        float mag = axis.Magnitude();
        if (mag <= 0.000001f) return identity();
        float half = angle * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half) / mag;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }
    /// Rotation whose forward (Z) is `forward` and whose up (Y) is as close to `upwards` as it can be.
    /// Zero forward gives identity; forward parallel to upwards (or zero upwards) gives
    /// FromToRotation(Vector3::forward(), forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    /// Shortest rotation taking the direction fromDirection to toDirection; identity when either is zero.
    /// Opposite directions turn 180° about an axis perpendicular to them.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    /// Sets this to LookRotation(view, up).
    void SetLookRotation(Vector3 view, Vector3 up = Vector3::up()) { *this = LookRotation(view, up); }
    /// Sets this to FromToRotation(fromDirection, toDirection).
    void SetFromToRotation(Vector3 fromDirection, Vector3 toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }

    ///@name Reading back
    /// Euler angles (x, y, z) in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
    /// x comes back in [0, 90] or [270, 360); at x = ±90 (gimbal lock) the whole turn about Y is put in y and z is 0.
    /// An angle within 1e-4 rad (0.0057°) below 360 is float noise and reads as 0.
    Vector3 EulerAngles() const;
    /// Sets this to Euler(euler).
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    /// Angle in degrees, in [0, 360], and unit axis of this rotation; the axis is (1, 0, 0) for no rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    ///@name Algebra
    /// Dot product.
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// The opposite rotation (the conjugate: rotations are kept unit length).
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    /// Angle in degrees between two rotations, in [0, 180]; 0 when they are (nearly) equal.
    static float Angle(Quaternion a, Quaternion b) {
        float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
        return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
    }
    /// q scaled to unit length; identity when its length is (nearly) zero.
    static Quaternion Normalize(Quaternion q) {
        float mag = std::sqrt(Dot(q, q));
        if (mag < Mathf::Epsilon) return identity();
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    /// Scales this to unit length (identity when nearly zero).
    void Normalize() { *this = Normalize(*this); }
    /// This rotation at unit length (identity when nearly zero).
    Quaternion Normalized() const { return Normalize(*this); }

    ///@name Interpolation (all take the shorter way round)
    /// Spherical interpolation, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Spherical interpolation, t unclamped (t = 2 turns twice as far).
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation, t clamped to [0, 1]: cheaper than Slerp, not constant speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Lerp with t unclamped.
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
        float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        Quaternion r(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                     a.w + (sign * b.w - a.w) * t);
        return Normalize(r);
    }
    /// Turns from towards to by at most maxDegreesDelta degrees (negative turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
    }

    ///@name Operators
    /// Composition: the rotation b followed by a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    /// Composes with b (b applied first).
    constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    /// point rotated by rotation.
    friend constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
        float x2 = rotation.x * 2.0f;
        float y2 = rotation.y * 2.0f;
        float z2 = rotation.z * 2.0f;
        float xx = rotation.x * x2;
        float yy = rotation.y * y2;
        float zz = rotation.z * z2;
        float xy = rotation.x * y2;
        float xz = rotation.x * z2;
        float yz = rotation.y * z2;
        float wx = rotation.w * x2;
        float wy = rotation.w * y2;
        float wz = rotation.w * z2;
        return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
                (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
                (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
    }
    /// Approximate: the same rotation within about 0.16°. q and -q (the same rotation) compare unequal,
    /// as in the original engine.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }

    /// "(x, y, z, w)" with five decimals.
    std::string ToString() const;
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine
