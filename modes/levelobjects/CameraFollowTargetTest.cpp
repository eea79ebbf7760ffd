/*
 * Steps a world with a target and a follower and compares the follower's whole position exactly,
 * which works because z is copied without smoothing.
 */
#include "modes/levelobjects/CameraFollowTarget.h"

#include <gtest/gtest.h>

#include "engine/testing/MathTestHelpers.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector3;

// The two objects differ on all three axes, so a wrongly copied x or y would show.
TEST(CameraFollowTargetTest, TakesOnlyTheTargetsDepth) {
    engine::testing::TestWorld world;
    engine::Transform* target = engine::GameObject::Create("Player")->GetTransform();
    target->SetPosition(Vector3(5, 2, 10));
    engine::GameObject* rig = engine::GameObject::Create("Camera Rig");
    rig->GetTransform()->SetPosition(Vector3(-1, 8, 0));
    TestComponents::Add<CameraFollowTarget>(*rig, R"({"_playerTarget": 1})", {{1, target}});
    world.Step();
    EXPECT_EQ(rig->GetTransform()->GetPosition(), Vector3(-1, 8, 10));
    // Moving the target on all axes again shows the follower tracks it beyond the first frame.
    target->SetPosition(Vector3(-7, -3, 42.5f));
    world.Step();
    EXPECT_EQ(rig->GetTransform()->GetPosition(), Vector3(-1, 8, 42.5f));
}

}  // namespace
}  // namespace game
