// Grid layout groups: cells per line, fixed column and row counts, start corners and axes, alignment of the
// block and the sizes the grid reports, from hand-worked numbers of the original arithmetic.
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

using Corner = GridLayoutGroup::Corner;
using Constraint = GridLayoutGroup::Constraint;

// One layout and the answer expected from it. The checks index `expected` by cell number, so it
// needs an entry for each of `children`, in the order the children are created. `count` goes to
// the grid in every case, including the flexible ones.
struct GridCase {
    const char* name;
    Vector2 container;
    int children;
    Constraint constraint;
    int count;
    Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    std::vector<Vector2> expected;  // each cell's top-left from the container's top-left (x right, y down)
};

// Runs each case in its own world and compares every cell's top-left corner and size with the
// table. Spacing is 10 and cells are 100 × 100, so neighbouring cells start 110 apart.
TEST(GridLayoutGroupTest, CellsArePlacedByCountCornerAxisAndAlignment) {
    using A = GridLayoutGroup::Axis;
    // In the lower-right case three children in two columns need two rows, a 210 × 210 block that
    // upper-left alignment puts at 0, 0. The first cell is at 110, 110, the second goes left to 0,
    // 110 and the third goes up to 110, 0. In the last case floor((250 + 10) / 110) = 2 cells fit
    // in a column, so the third child opens a second column at x = 110.
    const GridCase cases[] = {
        // floor((330 + 10) / 110) = 3 per row.
        {"flexible rows of three",
         {330, 400},
         7,
         Constraint::Flexible,
         2,
         Corner::UpperLeft,
         A::Horizontal,
         TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}, {220, 110}, {0, 220}}},
        // Two rows of five children: three columns; the 320 × 210 block centred in 400 × 300.
        {"two fixed rows, centred",
         {400, 300},
         5,
         Constraint::FixedRowCount,
         2,
         Corner::UpperLeft,
         A::Horizontal,
         TextAnchor::MiddleCenter,
         {{40, 45}, {150, 45}, {260, 45}, {40, 155}, {150, 155}}},
        {"two fixed columns from the lower right",
         {220, 220},
         3,
         Constraint::FixedColumnCount,
         2,
         Corner::LowerRight,
         A::Horizontal,
         TextAnchor::UpperLeft,
         {{110, 110}, {0, 110}, {110, 0}}},
        {"columns first",
         {250, 250},
         3,
         Constraint::Flexible,
         2,
         Corner::UpperLeft,
         A::Vertical,
         TextAnchor::UpperLeft,
         {{0, 0}, {0, 110}, {110, 0}}},
    };
    for (const GridCase& c : cases) {
        // The checks name only the cell index, so the trace is what tells the cases apart when one
        // fails.
        SCOPED_TRACE(c.name);
        engine::testing::TestWorld world;
        Canvas* canvas = testing::MakeCanvas();
        RectTransform* gridRect = testing::MakeRect("Grid", canvas->GetTransform(), {.size = c.container});
        auto* grid = gridRect->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize(Vector2(100, 100));
        grid->SetSpacing(Vector2(10, 10));
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.count);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetChildAlignment(c.alignment);
        // Cells start at 30 × 30, so the final size check passes only if the grid has resized
        // them.
        std::vector<RectTransform*> cells;
        for (int i = 0; i < c.children; ++i)
            cells.push_back(testing::MakeRect("Cell" + std::to_string(i), gridRect, {.size = {30, 30}}));
        // Layout runs during the step, so corners are read only after it.
        world.Step();
        Vector3 g[4];
        gridRect->GetWorldCorners(g);
        for (size_t i = 0; i < cells.size(); ++i) {
            // Corner 1 is the top left. World y points up while the table counts down, hence the
            // swapped subtraction for y.
            Vector3 k[4];
            cells[i]->GetWorldCorners(k);
            EXPECT_NEAR(k[1].x - g[1].x, c.expected[i].x, 1e-3f) << "cell " << i;
            EXPECT_NEAR(g[1].y - k[1].y, c.expected[i].y, 1e-3f) << "cell " << i;
            EXPECT_EQ(cells[i]->GetRect().size(), Vector2(100, 100));
        }
    }
}

// The fitter sizes the grid's own rectangle from the preferred size the grid reports, so that
// rectangle checks both axes. The second half changes the same grid, which also shows that new
// settings and a new child are picked up by a later step.
TEST(GridLayoutGroupTest, ReportedSizeLetsAFitterWrapTheCells) {
    engine::testing::TestWorld world;
    Canvas* canvas = testing::MakeCanvas();
    RectTransform* gridRect = testing::MakeRect("Grid", canvas->GetTransform());
    auto* grid = gridRect->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(Vector2(100, 100));
    grid->SetSpacing(Vector2(10, 10));
    grid->SetPadding(RectOffset{5, 5, 5, 5});
    grid->SetConstraint(Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    auto* fitter = gridRect->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Seven is not a multiple of three, so the row count has to round up.
    for (int i = 0; i < 7; ++i)
        testing::MakeRect("Cell", gridRect);
    world.Step();
    // 3 columns and ceil(7 / 3) = 3 rows: 10 + 3 × 110 − 10 each way.
    EXPECT_EQ(gridRect->GetRect().size(), Vector2(330, 330));
    // Two fixed rows of eight cells (one added): 4 × 100 + 3 × 10 wide, 2 × 100 + 10 high.
    grid->SetPadding(RectOffset{});
    grid->SetConstraint(Constraint::FixedRowCount);
    grid->SetConstraintCount(2);
    testing::MakeRect("Cell", gridRect);
    world.Step();
    EXPECT_EQ(gridRect->GetRect().size(), Vector2(430, 210));
    // Reads the width from the group itself, apart from what the fitter made of it.
    EXPECT_NEAR(grid->GetPreferredWidth(), 430, 1e-3f);
}

}  // namespace
}  // namespace engine
