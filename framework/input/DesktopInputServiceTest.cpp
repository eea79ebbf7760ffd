// The keyboard service: the axes' direction at full length, the jump button, the flip key, and switching off.
#include "framework/input/DesktopInputService.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"

using game::DesktopInputService;

namespace {

// Feeds keys and axis values into the engine's input system and asks a default-built service,
// which starts switched on, what it makes of them.
class DesktopInputServiceTest : public ::testing::Test {
protected:
    engine::InputSystem& Keys() { return engine::Input::System(); }
    engine::testing::TestWorld world;
    DesktopInputService input;
};

TEST_F(DesktopInputServiceTest, AnySteeringAsksForFullSpeedInItsDirection) {
    const struct {
        float h, v, x, y;
    } cases[] = {
        {0.05f, 0, 1, 0}, {1, 1, 0.70711f, 0.70711f}, {-0.3f, 0.4f, -0.6f, 0.8f}, {0, -1, 0, -1}, {0, 0, 0, 0}};
    // Both axes are set in each case, zeros included, so nothing carries over. For (-0.3, 0.4) the
    // length is 0.5, which gives (-0.6, 0.8).
    for (const auto& c : cases) {
        Keys().SetAxisOverride("Horizontal", c.h);
        Keys().SetAxisOverride("Vertical", c.v);
        world.StepSeconds(1);  // the axes ease towards their keys
        const engine::Vector2 vector = input.InputVector();
        EXPECT_NEAR(vector.x, c.x, 1e-4) << c.h << ", " << c.v;
        EXPECT_NEAR(vector.y, c.y, 1e-4) << c.h << ", " << c.v;
    }
}

TEST_F(DesktopInputServiceTest, OneFrameAfterAKeyGoesDownTheBikeAlreadyGoesFullSpeed) {
    Keys().SetKey(engine::KeyCode::D, true);
    world.Step(4);
    // These two checks make sure the axis is still on its way up, so the full-length result below
    // comes from normalizing and not from a finished axis.
    ASSERT_GT(engine::Input::GetAxis("Horizontal"), 0.0f);
    ASSERT_LT(engine::Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.InputVector(), engine::Vector2(1, 0));
    // Released, the axis eases back and the request stays full until it rests.
    Keys().SetKey(engine::KeyCode::D, false);
    world.Step();
    // One frame after the release the axis is still above the 0.00001 threshold, so the direction
    // keeps length 1.
    EXPECT_EQ(input.InputVector(), engine::Vector2(1, 0));
    world.StepSeconds(1);
    EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
}

TEST_F(DesktopInputServiceTest, JumpFollowsTheJumpButtonAndFlipTheLeftShiftKey) {
    EXPECT_FALSE(input.JumpButton());
    Keys().SetKey(engine::KeyCode::Space, true);
    Keys().SetKey(engine::KeyCode::LeftShift, true);
    world.Step();
    EXPECT_TRUE(input.JumpButton());
    EXPECT_TRUE(input.FlipButton());
    Keys().SetKey(engine::KeyCode::Space, false);
    Keys().SetKey(engine::KeyCode::LeftShift, false);
    world.Step();
    EXPECT_FALSE(input.JumpButton());
    EXPECT_FALSE(input.FlipButton());
}

TEST_F(DesktopInputServiceTest, SwitchedOffItReadsNoSteeringNorJumpButStillTheFlip) {
    Keys().SetAxisOverride("Horizontal", 1.0f);
    Keys().SetKey(engine::KeyCode::Space, true);
    Keys().SetKey(engine::KeyCode::LeftShift, true);
    // Gives the axis and keys time to register before the service is switched off.
    world.Step(3);
    input.SetActive(false);
    EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
    EXPECT_FALSE(input.JumpButton());
    // The flip does not look at the on/off state.
    EXPECT_TRUE(input.FlipButton());
    input.SetActive(true);
    // The inputs are still held and the service stores none of them, so the answers return without
    // another step.
    EXPECT_EQ(input.InputVector(), engine::Vector2(1, 0));
    EXPECT_TRUE(input.JumpButton());
}

TEST_F(DesktopInputServiceTest, InitializeReportsReady) {
    bool ready = false;
    // The handler is added first, because Initialize raises the event inside the call.
    input.onInitialized.Add([&] { ready = true; });
    input.Initialize();
    EXPECT_TRUE(ready);
}

}  // namespace
