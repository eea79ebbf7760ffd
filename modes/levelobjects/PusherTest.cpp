/*
 * Checks the pusher once with a real collision and otherwise with hand-made contacts passed to its
 * callback. The hand-made contacts fix the normal and the moment of the hit, so push direction and
 * block time can be checked exactly; the rig's steps only move the clock on between them.
 */
#include "modes/levelobjects/Pusher.h"

#include <gtest/gtest.h>

#include "framework/testing/TestComponents.h"
#include "modes/testing/ObstacleRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::HandContact;
using testing::ObstacleRig;
using testing::PushLog;

// Has to match "_pushForce" in MakePusher's JSON.
constexpr float kForce = 100;

// The box is 1 deep, so at z = 5 its near face lies at z = 4.5, where the hand-made contacts are
// placed.
Pusher* MakePusher(const Vector3& position) {
    engine::BoxCollider* box = engine::testing::MakeBox("Pusher", position, Vector3(4, 2, 1));
    return TestComponents::Add<Pusher>(*box->GetGameObject(), R"({"_pushForce": 100})");
}

TEST(PusherTest, ARunnerDrivingIntoItIsThrownBackOutOfTheContact) {
    ObstacleRig rig;
    MakePusher(Vector3(0, 0, 5));
    BikeController* runner = rig.MakeBodyRunner("Runner", Vector3(0, 0, 3));
    int pushes = 0;
    runner->onPushed.Add([&pushes] { ++pushes; });
    runner->Rigidbody()->SetVelocity(Vector3(0, 0, 2));
    // Long enough for the runner to reach the face and bounce off; several contacts may follow,
    // but the block allows one push.
    rig.StepSeconds(0.8f);
    EXPECT_EQ(pushes, 1);
    const Vector3 away = runner->Rigidbody()->GetVelocity();
    EXPECT_LT(away.z, -0.5f) << "straight back out of the pusher's face";
    EXPECT_NEAR(away.x, 0, 0.1f);
}

TEST(PusherTest, ARunnerIsPushedOnceWithinTheBlockTimeAndAgainAfterIt) {
    ObstacleRig rig;
    Pusher* pusher = MakePusher(Vector3(0, 0, 5));
    // Both runners stand far from the pusher, so only the hand-made contacts can push them.
    BikeController* runner = rig.MakeBodyRunner("Runner", Vector3(0, 0, 20));
    BikeController* other = rig.MakeBodyRunner("Other", Vector3(10, 0, 20));
    PushLog log(runner);
    PushLog otherLog(other);
    rig.Step();
    // The contact's normal points from the runner into the pusher; the push goes the other way.
    HandContact hit(ObstacleRig::ColliderOf(runner), Vector3(1, 0, 4.5f), Vector3(-0.6f, 0, 0.8f));
    pusher->OnCollisionEnter(hit.collision);
    // 0.14 s after the first push, still inside the 0.2 s block.
    rig.StepSeconds(Pusher::BLOCK_TIME - 0.06f);
    pusher->OnCollisionEnter(hit.collision);
    ASSERT_EQ(log.pushes.size(), 1u) << "blocked";
    // The normal (-0.6, 0, 0.8) is turned round and multiplied by 100, giving (60, 0, -80).
    EXPECT_NEAR(log.pushes[0].x, 0.6f * kForce, 0.1f);
    EXPECT_NEAR(log.pushes[0].z, -0.8f * kForce, 0.1f);

    // Another runner is not blocked by the first one's push.
    HandContact otherHit(ObstacleRig::ColliderOf(other), Vector3(10, 0, 4.5f), Vector3(0, 0, 1));
    pusher->OnCollisionEnter(otherHit.collision);
    EXPECT_EQ(otherLog.pushes.size(), 1u);

    // 0.14 + 0.08 = 0.22 s since the first push, just past the block. The blocked hit in between
    // must not have started the time again.
    rig.StepSeconds(0.08f);
    pusher->OnCollisionEnter(hit.collision);
    EXPECT_EQ(log.pushes.size(), 2u) << "pushed again after the block";
}

TEST(PusherTest, BodiesThatAreNotRunnersAreLeftToThePhysics) {
    ObstacleRig rig;
    Pusher* pusher = MakePusher(Vector3(0, 0, 5));
    engine::Rigidbody* crate = engine::testing::MakeBody("Crate", Vector3(0, 0, 3));
    rig.Step();
    HandContact hit(crate->GetGameObject()->GetComponent<engine::Collider>(), Vector3(0, 0, 4.5f), Vector3(0, 0, 1));
    pusher->OnCollisionEnter(hit.collision);
    // A push would change the velocity at once, so it can be read without another step.
    EXPECT_NEAR(crate->GetVelocity().Magnitude(), 0, 1e-5f);
}

}  // namespace
}  // namespace game
