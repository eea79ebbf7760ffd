#pragma once
// Lays its children out in a grid of equal cells: filled along the start axis from the start corner, as many
// per line as fit (or a fixed number of columns or rows), the block aligned by the child alignment.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    /// The corner the first cell is in.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    /// The direction cells are filled in first.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    /// What limits the grid's shape.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& other) = default;
    ~GridLayoutGroup() override;

    ///@name Settings
    Corner GetStartCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { SetProperty(startCorner_, corner); }
    /// The direction cells fill first.
    Axis GetStartAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { SetProperty(startAxis_, axis); }
    /// Size of every cell.
    Vector2 GetCellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size);
    /// Gap between cells.
    Vector2 GetSpacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    /// What fixes the grid's shape.
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { SetProperty(constraint_, constraint); }
    /// The number of columns or rows of a fixed constraint (at least 1).
    int GetConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { SetProperty(constraintCount_, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
