// The on-screen joystick: the vector from the ring's centre, normalised and dead-zoned, axis options, the
// handle following it, and zero on release.
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = testing::MakeCanvas();
        testing::MakeEventSystem();
        // The drag area is the ring itself: 200 × 200 at (300, 300).
        RectTransform* rt = testing::MakeRect("Joystick", canvas->GetTransform(),
                                              {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {200, 200}});
        rt->GetGameObject()->AddComponent<Image>();
        stick = rt->GetGameObject()->AddComponent<Joystick>();
        handle = testing::MakeRect("Handle", rt, {.size = {80, 80}});
        stick->SetHandle(handle);
        stick->onValueChanged.Add([this](Vector2 v) { heard.push_back(v); });
        world.Step();
    }
    void Finger(TouchPhase phase, Vector2 at) {
        input.SetTouch(0, phase, at);
        world.Step();
    }

    engine::testing::TestWorld world;
    InputSystem& input = Input::System();
    Joystick* stick = nullptr;
    RectTransform* handle = nullptr;
    std::vector<Vector2> heard;
};

TEST_F(JoystickTest, ReportsTheOffsetFromTheCentreAtMostOneLong) {
    Finger(TouchPhase::Began, {300, 300});
    Finger(TouchPhase::Moved, {400, 300});
    EXPECT_EQ(stick->GetDirection(), Vector2(1, 0));
    EXPECT_EQ(handle->GetAnchoredPosition(), Vector2(100, 0));
    Finger(TouchPhase::Moved, {360, 380});
    EXPECT_NEAR(stick->GetHorizontal(), 0.6f, 1e-5f);
    EXPECT_NEAR(stick->GetVertical(), 0.8f, 1e-5f);
    Finger(TouchPhase::Moved, {600, 700});  // far outside: the same direction, length 1
    EXPECT_NEAR(stick->GetDirection().Magnitude(), 1, 1e-5f);
    EXPECT_NEAR(stick->GetHorizontal(), 0.6f, 1e-5f);
    Finger(TouchPhase::Ended, {600, 700});
    EXPECT_EQ(stick->GetDirection(), Vector2());
    EXPECT_EQ(handle->GetAnchoredPosition(), Vector2());
    // One report for the press and each drag step, and a zero on release.
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard.front(), Vector2());
    EXPECT_EQ(heard.back(), Vector2());
}

TEST_F(JoystickTest, DeadZoneAxisOptionsAndHandleRange) {
    stick->SetDeadZone(0.2f);
    stick->SetAxisOptions(Joystick::AxisOptions::Horizontal);
    stick->SetHandleRange(0.5f);
    Finger(TouchPhase::Began, {300, 300});
    Finger(TouchPhase::Moved, {315, 300});
    EXPECT_EQ(stick->GetDirection(), Vector2());
    Finger(TouchPhase::Moved, {350, 390});
    EXPECT_EQ(stick->GetDirection(), Vector2(0.5f, 0));
    EXPECT_EQ(handle->GetAnchoredPosition(), Vector2(25, 0));
    stick->GetGameObject()->SetActive(false);  // switched off mid-drag: it lets go
    EXPECT_EQ(heard.back(), Vector2());
}

}  // namespace
}  // namespace engine
