#pragma once
// RGBA colour of bytes: pixels and vertex colours.
#include <cstdint>
#include <iosfwd>
#include <stdexcept>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

/// A colour with one byte per channel (0..255). Converts implicitly to and from Color.
struct Color32 {
    std::uint8_t r = 0;  ///< red
    std::uint8_t g = 0;  ///< green
    std::uint8_t b = 0;  ///< blue
    std::uint8_t a = 0;  ///< alpha (255 is opaque)

    /// Transparent black.
    constexpr Color32() = default;
    /// From components.
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    /// Each channel clamped to [0, 1], times 255, rounded half to even.
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    /// Each channel / 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    /// Channel by index (0 = r ... 3 = a); throws std::out_of_range otherwise.
    std::uint8_t& operator[](int index) {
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
                throw std::out_of_range("Invalid Color32 index!");
        }
    }
    /// Component by index, read-only.
    std::uint8_t operator[](int index) const { return const_cast<Color32&>(*this)[index]; }

    /// Channel-wise interpolation with t clamped to [0, 1]; each channel truncated.
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    /// Lerp with t unclamped (channels still kept in 0..255).
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
    }

    /// Exact comparison.
    friend constexpr bool operator==(Color32 x, Color32 y) = default;

private:
    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
    }
    // Truncated like a C# byte cast; kept inside 0..255 so an unclamped t cannot wrap around.
    static std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
        float v = from + (to - from) * t;
        return static_cast<std::uint8_t>(Mathf::Clamp(v, 0.0f, 255.0f));
    }
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Color32& c);

}  // namespace engine
