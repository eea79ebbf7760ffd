#pragma once
// RGBA colour of floats, shaped like the original engine's `Color` (presets with its exact values).
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A colour with float channels, nominally in [0, 1] (HDR values above 1 are allowed). Alpha 1 is opaque.
struct Color {
    float r = 0.0f;  ///< red
    float g = 0.0f;  ///< green
    float b = 0.0f;  ///< blue
    float a = 0.0f;  ///< alpha (opacity)

    /// Transparent black.
    constexpr Color() = default;
    /// From components.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    /// A Vector4 converts implicitly as (x, y, z, w) = (r, g, b, a).
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    /// Converts implicitly to a Vector4 (r, g, b, a).
    constexpr operator Vector4() const { return {r, g, b, a}; }

    ///@name Presets
    /// Opaque (1, 1, 1).
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// Opaque (0, 0, 0).
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Opaque (1, 0, 0).
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    /// Opaque (0, 1, 0).
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    /// Opaque (0, 0, 1).
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// Not pure yellow: the original's (1, 235/255, 4/255).
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    /// Opaque (0, 1, 1).
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    /// Opaque (1, 0, 1).
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    /// Opaque (0.5, 0.5, 0.5).
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    /// Same as gray().
    static constexpr Color grey() { return gray(); }
    /// Transparent black.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    ///@name Channels
    /// Channel by index (0 = r ... 3 = a); throws std::out_of_range otherwise.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            default:
                throw std::out_of_range("Invalid Color index!");
        }
    }
    /// Component by index, read-only.
    float operator[](int index) const { return const_cast<Color&>(*this)[index]; }
    /// Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// The largest of r, g and b.
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    ///@name Interpolation and HSV (hue, saturation and value all in [0, 1])
    /// a + (b − a) × t with t clamped to [0, 1].
    static constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Lerp with t unclamped.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    /// Opaque colour of hue H, saturation S and value V; with hdr false the channels are clamped to [0, 1].
    static Color HSVToRGB(float H, float S, float V, bool hdr = true);
    /// Hue, saturation and value of rgb (alpha ignored).
    static void RGBToHSV(Color rgb, float& H, float& S, float& V);

    ///@name Operators (component-wise, alpha included)
    /// Component-wise sum.
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    /// Component-wise difference.
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    /// Component-wise product.
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    /// Scaled by d.
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    /// Scaled by d.
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    /// Divided by d.
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    /// Adds b.
    constexpr Color& operator+=(Color y) { return *this = *this + y; }
    /// Subtracts b.
    constexpr Color& operator-=(Color y) { return *this = *this - y; }
    /// Multiplies channel by channel.
    constexpr Color& operator*=(Color y) { return *this = *this * y; }
    /// Multiplies by d.
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    /// Approximate, like Vector4's ==.
    friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }

    /// "RGBA(r, g, b, a)" with three decimals.
    std::string ToString() const;
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine
