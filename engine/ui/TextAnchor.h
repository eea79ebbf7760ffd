#pragma once
// Where content sits in a rectangle: a text's lines, a layout group's children.
namespace engine {

/// Nine placements, row by row from the top; `int(anchor) % 3` is the column, `int(anchor) / 3` the row.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

}  // namespace engine
