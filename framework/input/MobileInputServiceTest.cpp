// The touch service: what the on-screen controls report, unchanged, and the joystick reset when switched off.
#include "framework/input/MobileInputService.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "framework/input/MobileInput.h"
#include "framework/input/MobileInputComponent.h"

using namespace game;

namespace {

class MobileInputServiceTest : public ::testing::Test {
protected:
    MobileInputServiceTest() {
        controls = engine::GameObject::Create("Controls")->AddComponent<MobileInputComponent>();
    }
    engine::testing::TestWorld world;
    MobileInputComponent* controls = nullptr;  // where the scene wires its joystick and buttons
    MobileInputService input;
};

TEST_F(MobileInputServiceTest, ReadsTheControlsAsTheyReportedThem) {
    EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
    controls->SetInputVector({0.3f, -0.2f});  // not normalised, unlike the keyboard
    controls->SetJump(true);
    controls->SetFlip(true);
    EXPECT_EQ(input.InputVector(), engine::Vector2(0.3f, -0.2f));
    EXPECT_TRUE(input.JumpButton());
    EXPECT_TRUE(input.FlipButton());
    controls->SetInputVector({0, 0});  // the joystick let go
    controls->SetJump(false);
    EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
    EXPECT_FALSE(input.JumpButton());
}

TEST_F(MobileInputServiceTest, SwitchingOffZeroesTheJoystickUntilItReportsAgain) {
    controls->SetInputVector({0.5f, 0.5f});
    controls->SetJump(true);
    controls->SetFlip(true);
    input.SetActive(false);
    EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
    EXPECT_FALSE(input.JumpButton());
    EXPECT_TRUE(input.FlipButton());
    EXPECT_EQ(MobileInput::Instance()->InputVector(), engine::Vector2(0, 0));

    // A joystick held across the switch reads zero until it moves; the buttons kept their state.
    input.SetActive(true);
    world.Step();
    EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
    EXPECT_TRUE(input.JumpButton());
    controls->SetInputVector({0.6f, 0.1f});
    EXPECT_EQ(input.InputVector(), engine::Vector2(0.6f, 0.1f));
}

TEST_F(MobileInputServiceTest, TheJoystickValueGoesStraightToTheService) {
    // As a scene wires the on-screen joystick: every drag step and the release reach SetInputVector.
    engine::Event<engine::Vector2> joystickValueChanged;
    joystickValueChanged.Add(controls, &MobileInputComponent::SetInputVector);
    joystickValueChanged.Invoke({-0.8f, 0.6f});
    EXPECT_EQ(input.InputVector(), engine::Vector2(-0.8f, 0.6f));
    input.SetActive(false);
    joystickValueChanged.Invoke({0.1f, 0.9f});
    EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
    input.SetActive(true);
    EXPECT_EQ(input.InputVector(), engine::Vector2(0.1f, 0.9f));
}

TEST_F(MobileInputServiceTest, AfterQuitTheControlsReadAsReleased) {
    controls->SetInputVector({0.5f, 0.5f});
    controls->SetJump(true);
    world.Shutdown();
    EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
    EXPECT_FALSE(input.JumpButton());
    EXPECT_FALSE(input.FlipButton());
    input.SetActive(false);
}

}  // namespace
