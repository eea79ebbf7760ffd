/*
 * Moves a runner in and out of a fan's volume and compares its speed along Z with what a steady
 * force gives over a known number of physics steps. Each test builds its own rig, in which the
 * runner starts outside at x = 30. A move is noticed only in a physics step, so each one is
 * followed by a step before anything is expected.
 */
#include "modes/levelobjects/Fan.h"

#include <gtest/gtest.h>

#include "framework/testing/TestComponents.h"
#include "modes/testing/RunnerRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RunnerRig;

struct FanRig {
    explicit FanRig(const char* fields) {
        // Blows along +Z (the fan's forward); the runner's colliders lie along X, so they enter and leave one by one.
        fan = TestComponents::Add<Fan>(*rig.MakeVolume("Fan", Vector3::zero(), Vector3(10, 2, 6))->GetGameObject(),
                                       fields);
        runner = rig.MakeRunner("Runner", Vector3(30, 0, 0));
        body = runner->Rigidbody();
        // A kinematic body ignores forces and would never pick up speed.
        body->SetIsKinematic(false);
        rig.Step();
    }
    float Speed() const { return body->GetVelocity().z; }

    RunnerRig rig;
    Fan* fan = nullptr;
    BikeController* runner = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST(FanTest, PushesEveryStepOnlyWhileTheRunnerIsInside) {
    FanRig f(R"({"_fanForce": 10})");
    // Speed gained in one step: force / mass * step time.
    const float perStep = 10 / f.body->GetMass() * RunnerRig::kStep;
    RunnerRig::MoveTo(f.runner, Vector3(3, 0, 0));
    // This step only notices the entry; the pushes start with the next one, so 10 more steps give
    // 10 pushes.
    f.rig.Step();  // in
    f.rig.Step(10);
    EXPECT_NEAR(f.Speed(), 10 * perStep, 1e-3f);
    EXPECT_TRUE(f.runner->Floating()) << "floating is left on unless asked";

    // Two of its three colliders out: still inside, still pushed.
    RunnerRig::MoveTo(f.runner, Vector3(9, 0, f.runner->GetTransform()->GetPosition().z));
    // The volume ends at x = 5, so at 9 one collider still reaches in: 10 + 5 = 15 pushes.
    f.rig.Step(5);
    EXPECT_TRUE(f.fan->IsBlowing(f.runner));
    EXPECT_NEAR(f.Speed(), 15 * perStep, 1e-3f);

    // All out: the speed holds.
    RunnerRig::MoveTo(f.runner, Vector3(30, 0, 0));
    // The push comes before the exit is noticed, so this step adds a sixteenth and last one.
    f.rig.Step();
    const float after = f.Speed();
    f.rig.Step(10);
    EXPECT_FALSE(f.fan->IsBlowing(f.runner));
    EXPECT_NEAR(f.Speed(), after, 1e-4f);
    EXPECT_NEAR(after, 16 * perStep, 1e-3f);
}

TEST(FanTest, AnUpdraftLiftsTheBikeOffItsWheels) {
    FanRig f(R"({"_fanForce": 10, "_disableFloating": true})");
    RunnerRig::MoveTo(f.runner, Vector3(3, 0, 0));
    f.rig.Step(2);
    EXPECT_FALSE(f.runner->Floating());
}

TEST(FanTest, ARunnerDeactivatedOrDestroyedInsideIsDropped) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        FanRig f(R"({"_fanForce": 10})");
        BikeController* other = f.rig.MakeRunner("Other", Vector3(3, 0, 0.5f));
        RunnerRig::MoveTo(f.runner, Vector3(3, 0, 0));
        f.rig.Step(2);
        ASSERT_TRUE(f.fan->IsBlowing(f.runner));
        if (destroy)
            engine::Object::Destroy(f.runner->GetGameObject());
        else
            f.runner->GetGameObject()->SetActive(false);
        f.rig.Step(2);
        // After a destroy the plain pointer no longer points to a live runner, so only the
        // deactivated one is asked about.
        if (!destroy) {
            EXPECT_FALSE(f.fan->IsBlowing(f.runner));
        }
        EXPECT_TRUE(f.fan->IsBlowing(other)) << "the others are still blown";
    }
}

}  // namespace
}  // namespace game
