// Rigid bodies: force modes, point velocity, angular speed limit, centre of mass, kinematic switching, teleports.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/PhysicsTestHelpers.h"

using namespace engine;
using engine::testing::MakeBody;
using engine::testing::MakeBox;
using engine::testing::OneStepPerFrame;
using engine::testing::TestWorld;

namespace {

// Length of one physics step in seconds, 50 steps a second. Expected values for continuous forces,
// drag and gravity are computed from it, so it has to match the step the test worlds run with.
constexpr float kStep = 0.02f;

// Compares component by component and does not stop the test on a mismatch. A failure is reported
// from inside this helper, so the axis label is what tells the three checks apart.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// One row of the force mode table. `before` separates the two families of modes: continuous ones
// still read zero there, instant ones already show their full change.
struct ForceCase {
    const char* name;
    ForceMode mode;
    Vector3 before;  // velocity right after the call
    Vector3 after;   // velocity after one step
};

// Holds no state of its own; each test builds its own world, so one mode cannot affect the next.
class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

}  // namespace

// A push of (10, 0, 0) on a 2 kg body: continuous modes act over the step, instant ones show at once.
TEST_P(ForceModeTest, ChangesTheVelocityByTheExpectedAmount) {
    // With mass 2 and a step of 0.02 the results are Force 10 / 2 * 0.02 = 0.1, Acceleration 10 *
    // 0.02 = 0.2, Impulse 10 / 2 = 5 and VelocityChange 10. All four differ, so swapping two modes
    // fails the test.
    const ForceCase& c = GetParam();
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3::zero());
    body->SetMass(2);
    body->AddForce(Vector3(10, 0, 0), c.mode);
    ExpectNear(body->GetVelocity(), c.before);
    world.Step();
    ExpectNear(body->GetVelocity(), c.after);
    // Continuous forces last one step only.
    world.Step();
    // A force that stayed accumulated would read 0.2 here in the Force case instead of 0.1. The
    // check also relies on the body having no gravity and no linear drag, as either would change
    // the velocity in the second step.
    ExpectNear(body->GetVelocity(), c.after);
}

// Only Force and Impulse divide by the mass. The lambda turns each row's name into the test's
// suffix, so names have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, Vector3::zero(), Vector3(10.0f / 2 * kStep, 0, 0)},
                      ForceCase{"Acceleration", ForceMode::Acceleration, Vector3::zero(), Vector3(10.0f * kStep, 0, 0)},
                      ForceCase{"Impulse", ForceMode::Impulse, Vector3(5, 0, 0), Vector3(5, 0, 0)},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, Vector3(10, 0, 0), Vector3(10, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The rotational counterpart of the force mode test: the moment of inertia takes the place of the
// mass, and two flags per row say whether it divides and whether the step length multiplies.
TEST(RigidbodyTest, TorqueModesChangeTheAngularVelocityByTheExpectedAmount) {
    TestWorld world(OneStepPerFrame());
    struct Case {
        ForceMode mode;
        bool usesInertia;
        bool instant;
    } cases[] = {{ForceMode::Force, true, false},
                 {ForceMode::Acceleration, false, false},
                 {ForceMode::Impulse, true, true},
                 {ForceMode::VelocityChange, false, true}};
    for (const Case& c : cases) {
        Rigidbody* body = MakeBody("Spinner", Vector3(0, 0, 0));
        body->SetMass(3);
        // Angular drag would shave a little off the spin during the step and blur the comparison
        // with the exact formula.
        body->SetAngularDrag(0);
        const float inertia = body->GetInertiaTensor().y;
        // The expected value divides by the inertia, so a zero has to end the test here rather
        // than give an infinite expectation.
        ASSERT_GT(inertia, 0);
        body->AddTorque(Vector3(0, 2, 0), c.mode);
        // With a torque of 2, Acceleration gives 2 / 1 * 0.02 = 0.04 and VelocityChange gives 2,
        // while Force and Impulse also divide by the inertia about the up axis.
        float expected = 2.0f / (c.usesInertia ? inertia : 1.0f) * (c.instant ? 1.0f : kStep);
        EXPECT_NEAR(body->GetAngularVelocity().y, c.instant ? expected : 0.0f, 1e-4f) << int(c.mode);
        world.Step();
        EXPECT_NEAR(body->GetAngularVelocity().y, expected, 1e-4f) << int(c.mode);
        // The next round creates its body at the same spot; leaving this one there would make the
        // two overlap and push each other during the step.
        Object::DestroyImmediate(body->GetGameObject());
    }
}

TEST(RigidbodyTest, RelativeForcesAndForcesAtAPointFollowTheBodyAndItsCentreOfMass) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3::zero());
    body->SetAngularDrag(0);
    // A quarter turn about up takes forward to right, so a local forward push has to come out as
    // world right. A force applied in world space by mistake would leave the velocity pointing
    // forward.
    body->SetRotation(Quaternion::AngleAxis(90, Vector3::up()));
    body->AddRelativeForce(Vector3::forward(), ForceMode::VelocityChange);
    ExpectNear(body->GetVelocity(), Vector3::right());

    // An impulse off the centre also turns the body: Δω = I⁻¹ (r × J).
    Rigidbody* other = MakeBody("Other", Vector3(5, 0, 0));
    other->SetAngularDrag(0);
    other->AddForceAtPosition(Vector3(0, 0, 1), Vector3(6, 0, 0), ForceMode::Impulse);
    ExpectNear(other->GetVelocity(), Vector3(0, 0, 1));
    // The lever is r = (6, 0, 0) - (5, 0, 0) = (1, 0, 0) and J = (0, 0, 1), so r × J = (0, -1, 0).
    // Dividing by the inertia about y gives the expected spin, while the linear velocity takes the
    // whole impulse as if it had hit the centre.
    ExpectNear(other->GetAngularVelocity(), Vector3(0, -1.0f / other->GetInertiaTensor().y, 0));
}

TEST(RigidbodyTest, PointVelocityAddsTheSpinAboutTheCentreOfMass) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3(0, 0, 0));
    body->SetVelocity(Vector3(1, 0, 0));
    body->SetAngularVelocity(Vector3(0, 1, 0));
    // Turning about up takes right toward back, as AngleAxis does.
    ExpectNear(body->GetPointVelocity(Vector3(1, 0, 0)), Vector3(1, 0, -1));
    // The relative call takes a point in the body's own space; with the body unrotated at the
    // origin both spaces agree, so the answer matches the one above.
    ExpectNear(body->GetRelativePointVelocity(Vector3(1, 0, 0)), Vector3(1, 0, -1));
    ExpectNear(body->GetPointVelocity(Vector3(0, 0, 0)), Vector3(1, 0, 0));

    body->SetCenterOfMass(Vector3(1, 0, 0));
    // The lever now runs from the new centre to the origin, r = (-1, 0, 0), and ω × r = (0, 0, 1)
    // flips the sign of z. Setting the centre left the stored linear velocity at (1, 0, 0).
    ExpectNear(body->GetPointVelocity(Vector3(0, 0, 0)), Vector3(1, 0, 1));
}

TEST(RigidbodyTest, AngularSpeedIsHeldToTheMaximumByTheStep) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3::zero());
    body->SetAngularDrag(0);
    // Pins the default limit, which the test then raises to show that the setter's value is the
    // one applied.
    EXPECT_FLOAT_EQ(body->GetMaxAngularVelocity(), 7.0f);
    body->SetMaxAngularVelocity(14);
    body->AddTorque(Vector3(0, 100, 0), ForceMode::VelocityChange);
    EXPECT_NEAR(body->GetAngularVelocity().y, 100, 1e-3f);  // shows at once, unclamped
    world.Step();
    EXPECT_NEAR(body->GetAngularVelocity().Magnitude(), 14, 1e-3f);
    // The pose turned at the clamped speed, not the asked one.
    float angle;
    Vector3 axis;
    body->GetRotation().ToAngleAxis(angle, axis);
    // 14 rad/s over 0.02 s is 0.28 rad, about 16 degrees. Turning at the requested 100 rad/s would
    // have given 2 rad, about 115 degrees, so clamping only after the pose was updated would fail
    // here.
    EXPECT_NEAR(angle, 14 * kStep * Mathf::Rad2Deg, 0.05f);
}

TEST(RigidbodyTest, CentreOfMassIsTheVolumeWeightedCentreOfTheCollidersUntilSet) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3(10, 0, 0));
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(body->GetTransform(), false);
    child->GetTransform()->SetLocalPosition(Vector3(3, 0, 0));
    child->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));  // volume 8 against the root box's 1
    // The root box weighs in with volume 1 at x = 0 and the child with 8 at x = 3, so the centre
    // is (1 * 0 + 8 * 3) / 9 = 24 / 9, about 2.67. It is in the body's local space: the body's own
    // x of 10 does not appear.
    ExpectNear(body->GetCenterOfMass(), Vector3(24.0f / 9.0f, 0, 0));

    body->SetCenterOfMass(Vector3(0, -0.5f, 0));
    ExpectNear(body->GetCenterOfMass(), Vector3(0, -0.5f, 0));
    body->SetRotation(Quaternion::AngleAxis(90, Vector3::forward()));
    // The quarter turn about forward carries the local offset (0, -0.5, 0) to (0.5, 0, 0), and
    // adding the position (10, 0, 0) gives 10.5.
    ExpectNear(body->GetWorldCenterOfMass(), Vector3(10.5f, 0, 0));
    // Moving the centre moves nothing.
    world.Step(3);
    ExpectNear(body->GetTransform()->GetPosition(), Vector3(10, 0, 0));

    // A push through the centre of mass does not turn the body; one through the object's origin does.
    body->AddForceAtPosition(Vector3(0, 5, 0), body->GetWorldCenterOfMass(), ForceMode::Impulse);
    ExpectNear(body->GetAngularVelocity(), Vector3::zero());
    // Seen from the centre of mass the origin lies at (-0.5, 0, 0), so an upward impulse of 5 has
    // a moment of -2.5 about z. Only a lower bound is checked because the resulting spin depends
    // on the inertia.
    body->AddForceAtPosition(Vector3(0, 5, 0), body->GetPosition(), ForceMode::Impulse);
    EXPECT_GT(body->GetAngularVelocity().Magnitude(), 0.1f);

    body->ResetCenterOfMass();
    // Resetting drops the value set by hand and goes back to the one computed from the colliders,
    // which are still in place.
    ExpectNear(body->GetCenterOfMass(), Vector3(24.0f / 9.0f, 0, 0));
}

TEST(RigidbodyTest, ForcesOnAKinematicBodyDoNothingAndDoNotBuildUp) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3::zero());
    body->SetIsKinematic(true);
    // The third call pushes off the centre, so it would leave both a linear and an angular change
    // behind if any mode were stored.
    for (ForceMode mode : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange}) {
        body->AddForce(Vector3(100, 0, 0), mode);
        body->AddTorque(Vector3(0, 100, 0), mode);
        body->AddForceAtPosition(Vector3(100, 0, 0), Vector3(0, 1, 0), mode);
    }
    body->SetVelocity(Vector3(5, 0, 0));
    world.Step(2);
    ExpectNear(body->GetPosition(), Vector3::zero());
    // Anything queued while kinematic would be released by the steps after this switch, including
    // the velocity of 5 set above; that is why velocity, spin and position are all checked
    // afterwards.
    body->SetIsKinematic(false);
    world.Step(2);
    ExpectNear(body->GetVelocity(), Vector3::zero());
    ExpectNear(body->GetAngularVelocity(), Vector3::zero());
    ExpectNear(body->GetPosition(), Vector3::zero());
}

TEST(RigidbodyTest, KinematicSwitchStopsTheBodyAndItFallsAgainFromRest) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3(0, 10, 0), true);
    world.Step(10);
    // Ten steps of gravity give about -9.81 * 0.2 = -1.96, enough to show that the body was really
    // falling before the switch.
    EXPECT_LT(body->GetVelocity().y, -1.0f);
    body->SetIsKinematic(true);
    // Read after the switch, so the comparison below covers only what the kinematic steps do.
    const Vector3 held = body->GetPosition();
    world.Step(5);
    ExpectNear(body->GetPosition(), held);
    ExpectNear(body->GetTransform()->GetPosition(), held);

    // A kinematic body follows its transform and takes the speed of that motion.
    body->GetTransform()->SetPosition(held + Vector3(0.1f, 0, 0));
    world.Step();
    ExpectNear(body->GetPosition(), held + Vector3(0.1f, 0, 0));
    // 0.1 units in one step of 0.02 s is a speed of 5. The tolerance is wider because dividing by
    // the step multiplies the rounding error of the positions by 50.
    ExpectNear(body->GetVelocity(), Vector3(0.1f / kStep, 0, 0), 1e-2f);

    body->SetIsKinematic(false);
    world.Step();
    // One step of gravity from rest is -0.196. Neither the earlier fall nor the sideways speed of
    // 5 derived from the transform's motion may survive the switch.
    ExpectNear(body->GetVelocity(), Vector3(0, -9.81f * kStep, 0), 1e-3f);
}

TEST(RigidbodyTest, TeleportsKeepTheVelocityAndMovesLandOnTheNextStep) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* body = MakeBody("Body", Vector3::zero());
    body->SetVelocity(Vector3(1, 0, 0));
    body->SetPosition(Vector3(5, 0, 0));
    ExpectNear(body->GetTransform()->GetPosition(), Vector3(5, 0, 0));  // at once
    world.Step();
    // The body moves on from the new place with its old speed: 5 + 1 * 0.02 = 5.02.
    ExpectNear(body->GetPosition(), Vector3(5 + kStep, 0, 0));

    // A write to the transform teleports a dynamic body too.
    body->GetTransform()->SetPosition(Vector3(-3, 0, 0));
    world.Step();
    ExpectNear(body->GetPosition(), Vector3(-3 + kStep, 0, 0));
    ExpectNear(body->GetVelocity(), Vector3(1, 0, 0));

    Rigidbody* mover = MakeBody("Mover", Vector3(0, 5, 0));
    mover->SetIsKinematic(true);
    mover->MovePosition(Vector3(1, 5, 0));
    mover->MoveRotation(Quaternion::AngleAxis(30, Vector3::up()));
    // Unlike SetPosition, a move only records a target; the pose stays as it was until the step
    // carries the body there.
    ExpectNear(mover->GetPosition(), Vector3(0, 5, 0));
    world.Step();
    ExpectNear(mover->GetPosition(), Vector3(1, 5, 0));
    ExpectNear(mover->GetTransform()->GetPosition(), Vector3(1, 5, 0));
    EXPECT_NEAR(Quaternion::Angle(mover->GetTransform()->GetRotation(), Quaternion::AngleAxis(30, Vector3::up())), 0,
                0.01f);
}

TEST(RigidbodyTest, DragGravityAndFrozenAxesShapeTheMotion) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* dragged = MakeBody("Dragged", Vector3(0, 0, 0));
    dragged->SetDrag(1);
    dragged->SetVelocity(Vector3(10, 0, 0));
    world.Step();
    // The step divides by 1 + drag * dt: 10 / 1.02 = 9.804. Multiplying by 1 - drag * dt would
    // give 9.800, a gap the tolerance of 0.001 is tight enough to catch.
    EXPECT_NEAR(dragged->GetVelocity().x, 10 / (1 + kStep), 1e-3f);

    // Created after the first step, so these two bodies have gone through exactly ten steps when
    // their speeds are compared.
    Rigidbody* falling = MakeBody("Falling", Vector3(10, 0, 0), true);
    Rigidbody* frozen = MakeBody("Frozen", Vector3(20, 0, 0), true);
    frozen->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // Without the rotation freeze this impulse would set the body spinning, so the zero angular
    // velocity below tests the constraint and not just a body at rest.
    frozen->AddTorque(Vector3(5, 5, 5), ForceMode::Impulse);
    world.Step(10);
    EXPECT_NEAR(falling->GetVelocity().y, -9.81f * 10 * kStep, 1e-3f);
    EXPECT_NEAR(frozen->GetPosition().y, 0, 1e-5f);
    ExpectNear(frozen->GetAngularVelocity(), Vector3::zero());

    falling->SetUseGravity(false);
    const float vy = falling->GetVelocity().y;
    world.Step(5);
    // With gravity off and no drag the body coasts at the speed it had, rather than stopping.
    EXPECT_NEAR(falling->GetVelocity().y, vy, 1e-4f);
}

TEST(RigidbodyTest, InterpolationShowsAPoseBetweenTheLastTwoSteps) {
    TestWorld world;  // 60 frames a second against 50 steps: most frames fall between steps
    Rigidbody* body = MakeBody("Body", Vector3::zero());
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    body->SetVelocity(Vector3(3, 0, 0));
    Rigidbody* plain = MakeBody("Plain", Vector3(0, 5, 0));
    plain->SetVelocity(Vector3(3, 0, 0));
    bool sawBetween = false;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        const float shown = body->GetTransform()->GetPosition().x;
        const float simulated = body->GetPosition().x;
        EXPECT_LE(shown, simulated + 1e-5f);
        // A shown pose may trail the simulated one by at most one step of travel, 3 * 0.02 = 0.06.
        EXPECT_GE(shown, simulated - 3 * kStep - 1e-5f);
        // The bounds alone would also hold if the pose were never interpolated; this records that
        // at least one frame really fell between two steps.
        sawBetween |= shown < simulated - 1e-3f;
        // The body without interpolation is the control: its transform has to equal the simulated
        // position in every frame.
        EXPECT_NEAR(plain->GetTransform()->GetPosition().x, plain->GetPosition().x, 1e-5f);
    }
    EXPECT_TRUE(sawBetween);
    // The shown pose is not mistaken for a teleport back to it: the body has gone the full distance.
    const float steps = float(PhysicsWorld::Get().GetStepCount());
    // Each step covers 0.06. The step count is read from the physics world because frames and
    // steps do not pair up here.
    EXPECT_NEAR(body->GetPosition().x, 3 * kStep * steps, 1e-3f);
}

TEST(RigidbodyTest, RestingBodiesFallAsleepUnlessSleepIsOff) {
    TestWorld world(OneStepPerFrame());
    // The ground's top is at -0.5, right under the bodies centred at y = 0, so they start at rest
    // and the four seconds are spent settling instead of falling.
    MakeBox("Ground", Vector3(0, -1, 0), Vector3(20, 1, 20));
    Rigidbody* sleeper = MakeBody("Sleeper", Vector3(-3, 0.0f, 0), true);
    Rigidbody* vehicle = MakeBody("Vehicle", Vector3(3, 0.0f, 0), true);
    // A threshold of zero opts this body out of falling asleep by itself; the explicit Sleep call
    // further down still works on it.
    vehicle->SetSleepThreshold(0);
    world.StepSeconds(4);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_FALSE(vehicle->IsSleeping());

    sleeper->AddForce(Vector3(0, 5, 0), ForceMode::Impulse);
    // Checked before any step: the impulse itself has to wake the body, or the push would sit
    // unused on a sleeper.
    EXPECT_FALSE(sleeper->IsSleeping());
    vehicle->SetVelocity(Vector3(1, 0, 0));
    vehicle->Sleep();
    EXPECT_TRUE(vehicle->IsSleeping());
    // Putting a body to sleep discards its motion, so the speed of 1 set just before is gone.
    ExpectNear(vehicle->GetVelocity(), Vector3::zero());
    vehicle->WakeUp();
    world.StepSeconds(4);
    // Waking restores the opt-out too: another four seconds at rest do not send the body back to
    // sleep.
    EXPECT_FALSE(vehicle->IsSleeping());
}

TEST(RigidbodyTest, ExplosionsPushAwayWithFallOffToTheRadius) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* near = MakeBody("Near", Vector3(2, 0, 0));  // nearest point 1.5 from the blast
    Rigidbody* far = MakeBody("Far", Vector3(-10, 0, 0));
    for (Rigidbody* body : {near, far})
        body->AddExplosionForce(10, Vector3::zero(), 4, 0, ForceMode::Impulse);
    // 10 * (1 - 1.5 / 4) = 6.25. Measuring to the centre at distance 2 would give 5, so this pins
    // the fall-off to the nearest point of the body. The far body's nearest point is beyond the
    // radius of 4 and gets nothing.
    ExpectNear(near->GetVelocity(), Vector3(10 * (1 - 1.5f / 4), 0, 0));
    ExpectNear(far->GetVelocity(), Vector3::zero());
    // Lifted from below: the push comes from under the blast point.
    Rigidbody* lifted = MakeBody("Lifted", Vector3(0, 0, 2));
    // A radius of 0 means no fall-off, so the full 10 applies. Lowering the source by 2 makes the
    // push point equally up and forward, about 7.07 on each axis.
    lifted->AddExplosionForce(10, Vector3::zero(), 0, 2, ForceMode::VelocityChange);
    EXPECT_GT(lifted->GetVelocity().y, 5);
    EXPECT_GT(lifted->GetVelocity().z, 5);
}
