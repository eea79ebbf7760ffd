// Buttons and the transitions every control shares: clicks only while interactable, tints that fade on
// unscaled time, and sprite swaps.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

// Sets up a canvas, an event system and one button under the point (500, 500), and counts its
// clicks.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = testing::MakeCanvas();
        testing::MakeEventSystem();
        RectTransform* rt =
            testing::MakeRect("Play", canvas->GetTransform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {200, 100}});
        image = rt->GetGameObject()->AddComponent<Image>();
        button = rt->GetGameObject()->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        world.Step();
    }
    // Moves the pointer over the button, sets the left mouse button and runs one frame. A click
    // takes two calls, down and then up.
    void Press(bool down) {
        input.SetMousePosition({500, 500});
        input.SetMouseButton(0, down);
        world.Step();
    }

    // Declared first, so it exists before the other members and is destroyed after them.
    engine::testing::TestWorld world;
    testing::TestAssets assets;
    InputSystem& input = Input::System();
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksCountOnlyWhileActiveAndInteractable) {
    Press(true);
    Press(false);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Press(true);
    Press(false);
    // A press from code goes through the same check as a pointer click, so neither counts here.
    button->Press();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    button->Press();
    EXPECT_EQ(clicks, 2);
    button->SetEnabled(false);
    button->Press();
    EXPECT_EQ(clicks, 2);
}

// The first sample falls inside the fade, so its red lies strictly between the two colours; 0.1 s
// later the fade has arrived. On scaled time the tint would not move at all.
TEST_F(ButtonTest, ColourTintFadesToEachStateOnUnscaledTime) {
    const ColorBlock colors = button->GetColors();
    Time::SetTimeScale(0);  // paused game: menus still animate
    Press(true);
    EXPECT_EQ(button->GetCurrentSelectionState(), Selectable::SelectionState::Pressed);
    world.StepSeconds(0.05);
    const Color half = image->GetCanvasRendererColor();
    EXPECT_GT(half.r, colors.pressedColor.r);
    EXPECT_LT(half.r, colors.highlightedColor.r);
    world.StepSeconds(0.1);
    EXPECT_EQ(image->GetCanvasRendererColor(), colors.pressedColor);
    EXPECT_EQ(image->GetColor(), Color::white());  // the tint is not the graphic's own colour
    Press(false);
    world.StepSeconds(0.2);
    // Releasing the mouse leaves the button selected, so it fades to the selected colour and not
    // back to the normal one.
    EXPECT_EQ(button->GetCurrentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(image->GetCanvasRendererColor(), colors.selectedColor);
    button->SetInteractable(false);
    world.StepSeconds(0.2);
    EXPECT_EQ(image->GetCanvasRendererColor(), colors.disabledColor);
    Time::SetTimeScale(1);
}

// Only the pressed and disabled sprites are set. Unlike a tint, a swap needs no fade time: the
// disabled sprite shows right after the call, without another frame.
TEST_F(ButtonTest, SpriteSwapShowsEachStatesSprite) {
    Texture2D* tex = assets.Keep(ObjectStore::Create<Texture2D>(8, 8));
    Sprite* normal = assets.Keep(Sprite::Create(tex, Rect(0, 0, 8, 8), Vector2()));
    Sprite* pressed = assets.Keep(Sprite::Create(tex, Rect(0, 0, 4, 4), Vector2()));
    Sprite* disabled = assets.Keep(Sprite::Create(tex, Rect(4, 4, 4, 4), Vector2()));
    image->SetSprite(normal);
    button->SetTransition(Selectable::Transition::SpriteSwap);
    SpriteState state;
    state.pressedSprite = pressed;
    state.disabledSprite = disabled;
    button->SetSpriteState(state);
    Press(true);
    EXPECT_EQ(image->GetActiveSprite(), pressed);
    Press(false);
    EXPECT_EQ(image->GetActiveSprite(), normal);  // selected has no sprite: the image's own shows
    button->SetInteractable(false);
    EXPECT_EQ(image->GetActiveSprite(), disabled);
    // With this transition the state shows in the sprite alone, so the disabled tint is not
    // applied.
    EXPECT_EQ(image->GetCanvasRendererColor(), Color::white());
}

}  // namespace
}  // namespace engine
