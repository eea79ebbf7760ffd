// A scene's input enabler switches the registered input service back on when the scene starts.
#include "framework/input/InputEnabler.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "framework/input/DesktopInputService.h"
#include "framework/startup/ServiceLocator.h"

using namespace game;

TEST(InputEnablerTest, SwitchesTheInputServiceOnOnItsFirstFrame) {
    engine::testing::TestWorld world;
    ServiceLocator::Initialize();
    ServiceLocator::Current()->Register<IInputService>(std::make_unique<DesktopInputService>());
    IInputService& input = ServiceLocator::GetService<IInputService>();
    // Jump stays held for the whole test, so JumpButton() changes only with the service's on/off
    // state.
    engine::Input::System().SetButtonOverride("Jump", true);
    input.SetActive(false);  // the win screen of the last scene
    world.Step();
    engine::GameObject::Create("Level")->AddComponent<InputEnabler>();
    // The component exists but its Start has not run yet, so input is still off.
    EXPECT_FALSE(input.JumpButton());
    world.Step();
    EXPECT_TRUE(input.JumpButton());
    // Starts the locator afresh, so the service registered here is not left for a later test.
    ServiceLocator::Initialize();
}

TEST(InputEnablerTest, WithoutAnInputServiceItDoesNothing) {
    engine::testing::TestWorld world;
    ServiceLocator::Initialize();
    engine::GameObject::Create("Level")->AddComponent<InputEnabler>();
    world.Step();
    // Start asks HasService first, so a missing service passes without a message in the log.
    EXPECT_TRUE(world.Log().empty());
}
