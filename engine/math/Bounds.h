#pragma once
// Axis-aligned box given by its centre and half size.
#include <iosfwd>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned bounding box. Containment and overlap tests include the faces.
struct Bounds {
    Vector3 center;   ///< centre of the box
    Vector3 extents;  ///< half the size along each axis

    /// An empty box at the origin.
    constexpr Bounds() = default;
    /// A box of the given centre and full size.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    ///@name Size and corners
    /// Full size along each axis.
    constexpr Vector3 size() const { return extents * 2.0f; }
    /// Sets the full size, keeping the centre.
    constexpr void SetSize(Vector3 value) { extents = value * 0.5f; }
    /// The minimum corner.
    constexpr Vector3 min() const { return center - extents; }
    /// The maximum corner.
    constexpr Vector3 max() const { return center + extents; }
    /// Moves the minimum corner, keeping the maximum one.
    constexpr void SetMin(Vector3 value) { SetMinMax(value, max()); }
    /// Moves the maximum corner, keeping the minimum one.
    constexpr void SetMax(Vector3 value) { SetMinMax(min(), value); }
    /// Sets the box from its corners.
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    ///@name Growing
    /// Grows the box to include point.
    constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    /// Grows the box to include bounds.
    constexpr void Encapsulate(const Bounds& bounds) {
        Encapsulate(bounds.center - bounds.extents);
        Encapsulate(bounds.center + bounds.extents);
    }
    /// Grows the size by amount along every axis (the extents by half of it).
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    /// Grows the size by amount per axis.
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

    ///@name Queries
    /// True when point is inside or on the box.
    constexpr bool Contains(Vector3 point) const {
        Vector3 lo = min();
        Vector3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    /// True when the boxes overlap or touch.
    constexpr bool Intersects(const Bounds& other) const {
        Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
               hi.z >= otherLo.z;
    }
    /// The point of the box nearest to point (point itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 point) const {
        Vector3 lo = min();
        Vector3 hi = max();
        return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
                Mathf::Clamp(point.z, lo.z, hi.z)};
    }
    /// Squared distance from point to the box; 0 inside.
    constexpr float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }
    /// True when the ray hits the box.
    bool IntersectRay(const Ray& ray) const {
        float distance;
        return IntersectRay(ray, distance);
    }
    /// True when the ray hits the box; distance is then how far along the ray it enters, negative when the ray
    /// starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;

    /// Approximate, like Vector3's ==, on centre and extents.
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
