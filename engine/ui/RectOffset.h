#pragma once
// Padding of a layout group: whole units inside each edge.
namespace engine {

struct RectOffset {
    int left = 0;    ///< inside the left edge
    int right = 0;   ///< inside the right edge
    int top = 0;     ///< inside the top edge
    int bottom = 0;  ///< inside the bottom edge

    /// left + right.
    int horizontal() const { return left + right; }
    /// top + bottom.
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
