/*
 * Produces every random value from one 256-bit state that NextUInt64 advances. The integer, float,
 * point and colour calls each shape one or more of those 64-bit draws, so a stream replays only if
 * the same calls come in the same order. The static Random calls share one generator created on
 * first use.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/Errors.h"

namespace engine {
namespace {

// Advances `x` through the reference, so successive calls give InitState a different word each
// time.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// `k` must lie in 1 to 63: at 0 the right shift would be by 64 bits, which is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t EntropySeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

}  // namespace

RandomGenerator::RandomGenerator() : RandomGenerator(EntropySeed()) {}

RandomGenerator::RandomGenerator(std::uint64_t seed) {
    InitState(seed);
}

void RandomGenerator::InitState(std::uint64_t seed) {
    // SplitMix64 spreads any seed (even 0) over the whole state, which must never be all zero.
    for (auto& word : s_)
        word = SplitMix64(seed);
}

std::uint64_t RandomGenerator::NextUInt64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below. The result and the order of these steps define the stream,
    // so any change gives existing seeds different numbers.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

std::uint32_t RandomGenerator::Bounded(std::uint32_t range) {
    // Lemire's multiply-and-reject: one multiplication in the common case.
    std::uint64_t m = (NextUInt64() >> 32) * range;
    auto low = static_cast<std::uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range, the number of low words to reject for an even spread. For range
        // 6 it is 4: a draw of 0x80000000 gives a product of 3 * 2^32, whose low word 0 is
        // rejected, while 0x40000000 gives 1.5 * 2^32 and returns 1.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = (NextUInt64() >> 32) * range;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

float RandomGenerator::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt64() >> 40) / 16777215.0f;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracted in 64 bits because the width can exceed an int: INT_MIN to INT_MAX gives
    // 4294967295, which still fits 32 unsigned bits.
    const auto range = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - minInclusive);
    return static_cast<int>(minInclusive + std::int64_t{Bounded(range)});
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding must not step outside the bounds.
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Vector3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        // Draws from the enclosing cube until a point falls in the ball, about 52% of the time, so
        // the number of draws used varies from call to call.
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        // The same rejection from a square, which keeps about 79% of the points.
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::onUnitSphere() {
    // Uniform height and angle give a uniform point on the sphere (Archimedes).
    const double z = 2.0 * NextDouble() - 1.0;
    const double angle = 2.0 * std::numbers::pi * NextDouble();
    // The max keeps a negative value out of the square root near the poles.
    const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return Vector3(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)),
                   static_cast<float>(z));
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                float valueMax, float alphaMin, float alphaMax) {
    // Each component takes its own draw even when its bounds are equal, so fixing one range leaves
    // the others' values unchanged.
    const float h = Mathf::Lerp(hueMin, hueMax, value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, value());
    const float v = Mathf::Lerp(valueMin, valueMax, value());
    Color color = Color::HSVToRGB(h, s, v, true);
    // Set separately, since the HSV conversion takes no alpha.
    color.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return color;
}

int RandomGenerator::Next() {
    // The bound is exclusive, so the largest result is 2147483646.
    return static_cast<int>(Bounded(2147483647u));
}

int RandomGenerator::Next(int maxValue) {
    if (maxValue < 0) throw ArgumentError("'maxValue' must be greater than zero.", "maxValue");
    // A maximum of 0 passes the check, and Range then returns 0 without drawing.
    return Range(0, maxValue);
}

int RandomGenerator::Next(int minValue, int maxValue) {
    if (minValue > maxValue) throw ArgumentError("'minValue' cannot be greater than maxValue.", "minValue");
    return Range(minValue, maxValue);
}

double RandomGenerator::NextDouble() {
    // Keeps the top 53 bits, as many as a double's significand holds, so the largest result is 1 -
    // 2^-53 and never rounds up to 1.
    return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53;
}

RandomGenerator& Random::Shared() {
    static RandomGenerator shared;
    return shared;
}

}  // namespace engine
