/*
 * Steps a test world by hand to check when blocks end and that a destroyed root leaves none
 * behind.
 */
#include "modes/levelobjects/RunnerBlockSet.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"

namespace game {
namespace {

// Frames last 0.05 s. A is blocked from 0 to 0.25 and B from 0.1 to 0.3, so at 0.25 A is free, the
// end itself no longer counting, while B is still held.
TEST(RunnerBlockSetTest, BlocksEachRootForItsOwnTimeOnTheScaledClock) {
    engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.05));
    engine::Transform* a = engine::GameObject::Create("A")->GetTransform();
    engine::Transform* b = engine::GameObject::Create("B")->GetTransform();
    RunnerBlockSet blocks;
    blocks.Block(a, 0.25f);
    world.Step(2);  // 0.1 s
    blocks.Block(b, 0.2f);
    EXPECT_TRUE(blocks.IsBlocked(a));
    EXPECT_TRUE(blocks.IsBlocked(b));
    EXPECT_FALSE(blocks.IsBlocked(nullptr));
    world.Step(3);  // 0.25 s
    EXPECT_FALSE(blocks.IsBlocked(a));
    EXPECT_TRUE(blocks.IsBlocked(b));

    engine::Time::SetTimeScale(0);
    world.Step(20);
    EXPECT_TRUE(blocks.IsBlocked(b)) << "a paused game keeps its blocks";
    engine::Time::SetTimeScale(1);
    // Brings the clock to 0.35, past B's end; the 20 paused frames added nothing.
    world.Step(2);
    EXPECT_FALSE(blocks.IsBlocked(b));
}

TEST(RunnerBlockSetTest, ADestroyedRootIsNoLongerBlockedAndLeavesNoTrace) {
    engine::testing::TestWorld world;
    engine::GameObject* go = engine::GameObject::Create("A");
    RunnerBlockSet blocks;
    blocks.Block(go->GetTransform(), 10);
    engine::Object::DestroyImmediate(go);
    // Created after the destruction, so a block remembered by a reused address could wrongly hit
    // this new root.
    engine::GameObject* other = engine::GameObject::Create("B");
    EXPECT_FALSE(blocks.IsBlocked(other->GetTransform()));
}

}  // namespace
}  // namespace game
