// The apple keeps to the world position it had on its first frame, under a tree placed anywhere and moved later.
#include "modes/levelobjects/AppleStabilizer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector3;

// The tree is both turned and offset, so a hold that confused local with world coordinates would
// put the apple somewhere clearly wrong.
TEST(AppleStabilizerTest, HoldsTheBodyAtItsStartingWorldPositionUnderAMovedParent) {
    engine::testing::TestWorld world(engine::testing::OneStepPerFrame());
    engine::GameObject* tree = engine::GameObject::Create("Tree");
    tree->GetTransform()->SetPosition(Vector3(-20, 0, 60));
    tree->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));
    engine::GameObject* apple = engine::GameObject::Create("Apple");
    apple->GetTransform()->SetParent(tree->GetTransform(), false);
    apple->GetTransform()->SetLocalPosition(Vector3(1.5f, 3, 0));
    apple->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    auto* body = apple->AddComponent<engine::Rigidbody>();
    // Gravity and contacts do not move a kinematic body, which leaves the parent and the component
    // as the things that can shift it.
    body->SetIsKinematic(true);
    TestComponents::Add<AppleStabilizer>(*apple, "{}");
    // The quarter turn about y swings the local x of 1.5 onto the world z axis, so this is about x
    // = -20, y = 3.
    const Vector3 start = apple->GetTransform()->GetPosition();
    ASSERT_NE(start, apple->GetTransform()->GetLocalPosition()) << "the parent moves it away from its local pose";

    world.Step(10);
    EXPECT_LT(Vector3::Distance(body->GetPosition(), start), 1e-3f) << "not at its local coordinates";
    // The move is (10, 2, -10), so an apple carried along would end about 14 units from its start.
    tree->GetTransform()->SetPosition(Vector3(-10, 2, 50));  // the tree is moved: the apple stays
    world.Step(3);
    EXPECT_LT(Vector3::Distance(body->GetPosition(), start), 1e-3f);
    // The transform is checked as well as the body, since a parent's move reaches the child
    // through its transform.
    EXPECT_LT(Vector3::Distance(apple->GetTransform()->GetPosition(), start), 1e-3f);
    EXPECT_TRUE(world.Errors().empty());
}

}  // namespace
}  // namespace game
