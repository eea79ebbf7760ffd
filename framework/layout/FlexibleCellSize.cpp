/*
 * Recomputes the grid's square cell size whenever the container's width differs from the last one
 * handled.
 */
#include "framework/layout/FlexibleCellSize.h"

namespace game {

FW_REGISTER_COMPONENT(FlexibleCellSize, FW_FIELD(_gridLayout), FW_FIELD(_container))

void FlexibleCellSize::Update() {
    engine::GridLayoutGroup* grid = _gridLayout.Get();
    engine::RectTransform* container = _container.Get();
    // Leaves _lastWidth alone, so a width that changed meanwhile is acted on once the grid has
    // fixed columns again.
    if (!grid || !container || grid->GetConstraint() != engine::GridLayoutGroup::Constraint::FixedColumnCount) return;
    const float width = container->GetRect().width;
    if (width == _lastWidth) return;
    const int columns = grid->GetConstraintCount();
    const float cell =
        (width - float(grid->GetPadding().horizontal()) - grid->GetSpacing().x * float(columns - 1)) / float(columns);
    grid->SetCellSize({cell, cell});
    _lastWidth = width;
}

}  // namespace game
