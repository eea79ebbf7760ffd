/*
 * Runs the component on a four-column grid, resizes the container and compares the cell size after
 * each frame. Every change needs a world.Step, as the work is done in Update.
 */
#include "framework/layout/FlexibleCellSize.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::GridLayoutGroup;
using engine::Vector2;

TEST(FlexibleCellSizeTest, SquareCellsFillTheWidthOfAFixedColumnGrid) {
    engine::testing::TestWorld world;
    engine::RectTransform* container = engine::RectTransform::CreateObject("Shop");
    container->SetSizeDelta({500, 800});
    auto* grid =
        engine::RectTransform::CreateObject("Grid", container)->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetPadding({10, 10, 5, 5});
    grid->SetSpacing({20, 30});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    // The component stands on an object of its own and reaches the grid and the container through
    // its references alone.
    engine::GameObject* holder = engine::GameObject::Create("Sizer");
    TestComponents::Add<FlexibleCellSize>(*holder, R"({"_gridLayout": 1, "_container": 2})",
                                          {{1, grid}, {2, container}});
    world.Step();
    EXPECT_EQ(grid->GetCellSize(), Vector2(105, 105));  // (500 - 20 - 3 × 20) / 4
    container->SetSizeDelta({300, 800});
    world.Step();
    // The same 80 units of padding and gaps come off: (300 - 80) / 4.
    EXPECT_EQ(grid->GetCellSize(), Vector2(55, 55));

    // Another constraint: the cells are the grid's own business.
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    // Not square, and not the 205 that a width of 900 would give four columns, so any interference
    // would show.
    grid->SetCellSize({80, 60});
    container->SetSizeDelta({900, 800});
    world.Step();
    EXPECT_EQ(grid->GetCellSize(), Vector2(80, 60));
}

}  // namespace
}  // namespace game
