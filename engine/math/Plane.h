#pragma once
// Infinite plane: the points p with Dot(normal, p) + distance = 0.
#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A plane with a unit normal. distance is the signed distance from the plane to the origin along the normal
/// (so a plane through point p has distance -Dot(normal, p)). The normal's side is the positive one.
struct Plane {
    Vector3 normal;         ///< unit normal
    float distance = 0.0f;  ///< signed distance from the plane to the world origin, along normal

    /// A degenerate plane (zero normal) to be set later.
    constexpr Plane() = default;
    /// The plane through inPoint with the given normal (normalised).
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    /// The plane with the given normal (normalised) and distance d.
    Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    /// The plane through three points; seen from the normal's side a, b, c run clockwise.
    Plane(Vector3 a, Vector3 b, Vector3 c)
        : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a)) {}

    ///@name Changing
    /// Resets to the plane through inPoint with normal inNormal.
    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) { *this = Plane(inNormal, inPoint); }
    /// Resets to the plane through three points.
    void Set3Points(Vector3 a, Vector3 b, Vector3 c) { *this = Plane(a, b, c); }
    /// Turns the plane around (normal and distance negated).
    constexpr void Flip() {
        normal = -normal;
        distance = -distance;
    }
    /// A copy turned around.
    constexpr Plane Flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }

    ///@name Queries
    /// Signed distance from the plane to point (positive on the normal's side).
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// True when point is strictly on the normal's side.
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    /// True when both points are on the same side.
    constexpr bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
    /// point projected onto the plane.
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
    /// Where the ray meets the plane: enter is the distance along the ray. Returns true for a hit in front of
    /// the origin; for a plane behind, enter is negative and the result false; a ray parallel to the plane gives
    /// false and enter 0.
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(vdot, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Plane& p);

}  // namespace engine
