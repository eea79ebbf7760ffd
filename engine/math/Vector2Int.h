#pragma once
// 2D vector of ints: grid cells and pixel sizes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A 2D vector or point of ints. Compares exactly; converts implicitly to Vector2.
struct Vector2Int {
    int x = 0;  ///< x component
    int y = 0;  ///< y component

    /// The zero vector.
    constexpr Vector2Int() = default;
    /// From components.
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    /// Converts implicitly to a Vector2.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    ///@name Constants
    /// All components 0.
    static constexpr Vector2Int zero() { return {0, 0}; }
    /// All components 1.
    static constexpr Vector2Int one() { return {1, 1}; }
    /// Up: +y.
    static constexpr Vector2Int up() { return {0, 1}; }
    /// Down: -y.
    static constexpr Vector2Int down() { return {0, -1}; }
    /// Left: -x.
    static constexpr Vector2Int left() { return {-1, 0}; }
    /// Right: +x.
    static constexpr Vector2Int right() { return {1, 0}; }

    ///@name Components
    /// Component by index (0 = x, 1 = y); throws std::out_of_range otherwise.
    int& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Invalid Vector2Int index!");
        }
    }
    /// Component by index, read-only.
    int operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }
    /// Sets every component.
    void Set(int newX, int newY) {
        x = newX;
        y = newY;
    }

    ///@name Measures
    /// Length.
    float Magnitude() const { return std::sqrt(static_cast<float>(x * x + y * y)); }
    /// Squared length: cheaper than Magnitude for comparisons.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    /// Distance between two points.
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
    /// Component-wise minimum.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    /// Component-wise maximum.
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    /// Component-wise product.
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    /// Multiplies this vector component-wise by scale.
    void Scale(Vector2Int scale) { *this = Scale(*this, scale); }
    /// Clamps each component to [min, max] of the same component.
    void Clamp(Vector2Int min, Vector2Int max) {
        x = Mathf::Min(max.x, Mathf::Max(min.x, x));
        y = Mathf::Min(max.y, Mathf::Max(min.y, y));
    }

    ///@name Rounding from Vector2
    /// Each component floored.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    /// Each component rounded up.
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    /// Rounds halves to even, like Mathf::RoundToInt.
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    ///@name Operators
    /// Adds b.
    constexpr Vector2Int& operator+=(Vector2Int b) { return *this = *this + b; }
    /// Subtracts b.
    constexpr Vector2Int& operator-=(Vector2Int b) { return *this = *this - b; }
    /// Multiplies by d.
    constexpr Vector2Int& operator*=(int d) { return *this = *this * d; }
    /// Component-wise sum.
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    /// Component-wise difference.
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    /// Component-wise product.
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    /// Negation.
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    /// Scaled by d.
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    /// Scaled by d.
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
    /// Integer division, truncating toward zero.
    friend constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
    /// Exact comparison.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector2Int& v);

}  // namespace engine

/// Hash so grid cells can key unordered containers.
template <>
struct std::hash<engine::Vector2Int> {
    /// Mixes the components into one hash.
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        auto bits =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) | static_cast<std::uint32_t>(v.y);
        return std::hash<std::uint64_t>()(bits);
    }
};
