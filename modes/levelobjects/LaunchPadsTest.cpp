/*
 * Checks the trampoline, speed booster and cannon by moving a weightless runner into their trigger
 * volumes and comparing its velocity after a fixed number of physics steps. The table test takes
 * each pad through launch, blocked re-entry and launch after the block; the others cover the
 * cannon's two-step firing, a ball that is no runner, and the full bike's jump height. Each entry
 * needs a step outside the pad before it, otherwise the physics sees no new entry.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/MathTestHelpers.h"
#include "framework/testing/TestComponents.h"
#include "modes/levelobjects/Cannon.h"
#include "modes/levelobjects/SpeedBooster.h"
#include "modes/levelobjects/Trampoline.h"
#include "modes/testing/RunnerRig.h"
#include "player/testing/BikeTestRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RunnerRig;

// Not 1, so a launch that depends on mass gives a different number from one that does not.
constexpr float kMass = 2;
// The speed before each launch shows whether a pad replaces the old velocity (trampoline, cannon)
// or adds to it (speed booster).
const Vector3 kFalling(0, -3, 0);

/// A runner whose body the pads can push: dynamic, weightless, with mass kMass.
BikeController* MakeFreeRunner(RunnerRig& rig, Vector3 at) {
    BikeController* runner = rig.MakeRunner("Runner", at);
    engine::Rigidbody* body = runner->Rigidbody();
    // A kinematic body would ignore forces, so it has to be dynamic before a pad can launch it.
    body->SetIsKinematic(false);
    body->SetMass(kMass);
    return runner;
}

// Compares each axis within 0.001; the trace puts the name of the checked stage into a failure
// message.
void NearVector(Vector3 actual, Vector3 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct PadCase {
    const char* name;
    // Adds the pad's component, and whatever else it needs, to the volume's object.
    std::function<void(engine::GameObject&)> build;
    Vector3 launched;    // the velocity once launched, from kFalling
    bool floatingEnded;  // the bike lifted off its wheels
    // The cannon needs 2: one step to put the runner at the muzzle and one to fire. The other pads
    // launch in the step of the entry.
    int stepsToLaunch;   // physics steps from the entry to the launch
};

// Pads turned so their axes are not the world's: the launch must follow the pad.
const engine::Quaternion kTurn = engine::Quaternion::Euler(0, 90, 0);

TEST(LaunchPadsTest, OneEntryOfSeveralCollidersLaunchesOnceAlongThePadThenBlocksForAQuarterSecond) {
    // Expected velocities: the trampoline gives (0, 5, 0) whatever the mass and the fall; the
    // booster adds 20 / 2 = 10 along the turned pad, so (10, -3, 0); the cannon gives 12 along a
    // muzzle tilted up by 30 degrees, about (0, 6, 10.4).
    const PadCase cases[] = {
        {"trampoline", [](engine::GameObject& pad) { TestComponents::Add<Trampoline>(pad, R"({"_jumpForce": 5})"); },
         Vector3(0, 5, 0), true, 1},
        {"speed booster",
         [](engine::GameObject& pad) { TestComponents::Add<SpeedBooster>(pad, R"({"_forceFactor": 20})"); },
         kFalling + kTurn * Vector3(0, 0, 10), false, 1},
        {"cannon",
         [](engine::GameObject& pad) {
             engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
             muzzle->GetTransform()->SetPosition(Vector3(0, 4, 20));
             muzzle->GetTransform()->SetRotation(engine::Quaternion::Euler(-30, 0, 0));
             // The 1 in "_direction" is a reference id, which the last argument maps to the
             // muzzle's transform.
             TestComponents::Add<Cannon>(pad, R"({"_force": 12, "_direction": 1})", {{1, muzzle->GetTransform()}});
         },
         engine::Quaternion::Euler(-30, 0, 0) * Vector3(0, 0, 12), true, 2},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per pad, so no block or leftover velocity carries over from the case before.
        RunnerRig rig;
        engine::BoxCollider* volume = rig.MakeVolume("Pad", Vector3::zero(), Vector3(10, 2, 2));
        volume->GetTransform()->SetRotation(kTurn);
        engine::GameObject& pad = *volume->GetGameObject();
        c.build(pad);
        // Turned by 90 degrees, the 10 by 2 box would reach only 1 to each side along world x, and
        // the runner enters at x = 3.
        volume->SetSize(Vector3(10, 2, 10));  // square, so the turned pad still holds all three colliders
        // Well outside the pad, so the entry happens only when the test moves the runner in.
        BikeController* runner = MakeFreeRunner(rig, Vector3(30, 0, 0));
        engine::Rigidbody* body = runner->Rigidbody();
        rig.Step();

        body->SetVelocity(kFalling);
        RunnerRig::MoveTo(runner, Vector3(3, 0, 0));  // three colliders in at once
        // Stopping at the launch step leaves the exact launch velocity; a second launch by another
        // collider would show up in the booster's sum.
        rig.Step(c.stepsToLaunch);
        NearVector(body->GetVelocity(), c.launched, "launched once");
        EXPECT_EQ(runner->Floating(), !c.floatingEnded);

        // Back in at once: still blocked.
        body->SetVelocity(Vector3::zero());
        RunnerRig::MoveTo(runner, Vector3(30, 0, 0));
        // This step lets the physics see the runner leave; without it the move back would not
        // count as a new entry.
        rig.Step();
        body->SetVelocity(kFalling);
        RunnerRig::MoveTo(runner, Vector3(3, 0, 0));
        // Two steps are enough for the slowest pad, the cannon, so a launch that got through the
        // block would be seen here.
        rig.Step(2);
        // The runner is weightless, so an untouched velocity stays exactly kFalling.
        NearVector(body->GetVelocity(), kFalling, "blocked");

        // In again after the block: launched again.
        body->SetVelocity(Vector3::zero());
        RunnerRig::MoveTo(runner, Vector3(30, 0, 0));
        // The runner waits outside for the whole block time, so the next entry comes after the
        // block has run out.
        rig.StepSeconds(Trampoline::BLOCK_TIME);
        body->SetVelocity(kFalling);
        RunnerRig::MoveTo(runner, Vector3(3, 0, 0));
        rig.Step(c.stepsToLaunch);
        NearVector(body->GetVelocity(), c.launched, "launched after the block");
    }
}

// Looks at the state between the cannon's two steps, which the table test skips over.
TEST(LaunchPadsTest, TheCannonPutsTheRunnerAtTheMuzzleAndFiresOnlyAfterTheNextPhysicsStep) {
    RunnerRig rig;
    engine::BoxCollider* mouth = rig.MakeVolume("Cannon", Vector3::zero(), Vector3(10, 2, 2));
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
    muzzle->GetTransform()->SetPosition(Vector3(0, 4, 20));
    muzzle->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    TestComponents::Add<Cannon>(*mouth->GetGameObject(), R"({"_force": 12, "_direction": 1})",
                                {{1, muzzle->GetTransform()}});
    // Already inside the mouth, so the first step reports the entry.
    BikeController* runner = MakeFreeRunner(rig, Vector3(3, 0, 0));
    engine::Rigidbody* body = runner->Rigidbody();
    rig.Step();
    NearVector(body->GetPosition(), Vector3(0, 4, 20), "at the muzzle");
    EXPECT_NEAR(engine::Quaternion::Angle(body->GetRotation(), muzzle->GetTransform()->GetRotation()), 0, 0.1f);
    // The runner is still floating and at rest here: placing it and firing it are separate steps.
    NearVector(body->GetVelocity(), Vector3::zero(), "not fired yet");
    EXPECT_TRUE(runner->Floating());

    rig.Step();
    // The muzzle is turned by 45 degrees about y, so the speed of 12 splits into about 8.5 along x
    // and 8.5 along z.
    NearVector(body->GetVelocity(), muzzle->GetTransform()->GetForward() * 12, "fired along the muzzle");
    EXPECT_FALSE(runner->Floating());
}

TEST(LaunchPadsTest, ContactsWithoutARunnerAreIgnored) {
    RunnerRig rig;
    engine::GameObject& pad = *rig.MakeVolume("Pad", Vector3::zero(), Vector3(10, 2, 2))->GetGameObject();
    TestComponents::Add<Trampoline>(pad, R"({"_jumpForce": 5})");
    TestComponents::Add<SpeedBooster>(pad, R"({"_forceFactor": 20})");
    engine::Rigidbody* ball = engine::testing::MakeBody("Ball", Vector3(3, 0, 0));
    // Without gravity, any velocity the ball gains could come only from the pads.
    ball->SetUseGravity(false);
    // One step more than the slowest launch in the table, so a late launch would be caught too.
    rig.Step(3);
    NearVector(ball->GetVelocity(), Vector3::zero(), "ball");
}

// The real bike, on its wheels, rolls onto a trampoline: it must rise about as high as its launch speed says
// (v² / 2g), so nothing on the bike (wheels over the pad, the upright torque, floating) eats the bounce.
TEST(LaunchPadsTest, TheRealBikePeaksAtTheHeightItsLaunchPredicts) {
    testing::BikeRig rig;
    constexpr float kJumpForce = 8;
    // Spans z 5 to 7 with its top at y = 1, ahead of the bike on its way along +z.
    engine::BoxCollider* pad = engine::testing::MakeBox("Trampoline", Vector3(0, 0.5f, 6), Vector3(3, 1, 2));
    pad->SetIsTrigger(true);
    pad->GetGameObject()->SetLayer(testing::kTrampolineLayer);
    TestComponents::Add<Trampoline>(*pad->GetGameObject(), R"({"_jumpForce": 8})");
    rig.MakeBike();
    // Lets the bike settle on its wheels first, because the rise is measured from this resting
    // height.
    rig.StepSeconds(0.5f);
    const float restHeight = rig.Height();
    rig.input.move = {0, 1};  // ride forward onto the pad

    float launchSpeed = 0;
    float peak = restHeight;
    for (int i = 0; i < 300; ++i) {
        rig.Step();
        const float vy = rig.body->GetVelocity().y;
        // Takes the first upward speed above 4, half the jump force, so small bumps on the way to
        // the pad are not taken for the launch.
        if (launchSpeed == 0 && vy > kJumpForce / 2) launchSpeed = vy;
        peak = std::max(peak, rig.Height());
        // Falling faster than 1 after the launch means the peak is past; stopping here also keeps
        // a second bounce out of the measurement.
        if (launchSpeed > 0 && vy < -1) break;
    }
    ASSERT_GT(launchSpeed, 0) << "never launched";
    // At a launch speed of 8 this is 64 / 19.62, about 3.26, and the check allows a tenth of it
    // either way.
    const float predicted = launchSpeed * launchSpeed / (2 * 9.81f);
    EXPECT_NEAR(peak - restHeight, predicted, predicted * 0.1f);
}

}  // namespace
}  // namespace game
