/*
 * Draws a repeatable number sequence from a seeded table. The constructor fills and mixes the
 * table; each draw then moves two indices round it, writes the difference of their entries back
 * and returns it, so a result depends on the seed and on how many draws came before.
 */
#include "modes/levels/SubtractiveRandom.h"

#include <limits>

namespace game {

namespace {
constexpr int32_t MSEED = 161803398;

// 32-bit signed arithmetic that wraps, as the generator was specified: large seeds overflow on the way.
int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    const int32_t a = seed == std::numeric_limits<int32_t>::min() ? M : (seed < 0 ? -seed : seed);
    int32_t mj = Sub(MSEED, a);
    _s[55] = mj;
    int32_t mk = 1;
    for (int t = 1; t < 55; ++t) {
        // 21 and 55 share no factor, so t = 1..54 visits each of the positions 1..54 once (21, 42,
        // 8, ...); position 55 is already set.
        const int p = (21 * t) % 55;
        _s[p] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, M);
        mj = _s[p];
    }
    for (int round = 0; round < 4; ++round)
        for (int t = 1; t <= 55; ++t) {
            // The partner is 31 places ahead, wrapping within 1..55: t = 1 uses 32, t = 25 uses 1.
            _s[t] = Sub(_s[t], _s[1 + (t + 30) % 55]);
            if (_s[t] < 0) _s[t] = Add(_s[t], M);
        }
    _i = 0;
    _j = 21;
}

int32_t SubtractiveRandom::NextRaw() {
    if (++_i >= 56) _i = 1;
    if (++_j >= 56) _j = 1;
    int32_t r = Sub(_s[_i], _s[_j]);
    if (r == M) --r;
    if (r < 0) r = Add(r, M);
    _s[_i] = r;
    return r;
}

int32_t SubtractiveRandom::Next(int32_t maxValue) {
    return static_cast<int32_t>(NextRaw() * (1.0 / M) * maxValue);
}

}  // namespace game
