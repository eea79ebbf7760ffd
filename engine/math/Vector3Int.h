#pragma once
// 3D vector of ints: grid cells and integer coordinates.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A 3D vector or point of ints. Compares exactly; converts implicitly to Vector3, explicitly to Vector2Int.
struct Vector3Int {
    int x = 0;  ///< x component
    int y = 0;  ///< y component
    int z = 0;  ///< z component

    /// The zero vector.
    constexpr Vector3Int() = default;
    /// From components.
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    /// (v.x, v.y, 0), explicit like the original.
    constexpr explicit Vector3Int(Vector2Int v) : x(v.x), y(v.y), z(0) {}
    /// Converts implicitly to a Vector3.
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    /// Drops z, explicit like the original.
    constexpr explicit operator Vector2Int() const { return {x, y}; }

    ///@name Constants
    /// All components 0.
    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    /// All components 1.
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    /// Up: +y.
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    /// Down: -y.
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    /// Left: -x.
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    /// Right: +x.
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    /// Forward: +z.
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    /// Back: -z.
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    ///@name Components
    /// Component by index (0 = x, 1 = y, 2 = z); throws std::out_of_range otherwise.
    int& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Invalid Vector3Int index!");
        }
    }
    /// Component by index, read-only.
    int operator[](int index) const { return const_cast<Vector3Int&>(*this)[index]; }
    /// Sets every component.
    void Set(int newX, int newY, int newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    ///@name Measures
    /// Length.
    float Magnitude() const { return std::sqrt(static_cast<float>(x * x + y * y + z * z)); }
    /// Squared length: cheaper than Magnitude for comparisons.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Distance between two points.
    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).Magnitude(); }
    /// Component-wise minimum.
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// Component-wise product.
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Multiplies this vector component-wise by scale.
    void Scale(Vector3Int scale) { *this = Scale(*this, scale); }
    /// Clamps each component to [min, max] of the same component.
    void Clamp(Vector3Int min, Vector3Int max) {
        x = Mathf::Min(max.x, Mathf::Max(min.x, x));
        y = Mathf::Min(max.y, Mathf::Max(min.y, y));
        z = Mathf::Min(max.z, Mathf::Max(min.z, z));
    }

    ///@name Rounding from Vector3
    /// Each component floored.
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    /// Each component rounded up.
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    /// Rounds halves to even, like Mathf::RoundToInt.
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    ///@name Operators
    /// Adds b.
    constexpr Vector3Int& operator+=(Vector3Int b) { return *this = *this + b; }
    /// Subtracts b.
    constexpr Vector3Int& operator-=(Vector3Int b) { return *this = *this - b; }
    /// Multiplies by d.
    constexpr Vector3Int& operator*=(int d) { return *this = *this * d; }
    /// Component-wise sum.
    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    /// Component-wise difference.
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    /// Component-wise product.
    friend constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Negation.
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    /// Scaled by d.
    friend constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    /// Scaled by d.
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
    /// Integer division, truncating toward zero.
    friend constexpr Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
    /// Exact comparison.
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector3Int& v);

}  // namespace engine

/// Hash so grid cells can key unordered containers.
template <>
struct std::hash<engine::Vector3Int> {
    /// Mixes the components into one hash.
    std::size_t operator()(const engine::Vector3Int& v) const noexcept {
        std::uint64_t h = static_cast<std::uint32_t>(v.x);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(v.y);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(v.z);
        return std::hash<std::uint64_t>()(h);
    }
};
