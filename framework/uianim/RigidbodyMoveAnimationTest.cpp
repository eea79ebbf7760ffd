#include "framework/uianim/RigidbodyMoveAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector3;
using engine::testing::TestWorld;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << actual;
}

// A platform inside a group turned 90° about Y: the group's forward is world +X, its right world -Z.
class RigidbodyMoveAnimationTest : public ::testing::Test {
protected:
    RigidbodyMoveAnimationTest() {
        engine::GameObject* group = engine::GameObject::Create("Group");
        group->GetTransform()->SetPosition({5, 0, 0});
        group->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
        platform = engine::GameObject::Create("Platform");
        platform->GetTransform()->SetParent(group->GetTransform(), false);
        platform->GetTransform()->SetLocalPosition({1, 0, 0});
        platform->AddComponent<engine::BoxCollider>();
        body = platform->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    TestWorld world{TestWorld::FrameStep(0.02)};
    engine::GameObject* platform = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(RigidbodyMoveAnimationTest, MovesAlongTheParentsAxesOnPhysicsSteps) {
    // Local (1, 0, 0) is world (5, 0, -1); the offset (0, 0, 2) along the group's forward ends at (7, 0, -1).
    TestComponents::Add<RigidbodyMoveAnimation>(*platform, R"({"_offset": [0, 0, 2], "_duration": 0.2})");
    world.Step(5);  // five physics steps: halfway
    ExpectNear(body->GetPosition(), {6, 0, -1});
    engine::Time::SetTimeScale(0);  // no physics steps, no moves
    world.Step(5);
    ExpectNear(body->GetPosition(), {6, 0, -1});
    engine::Time::SetTimeScale(1);
    world.Step(5);
    ExpectNear(body->GetPosition(), {7, 0, -1});
    ExpectNear(platform->GetTransform()->GetPosition(), {7, 0, -1});
    world.Step(5);  // and back
    ExpectNear(body->GetPosition(), {6, 0, -1});
}

TEST_F(RigidbodyMoveAnimationTest, WithoutReverseItSnapsBackThroughTheBody) {
    TestComponents::Add<RigidbodyMoveAnimation>(
        *platform, R"({"_offset": [0, 0, 2], "_duration": 0.2, "_interval": 0.1, "_reverseMoving": false})");
    world.Step(12);  // out in 0.2 s, resting
    ExpectNear(body->GetPosition(), {7, 0, -1});
    world.Step(4);  // the pause ends: home, and a tenth of the way out again
    ExpectNear(body->GetPosition(), {5.2f, 0, -1});
}

}  // namespace
}  // namespace game
