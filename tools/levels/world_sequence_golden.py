#!/usr/bin/env python3
"""Prints the level each world plays, for the golden table of the world sequence test.

Written separately from the game's C++ generator (Knuth's subtractive method, seed 506, 32-bit signed
arithmetic), so the table cross-checks it. Run by hand: python3 tools/levels/world_sequence_golden.py [levels] [worlds]
"""
import sys

MBIG = 2**31 - 1
MSEED = 161803398


def wrap32(x):
    x &= 0xFFFFFFFF
    return x - 2**32 if x >= 2**31 else x


class Subtractive:
    def __init__(self, seed):
        a = MBIG if seed == -2**31 else abs(seed)
        table = [0] * 56
        mj = wrap32(MSEED - a)
        table[55] = mj
        mk = 1
        for t in range(1, 55):
            p = (21 * t) % 55
            table[p] = mk
            mk = wrap32(mj - mk)
            if mk < 0:
                mk = wrap32(mk + MBIG)
            mj = table[p]
        for _ in range(4):
            for t in range(1, 56):
                v = wrap32(table[t] - table[1 + (t + 30) % 55])
                if v < 0:
                    v = wrap32(v + MBIG)
                table[t] = v
        self.table, self.a, self.b = table, 0, 21

    def raw(self):
        self.a = 1 if self.a + 1 > 55 else self.a + 1
        self.b = 1 if self.b + 1 > 55 else self.b + 1
        r = wrap32(self.table[self.a] - self.table[self.b])
        if r == MBIG:
            r -= 1
        if r < 0:
            r = wrap32(r + MBIG)
        self.table[self.a] = r
        return r

    def below(self, m):
        return int(self.raw() * (1.0 / MBIG) * m)


def level_of(levels, world):
    if levels == 0:
        return 1
    if world <= levels:
        return world
    if levels < 2:
        return 1
    if levels == 2:
        return 2  # one candidate: it is the answer
    gen, previous, accepted = Subtractive(506), 0, 0
    while accepted < world:
        drawn = gen.below(levels - 1)
        if drawn != previous:
            accepted, previous = accepted + 1, drawn
    return previous + 2


if __name__ == "__main__":
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    worlds = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    row = [level_of(n, w) for w in range(1, worlds + 1)]
    print("{" + ", ".join(str(v) for v in row) + "}")
