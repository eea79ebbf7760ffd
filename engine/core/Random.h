#pragma once
// Random numbers shaped like the original engine's `Random` (a shared, unseeded stream behind static calls) plus a
// seeded generator type for code that wants a stream of its own (bots, level variation, reproducible tests).
// Both use xoshiro256**: small, fast and good enough for gameplay; not for anything secret.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A seeded random stream. Copying it copies the state, so a copy replays the same numbers.
class RandomGenerator {
public:
    ///@name Seeding
    /// Seeded from the host's entropy source.
    RandomGenerator();
    /// Seeded deterministically: equal seeds give equal streams.
    explicit RandomGenerator(std::uint64_t seed);
    /// Restarts the stream from a seed.
    void InitState(std::uint64_t seed);

    ///@name The original engine's calls
    /// Float in [0, 1], both ends included.
    float value();
    /// Integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive], both ends included (swapped bounds work too).
    float Range(float minInclusive, float maxInclusive);
    /// Uniform point inside or on the unit sphere.
    Vector3 insideUnitSphere();
    /// Uniform point inside or on the unit circle.
    Vector2 insideUnitCircle();
    /// Uniform point on the unit sphere (length 1).
    Vector3 onUnitSphere();
    /// Colour of a uniform hue, saturation and value (and alpha) between the given bounds, each in [0, 1].
    Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                   float valueMin = 0, float valueMax = 1, float alphaMin = 1, float alphaMax = 1);

    ///@name The original runtime's System.Random calls
    /// Integer in [0, 2147483647).
    int Next();
    /// Integer in [0, maxValue); 0 when maxValue is 0. Throws ArgumentError when maxValue < 0.
    int Next(int maxValue);
    /// Integer in [minValue, maxValue); minValue when they are equal. Throws ArgumentError when minValue > maxValue.
    int Next(int minValue, int maxValue);
    /// Double in [0, 1).
    double NextDouble();

    /// The next 64 raw bits.
    std::uint64_t NextUInt64();

private:
    // Uniform integer in [0, range) without modulo bias; range >= 1.
    std::uint32_t Bounded(std::uint32_t range);

    std::uint64_t s_[4];
};

/// The engine's shared stream as static calls, like the original engine's `Random`. Unseeded unless InitState is
/// called (the app does so for --seed). Use it from the main thread only.
class Random {
public:
    /// Restarts the shared stream from a seed.
    static void InitState(int seed) { Shared().InitState(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))); }
    /// Float in [0, 1], both ends included.
    static float value() { return Shared().value(); }
    /// Integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
    /// Float in [minInclusive, maxInclusive], both ends included.
    static float Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
    /// Uniform point inside or on the unit sphere.
    static Vector3 insideUnitSphere() { return Shared().insideUnitSphere(); }
    /// Uniform point inside or on the unit circle.
    static Vector2 insideUnitCircle() { return Shared().insideUnitCircle(); }
    /// Uniform point on the unit sphere.
    static Vector3 onUnitSphere() { return Shared().onUnitSphere(); }
    /// Colour of a uniform hue, saturation and value (and alpha) between the given bounds.
    static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                          float valueMin = 0, float valueMax = 1, float alphaMin = 1, float alphaMax = 1) {
        return Shared().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin, alphaMax);
    }
    /// The shared stream itself (copy it to save the state, assign to restore it).
    static RandomGenerator& Shared();
};

}  // namespace engine
