// Scroll views: the vertical normalised position (1 at the top), dragging with clamped and elastic edges,
// coasting after a drag, and the wheel.
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = testing::MakeCanvas();
        testing::MakeEventSystem();
        // A 400 × 400 view at the screen centre over a list 1000 tall hanging from its top.
        RectTransform* rt = testing::MakeRect("Log", canvas->GetTransform(), {.size = {400, 400}});
        rt->GetGameObject()->AddComponent<Image>();
        rt->GetGameObject()->AddComponent<RectMask2D>();
        scroll = rt->GetGameObject()->AddComponent<ScrollRect>();
        content = testing::MakeRect("Content", rt, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.Add([this](Vector2) { ++changes; });
        world.Step();
    }
    void Drag(Vector2 from, Vector2 to, int steps) {
        input.SetMousePosition(from);
        input.SetMouseButton(0, true);
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            input.SetMousePosition(from + (to - from) * (float(i) / float(steps)));
            world.Step();
        }
        input.SetMouseButton(0, false);
        world.Step();
    }

    engine::testing::TestWorld world;
    InputSystem& input = Input::System();
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int changes = 0;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTheTopToTheBottomOfTheContent) {
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 300);
    world.Step();
    EXPECT_GE(changes, 1);
    // Content shorter than the view cannot scroll; it reads 0, as in the original, and setting it moves nothing.
    content->SetSizeDelta(Vector2(0, 100));
    content->SetAnchoredPosition(Vector2());
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, ClampedDragsStopAtTheEdges) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    // The drag starts where the pointer passes the threshold: the 100 moved after that carry the list.
    Drag({960, 540}, {960, 552}, 1);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 1e-3f);
    input.SetMouseButton(0, true);
    world.Step();
    input.SetMousePosition({960, 564});
    world.Step();
    input.SetMousePosition({960, 664});
    world.Step();
    EXPECT_NEAR(content->GetAnchoredPosition().y, 100, 1e-3f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1 - 100.0f / 600, 1e-4f);
    input.SetMousePosition({960, 264});  // down 400: only 100 to the top
    world.Step();
    input.SetMouseButton(0, false);
    world.Step();
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticEdgesGiveWayAndSpringBack) {
    Drag({960, 540}, {960, 340}, 4);  // pulled down 200 past the top
    const float pulled = -content->GetAnchoredPosition().y;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 200);  // the pull is damped
    world.StepSeconds(1.0);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, ADragCoastsOnAndTheWheelScrolls) {
    Drag({960, 400}, {960, 600}, 4);  // a quick flick up
    const float released = content->GetAnchoredPosition().y;
    world.StepSeconds(0.2);
    EXPECT_GT(content->GetAnchoredPosition().y, released);
    EXPECT_GT(scroll->GetVelocity().y, 0);
    scroll->StopMovement();
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetScrollSensitivity(20);
    input.SetMousePosition({960, 540});
    input.AddScroll(Vector2(0, 2));  // wheel away from the player: toward the top
    world.Step();
    EXPECT_NEAR(content->GetAnchoredPosition().y, 300 - 40, 1e-3f);
}

TEST_F(ScrollRectTest, AListThatGrewThisFrameIsLaidOutBeforeItScrolls) {
    auto* column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    auto addLines = [&](int n) {
        for (int i = 0; i < n; ++i)
            testing::MakeRect("Line", content)->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    };
    addLines(10);
    world.Step();
    EXPECT_FLOAT_EQ(content->GetRect().height, 1000);
    addLines(5);
    scroll->SetVerticalNormalizedPosition(0);  // scroll to the newest line at once, as a log does
    EXPECT_FLOAT_EQ(content->GetRect().height, 1500);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 1100);
}

}  // namespace
}  // namespace engine
