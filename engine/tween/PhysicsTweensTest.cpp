// Rigid-body shortcuts over a stand-in body: kinematic moves on physics steps.
#include "engine/tween/PhysicsTweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Has the members the shortcuts need; remembers every kinematic move.
struct FakeBody : Component {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    // One entry per MovePosition call, telling whether it came during a physics step; its size
    // therefore counts the moves.
    std::vector<bool> movedInFixedStep;
    Vector3 GetPosition() const { return position; }
    Quaternion GetRotation() const { return rotation; }
    void MovePosition(Vector3 p) {
        // Applied at once, so the tests can read the new position without a physics engine
        // carrying out the move.
        position = p;
        movedInFixedStep.push_back(Time::inFixedTimeStep());
    }
    void MoveRotation(Quaternion q) { rotation = q; }
};
// Reports a missing member here, at compile time, rather than through the constraints of each
// shortcut call.
static_assert(TweenableBody<FakeBody>);

class PhysicsTweensTest : public ::testing::Test {
protected:
    TestWorld world{TestWorld::FrameStep(0.1)};
    // Members are initialised in declaration order, so the application in `world` already exists
    // when this object is created.
    FakeBody* body = GameObject::Create("Platform")->AddComponent<FakeBody>();
};

TEST_F(PhysicsTweensTest, BodyMovesAdvanceOnPhysicsSteps) {
    DOMove(body, Vector3(0, 0, 10), 1).SetEase(Ease::Linear);
    world.Step();  // five steps of 0.02 s
    // Five steps make 0.1 s of a 1 s linear move over 10 units, hence 1.
    EXPECT_NEAR(body->position.z, 1.0f, 1e-4f);
    ASSERT_EQ(body->movedInFixedStep.size(), 5u);
    for (bool inStep : body->movedInFixedStep)
        EXPECT_TRUE(inStep);
    Time::SetTimeScale(0);  // no physics steps, no moves
    world.Step(3);
    EXPECT_NEAR(body->position.z, 1.0f, 1e-4f);
    Time::SetTimeScale(1);
    // Only 0.9 s of the move is left, so a further second carries it past its end, and the end
    // value can be compared exactly.
    world.StepSeconds(1.0);
    EXPECT_EQ(body->position, Vector3(0, 0, 10));
}

TEST_F(PhysicsTweensTest, BodyRotationsTurnTheShortWayAndDieWithTheBody) {
    body->rotation = Quaternion::Euler(0, 300, 0);
    // SetUpdate replaces the shortcut's Fixed default, so the turn advances once per frame.
    Tween turn = DORotate(body, Vector3(0, 20, 0), 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Normal);
    world.Step(5);
    // From 300 to 20 degrees the short way is 80 degrees through 360, so halfway is 340. A
    // quaternion and its negative are the same rotation, hence the absolute dot product.
    EXPECT_GT(std::fabs(Quaternion::Dot(body->rotation, Quaternion::Euler(0, 340, 0))), 1.0f - 1e-5f);
    Object::DestroyImmediate(body->GetGameObject());
    // The frame after the destruction gives the tween system a chance to notice that the target is
    // gone.
    world.Step();
    EXPECT_FALSE(turn.IsActive());
}

}  // namespace
