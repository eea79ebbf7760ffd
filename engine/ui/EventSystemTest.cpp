// The event system: pointer events routed to the top-most hit (by canvas order, then draw order) and up to the
// first handler, drags, selection and submit, "pointer over UI" for the mouse and fingers, and clicks sent in
// code and by input scripts.
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/data/Json.h"
#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

using testing::MakeRect;
using testing::RectSpec;

// Records the events it gets.
struct Recorder : UIBehaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    std::string log;
    void OnPointerDown(PointerEventData&) override { log += "down "; }
    void OnPointerUp(PointerEventData&) override { log += "up "; }
    void OnPointerClick(PointerEventData&) override { log += "click "; }
    void OnPointerEnter(PointerEventData&) override { log += "enter "; }
    void OnPointerExit(PointerEventData&) override { log += "exit "; }
    void OnBeginDrag(PointerEventData&) override { log += "begin "; }
    void OnDrag(PointerEventData&) override { log += "drag "; }
    void OnEndDrag(PointerEventData&) override { log += "end "; }
};

class EventSystemTest : public ::testing::Test {
protected:
    // A raycast-target image with a recorder, centred at `at` on a 1920 × 1080 canvas.
    Recorder* Target(Canvas* canvas, const std::string& name, Vector2 at, Vector2 size = {200, 100}) {
        RectTransform* rt = MakeRect(name, canvas->GetTransform(), RectSpec{{0, 0}, {0, 0}, {0.5f, 0.5f}, at, size});
        rt->GetGameObject()->AddComponent<Image>();
        return rt->GetGameObject()->AddComponent<Recorder>();
    }
    void MoveMouse(Vector2 to) {
        input.SetMousePosition(to);
        world.Step();
    }
    void Click(Vector2 at) {
        input.SetMousePosition(at);
        input.SetMouseButton(0, true);
        world.Step();
        input.SetMouseButton(0, false);
        world.Step();
    }

    engine::testing::TestWorld world;
    InputSystem& input = Input::System();
    EventSystem* events = testing::MakeEventSystem();
};

TEST_F(EventSystemTest, ThePressGoesToTheTopMostHitByCanvasOrderThenHierarchy) {
    Canvas* low = testing::MakeCanvas("Low", 0);
    Canvas* high = testing::MakeCanvas("High", 1);
    Recorder* under = Target(low, "Under", {500, 500});
    Recorder* over = Target(low, "Over", {500, 500});  // a later sibling draws on top
    Recorder* topCanvas = Target(high, "Top", {900, 500});
    Recorder* lowSide = Target(low, "Side", {900, 500});
    // A graphic that is no raycast target does not block what lies beneath.
    RectTransform* glass =
        MakeRect("Glass", high->GetTransform(), RectSpec{{0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {400, 400}});
    glass->GetGameObject()->AddComponent<Image>()->SetRaycastTarget(false);
    world.Step();

    Click({500, 500});
    EXPECT_EQ(over->log, "enter down up click ");
    EXPECT_EQ(under->log, "");
    Click({900, 500});
    EXPECT_EQ(topCanvas->log, "enter down up click ");
    EXPECT_EQ(lowSide->log, "");
    EXPECT_EQ(over->log, "enter down up click exit ");
    MoveMouse({10, 10});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    MoveMouse({500, 500});
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, EventsBubbleFromAChildToTheFirstHandlerAbove) {
    Canvas* canvas = testing::MakeCanvas();
    Recorder* button = Target(canvas, "Button", {500, 500});
    RectTransform* label = testing::MakeFill("Label", button->GetRectTransform());
    label->GetGameObject()->AddComponent<Text>()->SetText("Play");
    world.Step();
    Click({500, 500});  // the label is hit: it handles nothing, so the button does
    EXPECT_EQ(button->log, "enter down up click ");
}

// Takes presses only, like a button.
struct PressOnly : UIBehaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::string log;
    void OnPointerDown(PointerEventData&) override { log += "down "; }
    void OnPointerUp(PointerEventData&) override { log += "up "; }
    void OnPointerClick(PointerEventData&) override { log += "click "; }
};

// Takes drags only, like a scroll view.
struct DragOnly : UIBehaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::string log;
    void OnBeginDrag(PointerEventData&) override { log += "begin "; }
    void OnDrag(PointerEventData&) override { log += "drag "; }
    void OnEndDrag(PointerEventData&) override { log += "end "; }
};

TEST_F(EventSystemTest, ADragPastTheThresholdTakesOverThePress) {
    Canvas* canvas = testing::MakeCanvas();
    Recorder* pad = Target(canvas, "Pad", {500, 500}, {600, 600});
    world.Step();
    input.SetMousePosition({500, 500});
    input.SetMouseButton(0, true);
    world.Step();
    MoveMouse({505, 500});  // within the 10-pixel threshold: still a press
    EXPECT_EQ(pad->log, "enter down ");
    MoveMouse({530, 500});
    input.SetMouseButton(0, false);
    world.Step();
    // The pad takes both the press and the drag, so its release still clicks it.
    EXPECT_EQ(pad->log, "enter down begin drag up click end ");

    // A button inside a view that drags: once the drag begins the button is released and never clicked.
    auto* view = canvas->GetGameObject()->AddComponent<DragOnly>();
    RectTransform* itemRect =
        MakeRect("Item", pad->GetTransform(), RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100}});
    itemRect->GetGameObject()->AddComponent<Image>();
    auto* item = itemRect->GetGameObject()->AddComponent<PressOnly>();
    auto* dragOnly = pad->GetGameObject()->AddComponent<DragOnly>();
    pad->SetEnabled(false);
    world.Step();
    input.SetMousePosition({600, 500});
    input.SetMouseButton(0, true);
    world.Step();
    MoveMouse({640, 500});
    input.SetMouseButton(0, false);
    world.Step();
    EXPECT_EQ(item->log, "down up ");
    EXPECT_EQ(dragOnly->log, "begin drag end ");
    EXPECT_EQ(view->log, "");  // the nearest drag handler took it
}

TEST_F(EventSystemTest, PressingSelectsAndReturnSubmitsTheSelectedButton) {
    Canvas* canvas = testing::MakeCanvas();
    RectTransform* rt =
        MakeRect("Play", canvas->GetTransform(), RectSpec{{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {200, 100}});
    rt->GetGameObject()->AddComponent<Image>();
    auto* button = rt->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    world.Step();
    Click({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->GetCurrentSelectedGameObject(), rt->GetGameObject());
    input.SetKey(KeyCode::Return, true);
    world.Step();
    input.SetKey(KeyCode::Return, false);
    EXPECT_EQ(clicks, 2);
    input.SetKey(KeyCode::Space, true);  // the jump key does not press buttons
    world.Step();
    input.SetKey(KeyCode::Space, false);
    EXPECT_EQ(clicks, 2);
    Click({1500, 900});  // pressing nothing deselects
    EXPECT_EQ(events->GetCurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, FingersAreTrackedByIdAndForgottenOnRelease) {
    Canvas* canvas = testing::MakeCanvas();
    Recorder* r = Target(canvas, "Jump", {1700, 200});
    world.Step();
    input.SetTouch(3, TouchPhase::Began, {1700, 200});
    input.SetTouch(4, TouchPhase::Began, {400, 600});
    world.Step();
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    EXPECT_FALSE(events->IsPointerOverGameObject(4));  // the camera's half of the screen
    EXPECT_EQ(r->log, "enter down ");
    input.SetTouch(3, TouchPhase::Ended, {1700, 200});
    world.Step();
    EXPECT_EQ(r->log, "enter down up click exit ");
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
    EXPECT_EQ(events->GetPointerData(3), nullptr);
}

TEST_F(EventSystemTest, ScriptsAndCodeClickByPathWhereTheObjectIs) {
    Canvas* canvas = testing::MakeCanvas();
    RectTransform* panel = testing::MakeFill("Panel", canvas->GetTransform());
    RectTransform* rt = MakeRect("Play", panel, RectSpec{{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {200, 100}});
    rt->GetGameObject()->AddComponent<Image>();
    auto* button = rt->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    world.Step();

    input.SetScript(InputScript::FromJson(ParseJson(R"({"events":[{"frame":3,"click":"Canvas/Panel/Play"},
                                                                   {"frame":4,"click":"Canvas/Panel/Gone"}]})")));
    world.Step(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(world.LogContains("Scripted click: no active object at 'Canvas/Panel/Gone'"));

    // A popup over the button takes the press, as it would take a finger's.
    Recorder* popup = Target(canvas, "Popup", {300, 300}, {500, 500});
    world.Step();
    EXPECT_FALSE(events->ClickPath("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popup->log, "enter down up click exit ");
    EXPECT_TRUE(world.LogContains("Scripted click on 'Canvas/Panel/Play' hit 'Popup' instead"));
    // Clicking an object in code reaches it wherever it is.
    events->Click(*rt->GetGameObject());
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
