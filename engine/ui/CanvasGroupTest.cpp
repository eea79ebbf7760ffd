// Canvas groups: nested alphas multiply into what is drawn, and the interactable and blocks-raycasts switches
// gate controls and let pointers pass through to what lies beneath.
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

using testing::MakeRect;
using testing::RectSpec;

// Each test gets a fresh world, canvas and event system. The world is declared first because the
// two fixture calls after it create their objects in it.
class CanvasGroupTest : public ::testing::Test {
protected:
    // Reads the alpha byte of the graphic's first vertex from a newly built draw list. A graphic
    // with no commands also gives 0, so a test that must tell "not drawn" from "drawn with alpha
    // 0" looks at the commands itself.
    uint8_t DrawnAlpha(const Graphic* g) {
        const UIDrawList& list = UISystem::Get().BuildDrawList();
        auto cmds = list.CommandsOf(g->GetObjectId());
        return cmds.empty() ? 0 : list.GetVertices()[cmds[0]->firstVertex].color.a;
    }
    Button* MakeButton(Transform* parent, const std::string& name, int* clicks) {
        // Centred on (400, 400) and 200 × 100 in size, the button covers x 300 to 500 and y 350 to
        // 450, which is why the tests click at (400, 400).
        RectTransform* rt = MakeRect(name, parent, RectSpec{{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 400}, {200, 100}});
        rt->GetGameObject()->AddComponent<Image>();
        auto* b = rt->GetGameObject()->AddComponent<Button>();
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    // Press and release need a step each, so the event system sees the button go down in one frame
    // and up in the next.
    void Click(Vector2 at) {
        InputSystem& input = Input::System();
        input.SetMousePosition(at);
        input.SetMouseButton(0, true);
        world.Step();
        input.SetMouseButton(0, false);
        world.Step();
    }

    engine::testing::TestWorld world;
    Canvas* canvas = testing::MakeCanvas();
    EventSystem* events = testing::MakeEventSystem();
};

// Changes one setting at a time, so each expected alpha follows from the values left by the lines
// before it.
TEST_F(CanvasGroupTest, NestedAlphasMultiplyUnlessAGroupIgnoresItsParents) {
    RectTransform* outer = testing::MakeFill("Outer", canvas->GetTransform());
    RectTransform* inner = testing::MakeFill("Inner", outer);
    auto* outerGroup = outer->GetGameObject()->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->GetGameObject()->AddComponent<CanvasGroup>();
    auto* image = MakeRect("Image", inner)->GetGameObject()->AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 0.5f));
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.8f);
    EXPECT_EQ(DrawnAlpha(image), 51);  // 0.5 × 0.5 × 0.8 of 255
    EXPECT_FLOAT_EQ(CanvasGroup::GetAlphaInHierarchy(image->GetGameObject()), 0.4f);
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_EQ(DrawnAlpha(image), 102);  // 0.5 × 0.8
    outerGroup->SetAlpha(0);
    // The inner group has to listen to its parents again, or the outer zero would not reach the
    // image.
    innerGroup->SetIgnoreParentGroups(false);
    EXPECT_TRUE(UISystem::Get().BuildDrawList().CommandsOf(image->GetObjectId()).empty());  // invisible: not drawn
    outerGroup->SetEnabled(false);  // a disabled group has no effect
    // With the outer group off, its zero drops out and 0.5 × 0.8 of 255 remains.
    EXPECT_EQ(DrawnAlpha(image), 102);
    innerGroup->SetAlpha(7);
    // SetAlpha clamps the 7 to 1.
    EXPECT_EQ(innerGroup->GetAlpha(), 1);
}

// The button keeps its own settings throughout; what changes its state is the group on the panel,
// and later one on the button itself.
TEST_F(CanvasGroupTest, NonInteractableGroupsDisableEveryControlBelow) {
    RectTransform* panel = testing::MakeFill("Panel", canvas->GetTransform());
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    int clicks = 0;
    Button* button = MakeButton(panel, "Button", &clicks);
    world.Step();
    group->SetInteractable(false);
    world.Step();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->GetCurrentSelectionState(), Selectable::SelectionState::Disabled);
    Click({400, 400});
    EXPECT_EQ(clicks, 0);
    world.StepSeconds(0.2);  // the disabled tint has faded in
    EXPECT_EQ(button->GetTargetGraphic()->GetCanvasRendererColor(), button->GetColors().disabledColor);
    // A group further down that ignores its parents gives interaction back.
    auto* own = button->GetGameObject()->AddComponent<CanvasGroup>();
    // The walk starts at the button, meets this interactable group first and ends there, so the
    // panel's false is not reached.
    own->SetIgnoreParentGroups(true);
    world.Step();
    EXPECT_TRUE(button->IsInteractable());
    Click({400, 400});
    EXPECT_EQ(clicks, 1);
}

// Two buttons lie at the same spot with a full-screen image between them, so the counters show
// which layer took a click.
TEST_F(CanvasGroupTest, PointersPassThroughAGroupThatDoesNotBlockThem) {
    int under = 0, over = 0;
    MakeButton(canvas->GetTransform(), "Under", &under);
    RectTransform* loading = testing::MakeFill("Loading", canvas->GetTransform());
    loading->GetGameObject()->AddComponent<Image>();  // a full-screen panel above the button
    auto* group = loading->GetGameObject()->AddComponent<CanvasGroup>();
    MakeButton(loading, "Over", &over);
    world.Step();
    Click({400, 400});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // The panel's image and the button on it both belong to this group, so the click passes the
    // two of them and lands on the lower button.
    group->SetBlocksRaycasts(false);
    Click({400, 400});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
    // Switched on again, the panel blocks even where it has no control.
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0);  // invisible still blocks
    Click({400, 400});
    EXPECT_EQ(under, 1);
    // The upper button still takes the click at alpha 0, because the raycast answer does not
    // depend on alpha.
    EXPECT_EQ(over, 2);
}

}  // namespace
}  // namespace engine
