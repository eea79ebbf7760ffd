#pragma once
// Scalar maths with the original engine's exact formulas: the game's tuning numbers were made against them.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

/// Scalar helpers shaped like the original engine's `Mathf`. Angles are in degrees unless a name says radians;
/// the trigonometric functions take and return radians like the standard library.
struct Mathf {
    /// Not instantiable: only static members.
    Mathf() = delete;

    ///@name Constants
    /// π as a float.
    static constexpr float PI = 3.14159265358979f;
    /// Degrees to radians factor.
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    /// Radians to degrees factor.
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    /// The smallest positive float (a denormal), as the original engine's `Mathf.Epsilon`.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    /// Positive infinity.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Negative infinity.
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    ///@name Comparison and sign
    /// True when a and b differ by less than a millionth of the larger magnitude (or 8 × Epsilon near zero).
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    /// 1 for zero and positive values (also for +0 and -0), -1 for negative ones and NaN.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    /// Absolute value.
    static float Abs(float f) { return std::fabs(f); }
    /// Absolute value of an int.
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }

    ///@name Minimum, maximum and clamping (mixed int/float arguments pick the float version, as in C#)
    /// Smaller of a and b.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    /// Larger of a and b.
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    /// Smaller of two integers.
    template <std::integral T>
    static constexpr T Min(T a, T b) {
        return a < b ? a : b;
    }
    /// Larger of two integers.
    template <std::integral T>
    static constexpr T Max(T a, T b) {
        return a > b ? a : b;
    }
    /// Smallest of the values; 0 when there are none.
    static constexpr float Min(std::initializer_list<float> values) { return Reduce(values, true); }
    /// Largest of the values; 0 when there are none.
    static constexpr float Max(std::initializer_list<float> values) { return Reduce(values, false); }
    /// Clamps value to [min, max]; with min > max the lower bound is tested first, as the original does.
    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    /// Clamp for integers.
    template <std::integral T>
    static constexpr T Clamp(T value, T min, T max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    /// Clamps value to [0, 1].
    static constexpr float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    ///@name Interpolation
    /// a + (b − a) × t with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// a + (b − a) × t with t unclamped.
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Lerp along the shorter arc from angle a to angle b (degrees). The result is not wrapped into [0, 360).
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    /// Shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    /// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    /// MoveTowards for angles in degrees, along the shorter arc.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float deltaAngle = DeltaAngle(current, target);
        if (-maxDelta < deltaAngle && deltaAngle < maxDelta) return target;
        return MoveTowards(current, current + deltaAngle, maxDelta);
    }
    /// Hermite ease between from and to with t clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// Critically damped spring towards target (Game Programming Gems 4, 1.10), as the original engine does it.
    /// currentVelocity is read and written; maxSpeed caps the speed; deltaTime is the step in seconds.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // Never overshoot: land on the target and stop (the original divides 0 by deltaTime here, NaN at 0).
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            currentVelocity = 0.0f;
        }
        return output;
    }
    /// SmoothDamp for angles in degrees, along the shorter arc.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }

    ///@name Wrapping
    /// Wraps t into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    /// Bounces t back and forth between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    ///@name Rounding
    /// Largest whole number not above f.
    static float Floor(float f) { return std::floor(f); }
    /// Floor, as an int.
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    /// Smallest whole number not below f.
    static float Ceil(float f) { return std::ceil(f); }
    /// Ceil, as an int.
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    /// Nearest integer, halves to the even neighbour (like C#'s Math.Round): 0.5 → 0, 1.5 → 2, 2.5 → 2.
    static float Round(float f) {
        float floor = std::floor(f);
        float frac = f - floor;  // exact for floats
        if (frac < 0.5f) return floor;
        if (frac > 0.5f) return floor + 1.0f;
        return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
    }
    /// Round, as an int.
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    ///@name Powers, logarithms and trigonometry (radians)
    /// f to the power p.
    static float Pow(float f, float p) { return std::pow(f, p); }
    /// Square root.
    static float Sqrt(float f) { return std::sqrt(f); }
    /// e to the given power.
    static float Exp(float power) { return std::exp(power); }
    /// Natural logarithm.
    static float Log(float f) { return std::log(f); }
    /// Logarithm of f in base p.
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    /// Base-10 logarithm.
    static float Log10(float f) { return std::log10(f); }
    /// Sine of an angle in radians.
    static float Sin(float f) { return std::sin(f); }
    /// Cosine of an angle in radians.
    static float Cos(float f) { return std::cos(f); }
    /// Tangent of an angle in radians.
    static float Tan(float f) { return std::tan(f); }
    /// Arc sine, in radians.
    static float Asin(float f) { return std::asin(f); }
    /// Arc cosine, in radians.
    static float Acos(float f) { return std::acos(f); }
    /// Arc tangent, in radians.
    static float Atan(float f) { return std::atan(f); }
    /// Angle of (x, y) in radians, in [-π, π].
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    ///@name Powers of two
    /// True for 1, 2, 4, 8, ...; false for 0 and negative values.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// Smallest power of two that is at least value (value itself when it is one); 0 for 0.
    static constexpr int NextPowerOfTwo(int value) {
        auto v = static_cast<std::uint32_t>(value) - 1u;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return static_cast<int>(v + 1u);
    }

private:
    static constexpr float Reduce(std::initializer_list<float> values, bool min) {
        if (values.size() == 0) return 0.0f;
        float result = *values.begin();
        for (float v : values)
            result = min ? Min(result, v) : Max(result, v);
        return result;
    }
};

}  // namespace engine
