#pragma once
// Knuth's subtractive generator with 32-bit signed arithmetic. The world order past the last level is drawn from
// it, so the same world plays the same level on every device: keep it bit-exact.
#include <array>
#include <cstdint>

namespace game {

class SubtractiveRandom {
public:
    /// Modulus of the generator (the largest 32-bit signed integer).
    static constexpr int32_t M = 2147483647;

    /// A fresh generator seeded with `seed` (the smallest integer seeds as M).
    explicit SubtractiveRandom(int32_t seed);
    /// The next raw value, in [0, M).
    int32_t NextRaw();
    /// The next integer in [0, maxValue): the raw value scaled by 1/M in double precision.
    int32_t Next(int32_t maxValue);

private:
    std::array<int32_t, 56> _s{};  // positions 1..55 are used
    int _i = 0;
    int _j = 21;
};

}  // namespace game
