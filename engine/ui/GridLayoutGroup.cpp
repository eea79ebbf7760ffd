/*
 * Lays children out in equal cells, with the column or row count either fixed or worked out from
 * the space available. The input methods report the size the grid needs, and the set methods size
 * the children on the horizontal pass and place them on the vertical one. The width must be
 * settled before the vertical methods run, since a flexible grid derives its columns, and so its
 * rows, from it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GridLayoutGroup::~GridLayoutGroup() = default;

void GridLayoutGroup::SetCellSize(Vector2 size) {
    // An unchanged value returns early, so setting it repeatedly does not trigger a new layout.
    if (size.x == cellSize_.x && size.y == cellSize_.y) return;
    cellSize_ = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (spacing.x == spacing_.x && spacing.y == spacing_.y) return;
    spacing_ = spacing;
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = int(GetRectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding error from adding a column: 8 children in 4 rows
        // give 1.999 and so 2, while 10 give 2.499 and so 3.
        minColumns = preferredColumns = Mathf::CeilToInt(float(n) / float(constraintCount_) - 0.001f);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // ask for 4 columns.
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(std::sqrt(float(n)));
    }
    const float pad = float(GetPadding().horizontal());
    // Each column counts with its spacing, and the one after the last column is taken off again.
    // Four columns of 100 with spacing 10 and padding 20 need 20 + 440 - 10 = 450.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * float(minColumns) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * float(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = int(GetRectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(float(n) / float(constraintCount_) - 0.001f);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = RectSize(0);
        const int cellCountX =
            std::max(1, Mathf::FloorToInt((width - float(GetPadding().horizontal()) + spacing_.x + 0.001f) /
                                          (cellSize_.x + spacing_.x)));
        minRows = Mathf::CeilToInt(float(n) / float(cellCountX));
    }
    const float minSpace = float(GetPadding().vertical()) + (cellSize_.y + spacing_.y) * float(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto children = GetRectChildren();
    const int n = int(children.size());
    // Positions wait for the vertical pass because they need the group's final width and height.
    // Both anchors go to the same point, so the children do not stretch with the group.
    if (axis == 0) {
        // Sizes on the horizontal pass; positions of both axes on the vertical one.
        for (RectTransform* child : children) {
            child->SetAnchorMin(Vector2(0, 1));
            child->SetAnchorMax(Vector2(0, 1));
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    const float width = RectSize(0);
    const float height = RectSize(1);
    const RectOffset pad = GetPadding();

    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns make 2 full rows and one more. When
        // the children fit in one row the count stays 1.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that do not advance would fit without limit; the large count stands for that and
        // avoids dividing by zero or a negative step.
        if (cellSize_.x + spacing_.x <= 0)
            cellCountX = INT_MAX;
        else
            cellCountX = std::max(1, Mathf::FloorToInt((width - float(pad.horizontal()) + spacing_.x + 0.001f) /
                                                       (cellSize_.x + spacing_.x)));
        if (cellSize_.y + spacing_.y <= 0)
            cellCountY = INT_MAX;
        else
            cellCountY = std::max(1, Mathf::FloorToInt((height - float(pad.vertical()) + spacing_.y + 0.001f) /
                                                       (cellSize_.y + spacing_.y)));
    }

    // Splits the corner into a horizontal and a vertical flip; a value of 3 sets both.
    const int cornerX = int(startCorner_) % 2;
    const int cornerY = int(startCorner_) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (startAxis_ == Axis::Horizontal) {
        // This count decides where a line wraps, while the actual counts are limited to what the
        // children occupy. Five children with room for 3 columns and 10 rows occupy 3 by 2.
        cellsPerMainAxis = cellCountX;
        actualCellCountX = Mathf::Clamp(cellCountX, 1, n);
        // A fixed row count is kept even when filling along rows leaves some empty. Four children
        // with 3 fixed rows get 2 columns and fill two rows, yet the third still counts in the
        // size. The other start axis treats fixed columns the same way.
        if (constraint_ == Constraint::FixedRowCount)
            actualCellCountY = std::min(cellCountY, n);
        else
            actualCellCountY = Mathf::Clamp(cellCountY, 1, Mathf::CeilToInt(float(n) / float(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = Mathf::Clamp(cellCountY, 1, n);
        if (constraint_ == Constraint::FixedColumnCount)
            actualCellCountX = std::min(cellCountX, n);
        else
            actualCellCountX = Mathf::Clamp(cellCountX, 1, Mathf::CeilToInt(float(n) / float(cellsPerMainAxis)));
    }

    // The size of the occupied block without padding, with one gap fewer than cells: 3 columns of
    // 100 with spacing 10 take 320. The start offsets are worked out from it.
    const Vector2 required(float(actualCellCountX) * cellSize_.x + float(actualCellCountX - 1) * spacing_.x,
                           float(actualCellCountY) * cellSize_.y + float(actualCellCountY - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));

    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 cells per line, child 3 goes to column 0 of row 1, or to row 0 of column 1
            // when filling vertically.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrored within the occupied cells, not the possible ones, so the block stays in place:
        // in 3 columns, column 0 becomes 2. An incomplete last row then lines up on the right.
        if (cornerX == 1) x = actualCellCountX - 1 - x;
        if (cornerY == 1) y = actualCellCountY - 1 - y;
        SetChildAlongAxis(*children[size_t(i)], 0, start.x + (cellSize_.x + spacing_.x) * float(x), cellSize_.x);
        SetChildAlongAxis(*children[size_t(i)], 1, start.y + (cellSize_.y + spacing_.y) * float(y), cellSize_.y);
    }
}

}  // namespace engine
