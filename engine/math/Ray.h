#pragma once
// Half-line from an origin along a unit direction.
#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

/// A ray. The constructor normalises the direction; assign `direction` only a unit vector (or use SetDirection).
struct Ray {
    Vector3 origin;     ///< start point
    Vector3 direction;  ///< unit direction (zero when made from a zero vector)

    /// A ray at the origin without a direction.
    constexpr Ray() = default;
    /// A ray from origin along direction (normalised here).
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    /// Sets the direction, normalised.
    void SetDirection(Vector3 d) { direction = d.Normalized(); }
    /// The point distance units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Ray& ray);

}  // namespace engine
