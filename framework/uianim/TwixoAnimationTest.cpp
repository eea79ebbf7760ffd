/*
 * Steps one pulse in 0.05 s frames, two for each half, and compares the scale with the eased
 * curve.
 */
#include "framework/uianim/TwixoAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenManager.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::testing::TestWorld;

TEST(TwixoAnimationTest, OnePulseScalesUpAndBackInAFifthOfASecond) {
    TestWorld world(TestWorld::FrameStep(0.05));
    engine::GameObject* go = engine::GameObject::Create("Coins");
    auto* twixo = TestComponents::Add<TwixoAnimation>(*go, "{}");
    twixo->OnePulse(1.5f);
    // Half the time covers three quarters of the way: 1 + 0.5 * 0.75 = 1.375 going up, and 1.5 -
    // 0.5 * 0.75 = 1.125 coming back.
    const float scales[] = {1.375f, 1.5f, 1.125f, 1};
    for (int frame = 0; frame < 4; ++frame) {
        world.Step();
        EXPECT_NEAR(go->GetTransform()->GetLocalScale().y, scales[frame], 1e-4f) << "frame " << frame + 1;
    }
    world.Step();
    EXPECT_EQ(engine::TweenManager::Get().GetStats().liveSequences, 0);
}

}  // namespace
}  // namespace game
