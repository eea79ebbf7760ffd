/*
 * Builds a grid in a test world, lets the controller lay it out and reads the result back from the
 * grid's constraint, its rectangle's scale and the placeholder. Make adds the controller last,
 * which leaves a refresh waiting for world.Step; RefreshLayoutImmediate needs no step. To tell a
 * skipped refresh from one that ran, a test sets a wrong scale of 0.5 by hand and looks whether it
 * survives.
 */
#include "framework/layout/AdaptiveGridLayoutController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::GridLayoutGroup;
using engine::Vector3;
using engine::testing::TestWorld;

// Cells of 100 × 100 with a spacing of 10 and no padding, in a container of a given size, with a placeholder.
class AdaptiveGridLayoutControllerTest : public ::testing::Test {
protected:
    // The first items are active and the inactiveItems after them are not. The flags text is
    // pasted into the component's JSON, so it has to be a complete name and value pair. The
    // controller sits on the container, so the container's resizing is what it reacts to. No
    // refresh has run yet on return.
    AdaptiveGridLayoutController* Make(int items, int inactiveItems, float width, float height,
                                       const std::string& flags = "", bool debugLogs = true) {
        container = engine::RectTransform::CreateObject("Container");
        container->SetSizeDelta({width, height});
        gridRect = engine::RectTransform::CreateObject("Grid", container);
        grid = gridRect->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetSpacing({10, 10});
        placeholder = engine::RectTransform::CreateObject("Placeholder", gridRect)->GetGameObject();
        for (int i = 0; i < items + inactiveItems; ++i)
            engine::RectTransform::CreateObject("Item " + std::to_string(i), gridRect)
                ->GetGameObject()
                ->SetActive(i < items);
        return TestComponents::Add<AdaptiveGridLayoutController>(
            *container->GetGameObject(),
            R"({"_container": 1, "_gridRect": 2, "_grid": 3, "_twoRowsPlaceholder": 4, "_debugLogs": )" +
                std::string(debugLogs ? "true" : "false") + (flags.empty() ? "" : ", " + flags) + "}",
            {{1, container}, {2, gridRect}, {3, grid}, {4, placeholder}});
    }
    void ExpectLayout(int rows, float scale, bool placeholderShown) const {
        EXPECT_EQ(grid->GetConstraint(), GridLayoutGroup::Constraint::FixedRowCount);
        EXPECT_EQ(grid->GetConstraintCount(), rows);
        EXPECT_NEAR(gridRect->GetLocalScale().x, scale, 1e-4f);
        EXPECT_NEAR(gridRect->GetLocalScale().y, scale, 1e-4f);
        EXPECT_EQ(gridRect->GetLocalScale().z, 1.0f);
        EXPECT_EQ(placeholder->IsActiveSelf(), placeholderShown);
    }

    TestWorld world;
    engine::RectTransform* container = nullptr;
    engine::RectTransform* gridRect = nullptr;
    GridLayoutGroup* grid = nullptr;
    engine::GameObject* placeholder = nullptr;
};

// Full size comes before any scaling: 4 items in 4000 × 4000 keep scale 1 though upscaling is
// allowed. When neither row count fits, the one with the larger scale wins; with scaling off that
// choice still stands, but the scale stays 1. The 399.5 below is the width of 400 less the half
// unit of _epsilon.
TEST_F(AdaptiveGridLayoutControllerTest, PicksRowsScaleAndPlaceholderForTheRoomThereIs) {
    struct Case {
        const char* name;
        int items, inactive;
        float width, height;
        const char* flags;
        int rows;
        float scale;
        bool placeholder;
        const char* log;
    };
    // Two rows count the placeholder's slot: 5 items need 3 columns, 320 × 210. Three rows of 9 need 320 × 320.
    // 12 items need 760 × 210 in two rows or 430 × 320 in three: scales min(399.5 / 760, 329.5 / 210) = 0.526
    // and min(399.5 / 430, 329.5 / 320) = 0.929. 7 items in 400 × 210: two rows shrink to 0.929, three to 0.655.
    const Case cases[] = {
        {"two rows fit", 5, 0, 400, 220, "", 2, 1, true, "[AdaptiveGrid] Using 2 rows @ scale=1"},
        {"three rows fit", 9, 0, 400, 330, "", 3, 1, false, "[AdaptiveGrid] Using 3 rows @ scale=1"},
        {"three rows shrink less", 12, 0, 400, 330, "", 3, 0.929070f, false,
         "[AdaptiveGrid] Using 3 rows @ scale=0.929"},
        {"inactive items do not count", 12, 3, 400, 330, "", 3, 0.929070f, false,
         "[AdaptiveGrid] Using 3 rows @ scale=0.929"},
        {"two rows shrink less", 7, 0, 400, 210, "", 2, 0.929070f, true, "[AdaptiveGrid] Using 2 rows @ scale=0.929"},
        {"three rows not allowed", 12, 0, 400, 330, R"("_allowThreeRows": false)", 2, 0.525658f, true,
         "[AdaptiveGrid] Using 2 rows @ scale=0.526"},
        {"scaling not allowed", 12, 0, 400, 330, R"("_allowScaling": false)", 3, 1, false,
         "[AdaptiveGrid] Scaling disabled; picking rows=3 with theoretical scale=0.929"},
        {"room to spare, upscaling allowed", 4, 0, 4000, 4000, R"("_neverUpscale": false)", 2, 1, true,
         "[AdaptiveGrid] Using 2 rows @ scale=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.ClearLog();
        Make(c.items, c.inactive, c.width, c.height, c.flags);
        world.Step();
        ExpectLayout(c.rows, c.scale, c.placeholder);
        EXPECT_EQ(world.LogCount(c.log), 1);
        // Counting the bare prefix as well shows that the refresh wrote the expected line and no
        // other.
        EXPECT_EQ(world.LogCount("[AdaptiveGrid]"), 1);
        // Takes the grid, the items and the controller along, so none of them can log during the
        // next case.
        engine::Object::DestroyImmediate(container->GetGameObject());
    }
}

TEST_F(AdaptiveGridLayoutControllerTest, AnUnchangedInputIsSkippedAndAPlaceholderChangeMakesTheNextRefreshCount) {
    // Five items and the placeholder make 3 columns of two rows; the four inactive items are kept
    // for the switch to nine.
    AdaptiveGridLayoutController* controller = Make(5, 4, 400, 220);
    world.Step();
    ExpectLayout(2, 1, true);
    // Showing the placeholder the first time counts as a change of children: one more full refresh.
    controller->RefreshLayoutImmediate(true);

    // Same room, same items: the refresh does no work, so a scale set behind its back stays.
    gridRect->SetLocalScale({0.5f, 0.5f, 1});
    controller->RefreshLayoutImmediate(true);
    EXPECT_EQ(gridRect->GetLocalScale().x, 0.5f);

    // Nine items in a taller room: three rows, the placeholder goes.
    for (engine::Transform* child : gridRect->GetChildren())
        if (child->GetGameObject() != placeholder) child->GetGameObject()->SetActive(true);
    // The resize also asks for a refresh on a later frame, but no step follows, so only the direct
    // calls below act. Nine items need a width of 540 in two rows, more than the 400 there is, and
    // 320 × 320 in three.
    container->SetSizeDelta({400, 330});
    controller->RefreshLayoutImmediate(true);
    ExpectLayout(3, 1, false);

    // The placeholder changed, so the same input is worked out again once...
    gridRect->SetLocalScale({0.5f, 0.5f, 1});
    controller->RefreshLayoutImmediate(true);
    EXPECT_EQ(gridRect->GetLocalScale().x, 1.0f);
    // ...and then skipped again.
    gridRect->SetLocalScale({0.5f, 0.5f, 1});
    controller->RefreshLayoutImmediate(true);
    EXPECT_EQ(gridRect->GetLocalScale().x, 0.5f);
}

TEST_F(AdaptiveGridLayoutControllerTest, AResizeOfItsRectangleRefreshesOnALaterFrame) {
    // Three rows would have to shrink to 219.5 / 320 = 0.686 to fit the height, so two rows win at
    // 0.740.
    Make(9, 0, 400, 220);
    world.Step();
    ExpectLayout(2, 0.739815f, true);  // 5 columns of two rows: 399.5 / 540
    container->SetSizeDelta({400, 330});
    EXPECT_EQ(grid->GetConstraintCount(), 2) << "not inside the change";
    // Two frames are allowed: the test fixes only that the refresh comes later, not on which
    // frame.
    world.Step(2);
    ExpectLayout(3, 1, false);
}

TEST_F(AdaptiveGridLayoutControllerTest, DisablingDropsAPendingRefresh) {
    AdaptiveGridLayoutController* controller = Make(5, 0, 400, 220);
    // Enabling has already asked for a refresh and no frame has run yet, so it is still pending
    // here.
    controller->SetEnabled(false);
    world.Step(2);
    // The fixture sets no constraint, so Flexible means that no refresh has touched the grid.
    EXPECT_EQ(grid->GetConstraint(), GridLayoutGroup::Constraint::Flexible);
}

TEST_F(AdaptiveGridLayoutControllerTest, MissingReferencesAreReportedOnlyWithDebugLogs) {
    for (bool debugLogs : {true, false}) {
        SCOPED_TRACE(debugLogs ? "debug logs" : "quiet");
        world.ClearLog();
        engine::GameObject* go = engine::GameObject::Create("Half set up");
        auto* controller =
            TestComponents::Add<AdaptiveGridLayoutController>(*go, debugLogs ? R"({"_debugLogs": true})" : "{}");
        // Without a step the refresh asked for on enabling does not run, so the single report
        // comes from this call.
        controller->RefreshLayoutImmediate(true);
        EXPECT_EQ(world.LogCount("[AdaptiveGrid] Not configured: Container/GridRect/Grid references are missing."),
                  debugLogs ? 1 : 0);
    }
}

}  // namespace
}  // namespace game
