// Sliders: clamping and whole numbers, notifying or not, the fill and handle following the value, and dragging.
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

// Builds a slider on a canvas for each test and records in `heard` the values its event raises, in
// order.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = testing::MakeCanvas();
        // The pointer test needs an event system to turn mouse state into presses and drags.
        testing::MakeEventSystem();
        // A 400 × 40 bar centred at (960, 540) with a fill area and a handle area stretched over it.
        RectTransform* rt = testing::MakeRect("Volume", canvas->GetTransform(), {.size = {400, 40}});
        rt->GetGameObject()->AddComponent<Image>();
        slider = rt->GetGameObject()->AddComponent<Slider>();
        RectTransform* fillArea = testing::MakeFill("Fill Area", rt);
        fill = testing::MakeFill("Fill", fillArea);
        fill->GetGameObject()->AddComponent<Image>();
        RectTransform* handleArea = testing::MakeFill("Handle Area", rt);
        handle = testing::MakeRect("Handle", handleArea, {.size = {20, 0}});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.Add([this](float v) { heard.push_back(v); });
        world.Step();
    }

    // The pointers below refer to objects in this world and are not owned by the fixture.
    engine::testing::TestWorld world;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> heard;
};

// Only real changes are heard: 3.6 once despite two calls, then 42 clamped to 10. The -5 becomes 0
// silently, and 6.6 rounds to 7, which is 0.7 of the range.
TEST_F(SliderTest, ValuesAreClampedRoundedAndNotifiedOnChange) {
    slider->SetMaxValue(10);
    slider->SetValue(3.6f);
    slider->SetValue(3.6f);
    slider->SetValue(42);
    slider->SetValueWithoutNotify(-5);
    EXPECT_EQ(slider->GetValue(), 0);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    EXPECT_EQ(slider->GetValue(), 7);
    EXPECT_EQ(heard, (std::vector<float>{3.6f, 10, 7}));
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.7f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInEachDirection) {
    slider->SetValue(0.25f);
    EXPECT_EQ(fill->GetAnchorMax(), Vector2(0.25f, 1));
    EXPECT_EQ(handle->GetAnchorMin(), Vector2(0.25f, 0));
    Vector3 c[4];
    fill->GetWorldCorners(c);
    // Corners 0 and 2 are opposite, so their x distance is the width: 0.25 of 400 is 100.
    EXPECT_NEAR(c[2].x - c[0].x, 100, 1e-3f);
    slider->SetDirection(Slider::Direction::RightToLeft);
    EXPECT_EQ(fill->GetAnchorMin(), Vector2(0.75f, 0));
    EXPECT_EQ(handle->GetAnchorMax(), Vector2(0.75f, 1));
    // A filled image fills instead of stretching.
    Image* image = fill->GetGameObject()->GetComponent<Image>();
    image->SetType(Image::Type::Filled);
    slider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.6f);
    // The anchors return to the full stretch, so the earlier 0.75 minimum must not linger.
    EXPECT_EQ(fill->GetAnchorMax(), Vector2(1, 1));
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueUnderThePointer) {
    InputSystem& input = Input::System();
    // The handle is still at the left end, so this press misses it and moves the value at once.
    input.SetMousePosition({860, 540});  // a quarter along the bar (760 … 1160)
    input.SetMouseButton(0, true);
    world.Step();
    EXPECT_NEAR(slider->GetValue(), 0.25f, 1e-4f);
    // 300 of 400 units gives 0.75; the 5 units of vertical movement do not count on a horizontal
    // slider.
    input.SetMousePosition({1060, 545});
    world.Step();
    EXPECT_NEAR(slider->GetValue(), 0.75f, 1e-4f);
    // Past the right end the fraction is clamped to 1.
    input.SetMousePosition({2000, 540});
    world.Step();
    EXPECT_EQ(slider->GetValue(), 1);
    // Released first, so that the next press is a new one, which MayDrag then refuses because the
    // slider is not interactable.
    input.SetMouseButton(0, false);
    world.Step();
    slider->SetInteractable(false);
    input.SetMousePosition({860, 540});
    input.SetMouseButton(0, true);
    world.Step();
    EXPECT_EQ(slider->GetValue(), 1);
}

}  // namespace
}  // namespace engine
