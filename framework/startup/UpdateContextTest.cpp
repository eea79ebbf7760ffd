// The persistent component that gives plain services the frame, pause and quit callbacks.
#include "framework/startup/UpdateContext.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"

using namespace game;

TEST(UpdateContextTest, ForwardsFramesPausesAndQuit) {
    engine::testing::TestWorld world;
    auto* context = engine::GameObject::Create(UpdateContext::OBJECT_NAME)->AddComponent<UpdateContext>();
    int frames = 0, quits = 0;
    std::vector<bool> pauses;
    context->onUpdate.Add([&] { ++frames; });
    context->onApplicationPause.Add([&](bool paused) { pauses.push_back(paused); });
    context->onApplicationQuit.Add([&] { ++quits; });

    // The handlers are in place before the first step, so all three frames are counted.
    world.Step(3);
    EXPECT_EQ(frames, 3);
    // Losing focus arrives as a pause and regaining it as a resume, hence true and then false.
    world.App().SetFocus(false);
    world.App().SetFocus(true);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Shut down explicitly, so that the quit count can still be read afterwards.
    world.Shutdown();
    EXPECT_EQ(quits, 1);
}
