#pragma once
// Which pairs of the 32 physics layers collide; symmetric, everything collides with everything by default.
#include <array>
#include <cstdint>

namespace engine {

/// The project's layer collision matrix: row n is the mask of layers that layer n collides with.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(~0u); }

    /// Stops (or restores) collisions between the two layers, both ways. Layers outside 0-31 are ignored.
    void SetIgnore(int a, int b, bool ignore) {
        if (a < 0 || a > 31 || b < 0 || b > 31) return;
        if (ignore) {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        } else {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        }
    }
    /// True when the two layers do not collide.
    bool IsIgnored(int a, int b) const { return !Collides(a, b); }
    /// True when the two layers collide.
    bool Collides(int a, int b) const { return a >= 0 && a < 32 && b >= 0 && b < 32 && ((rows_[a] >> b) & 1u) != 0; }
    /// The layers that `layer` collides with, as a mask.
    uint32_t Row(int layer) const { return layer >= 0 && layer < 32 ? rows_[layer] : 0u; }

private:
    std::array<uint32_t, 32> rows_;
};

}  // namespace engine
