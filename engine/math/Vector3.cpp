/*
 * Implements spherical interpolation, a damped spring step and text output for Vector3.
 * SlerpUnclamped handles short, parallel and opposite inputs first, then turns the unit direction
 * of a with RotateAbout and scales it to the interpolated length. SmoothDamp carries its state
 * between calls in the caller's currentVelocity.
 */
#include "engine/math/Vector3.h"

#include <cstdio>
#include <ostream>

namespace engine {

namespace {

// v turned by angle radians about the unit axis, the same turn as Quaternion::AngleAxis.
Vector3 RotateAbout(Vector3 v, Vector3 axis, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    Vector3 k = Vector3::Cross(axis, v);
    float along = Vector3::Dot(axis, v) * (1.0f - c);
    // Rodrigues' rotation formula; it keeps the length of v only if axis has length 1.
    return {v.x * c + k.x * s + axis.x * along, v.y * c + k.y * s + axis.y * along, v.z * c + k.z * s + axis.z * along};
}

// A unit vector perpendicular to the unit vector n, picked from the plane of its two largest components.
Vector3 AnyPerpendicular(Vector3 n) {
    constexpr float kOneOverSqrt2 = 0.70710678f;
    // Either y² + z² exceeds a half here, or x² + y² is at least about a half below, so neither
    // root comes near zero.
    if (std::fabs(n.z) > kOneOverSqrt2) {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0.0f, -n.z * k, n.y * k};
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0.0f};
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float aMag = a.Magnitude();
    float bMag = b.Magnitude();
    if (aMag < kEpsilon || bMag < kEpsilon) return LerpUnclamped(a, b, t);
    // Length and direction are interpolated apart: (2, 0, 0) to (0, 4, 0) at t = 0.5 gives length
    // 3 at 45 degrees.
    float mag = aMag + (bMag - aMag) * t;
    float dot = Dot(a, b) / (aMag * bMag);
    // Nearly parallel vectors have a cross product too small for a reliable axis, and rounding
    // could push dot above 1, where acos gives NaN.
    if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 from = a / aMag;
    // Opposite vectors define no single plane of turn, so any perpendicular axis serves for the
    // half turn.
    if (dot < -1.0f + kEpsilon) return RotateAbout(from, AnyPerpendicular(from), Mathf::PI * t) * mag;
    Vector3 axis = Normalize(Cross(a, b));
    return RotateAbout(from, axis, std::acos(dot) * t) * mag;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = change.SqrMagnitude();
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    // Keeps current - target equal to the possibly shortened change, which the spring formula
    // below assumes.
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    // Needs temp from the old velocity, so it must follow the line above.
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot: land on the target and stop.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

std::string Vector3::ToString() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", x, y, z);
    return buffer;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << v.ToString();
}

}  // namespace engine
