// The built on-screen controls: the hold buttons pressed with the mouse reach the touch service while held.
#include "framework/input/MobileControls.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/input/MobileInputService.h"

using namespace game;

namespace {

class MobileControlsTest : public ::testing::Test {
protected:
    // One frame runs after the build so that the controls have started and been laid out before a
    // test asks for their place.
    MobileControlsTest() {
        MobileControls::Build(*root);
        world.Step();
    }
    engine::Vector2 CentreOf(const char* child) const {
        // A missing child, or one without a RectTransform, gives null: the test then fails with
        // the child's name and goes on with a zero position.
        const auto* rect = dynamic_cast<const engine::RectTransform*>(root->GetTransform()->Find(child));
        EXPECT_NE(rect, nullptr) << child;
        return rect ? engine::RectTransformUtility::ScreenRect(*rect, nullptr).center() : engine::Vector2();
    }

    // Members are made in this order, and the world has to exist before the root object is created
    // in it.
    engine::testing::TestWorld world;
    engine::GameObject* root = engine::GameObject::Create("MobileControls");
    engine::InputSystem& mouse = engine::Input::System();
    MobileInputService input;
};

TEST_F(MobileControlsTest, EachButtonIsHeldFromItsPressToItsReleaseAndOnlyJumpIsSwitchedOff) {
    struct Case {
        const char* button;
        bool (MobileInputService::*read)() const;
        bool readWhileOff;  // flip is not switched off with the input
    };
    for (const Case& c :
         {Case{"Jump", &MobileInputService::JumpButton, false}, Case{"Flip", &MobileInputService::FlipButton, true}}) {
        SCOPED_TRACE(c.button);
        input.SetActive(true);
        mouse.SetMousePosition(CentreOf(c.button));
        mouse.SetMouseButton(0, true);
        // The press is delivered during the frame, so the service can show it only after this
        // step.
        world.Step();
        EXPECT_TRUE((input.*c.read)());
        input.SetActive(false);
        // The button is still pressed here: Jump reads false because the service is off, while
        // Flip still reads true.
        EXPECT_EQ((input.*c.read)(), c.readWhileOff);
        input.SetActive(true);
        // Let go away from the button: released all the same.
        mouse.SetMousePosition({960, 540});
        // The pointer leaves the button in one frame and is released in the next, so the release
        // happens clearly outside it.
        world.Step();
        mouse.SetMouseButton(0, false);
        world.Step();
        EXPECT_FALSE((input.*c.read)());
    }
}

TEST_F(MobileControlsTest, APressBesideTheControlsReachesNone) {
    // The middle of the 1920 × 1080 layout: the joystick ends at x = 420 and the jump button
    // begins at x = 1590, so nothing lies under the pointer.
    mouse.SetMousePosition({960, 540});
    mouse.SetMouseButton(0, true);
    world.Step(2);
    EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
    EXPECT_FALSE(input.JumpButton());
    EXPECT_FALSE(input.FlipButton());
    mouse.SetMouseButton(0, false);
    world.Step();
}

}  // namespace
