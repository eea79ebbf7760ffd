// Joints: fixed, hinge, character and configurable joints holding bodies, connecting at run time, breaking.
#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/testing/PhysicsTestHelpers.h"

using namespace engine;
using engine::testing::MakeBody;
using engine::testing::OneStepPerFrame;
using engine::testing::TestWorld;

// Runs small scenes through real physics steps and compares poses, angles and speeds with
// tolerances, since the solver holds joints approximately. The tests share a pattern: make a
// world, place bodies, add a joint, set it up, then step. A joint takes its relation from the
// poses at setup, so bodies are placed before they are joined. Passing true as MakeBody's third
// argument turns gravity on; leaving it out keeps a body floating.
TEST(JointTest, AFixedJointHoldsTwoBodiesTogether) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* a = MakeBody("A", Vector3(0, 5, 0), true);
    Rigidbody* b = MakeBody("B", Vector3(1.5f, 5, 0), true);
    Rigidbody* loose = MakeBody("Loose", Vector3(10, 5, 0), true);
    auto* joint = a->GetGameObject()->AddComponent<FixedJoint>();
    joint->SetConnectedBody(b);
    EXPECT_TRUE(joint->IsConnected());
    for (Rigidbody* r : {a, loose}) {
        r->AddForce(Vector3(0, 3, 2), ForceMode::VelocityChange);
        r->AddTorque(Vector3(1, 2, 0), ForceMode::VelocityChange);
    }
    world.StepSeconds(1);
    EXPECT_NEAR(Vector3::Distance(a->GetPosition(), b->GetPosition()), 1.5f, 0.02f);
    EXPECT_LT(Quaternion::Angle(a->GetRotation(), b->GetRotation()), 2.0f);
    // The pair moved and turned together, as the loose body alone would not.
    EXPECT_GT(Quaternion::Angle(a->GetRotation(), Quaternion::identity()), 10.0f);
    EXPECT_GT(Vector3::Distance(b->GetPosition(), Vector3(1.5f, 5, 0)), 0.5f);
}

TEST(JointTest, AHingeSwingsAboutItsAxisWithinItsLimits) {
    TestWorld world(OneStepPerFrame());
    // A pendulum hung from a point of the world 2 m along +Z from its centre, turning about X.
    Rigidbody* bob = MakeBody("Bob", Vector3(0, 5, -2), true, Vector3(0.3f, 0.3f, 0.3f));
    auto* hinge = bob->GetGameObject()->AddComponent<HingeJoint>();
    // (0,5,-2) plus (0,0,2) puts the anchor on the pivot at (0,5,0). The bob has not moved yet, so
    // angle 0 is the level starting pose.
    hinge->SetAnchor(Vector3(0, 0, 2));
    hinge->SetAxis(Vector3::right());
    const Vector3 pivot(0, 5, 0);
    float lowest = 5;
    for (int i = 0; i < 40; ++i) {
        world.Step();
        EXPECT_NEAR(Vector3::Distance(bob->GetPosition(), pivot), 2, 0.02f);
        EXPECT_NEAR(bob->GetPosition().x, 0, 0.01f);
        lowest = std::min(lowest, bob->GetPosition().y);
    }
    // The bob starts level with the pivot on a 2 m arm, so falling below 3.5 takes a swing of more
    // than 48 degrees.
    EXPECT_LT(lowest, 3.5f);

    Rigidbody* held = MakeBody("Held", Vector3(10, 5, -2), true, Vector3(0.3f, 0.3f, 0.3f));
    auto* limited = held->GetGameObject()->AddComponent<HingeJoint>();
    limited->SetAnchor(Vector3(0, 0, 2));
    limited->SetAxis(Vector3::right());
    limited->SetUseLimits(true);
    limited->SetLimits(JointLimits{-30, 30});
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        widest = std::max(widest, Mathf::Abs(limited->GetAngle()));
    }
    // Gravity drives the arm into a limit. The lower bound proves it got there, and the upper one
    // allows 3 degrees of give past 30.
    EXPECT_GT(widest, 25);
    EXPECT_LT(widest, 33);

    // Without gravity: a motor turns the body the positive way about the axis; a spring pulls it to an angle.
    Rigidbody* wheel = MakeBody("Wheel", Vector3(20, 5, 0));
    wheel->SetAngularDrag(0);
    auto* motor = wheel->GetGameObject()->AddComponent<HingeJoint>();
    motor->SetAxis(Vector3::up());
    motor->SetMotor(JointMotor{90, 100});
    motor->SetUseMotor(true);
    Rigidbody* door = MakeBody("Door", Vector3(30, 5, 0));
    auto* spring = door->GetGameObject()->AddComponent<HingeJoint>();
    spring->SetAxis(Vector3::up());
    // At the start the error is 40 degrees, or 0.698 rad, so the spring pulls with about 14 N·m;
    // the damper of 2 lets it settle within the two seconds.
    spring->SetSpring(JointSpring{20, 2, 40});
    spring->SetUseSpring(true);
    world.StepSeconds(2);
    // 90 degrees per second is about 1.571 rad/s, the unit of the body's angular velocity.
    EXPECT_NEAR(Vector3::Dot(wheel->GetAngularVelocity(), Vector3::up()), 90 * Mathf::Deg2Rad, 0.05f);
    EXPECT_GT(motor->GetAngle(), 0);
    EXPECT_NEAR(spring->GetAngle(), 40, 3);
    EXPECT_NEAR(Vector3::Distance(door->GetPosition(), Vector3(30, 5, 0)), 0, 0.01f);
}

TEST(JointTest, ACharacterJointKeepsTheLimbInsideItsSwingCone) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* torso = MakeBody("Torso", Vector3(0, 5, 0));
    // A kinematic torso does not give way, so all the motion measured is the limb's.
    torso->SetIsKinematic(true);
    Rigidbody* limb = MakeBody("Limb", Vector3(0, 3.9f, 0), true, Vector3(0.2f, 1, 0.2f));
    auto* joint = limb->GetGameObject()->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(torso);
    // The limb's centre is at 3.9, so this end sits at 4.4, the point the loop expects to stay in
    // place.
    joint->SetAnchor(Vector3(0, 0.5f, 0));
    // The main axis runs along the limb, so tilting away from up counts as swing and not twist.
    joint->SetAxis(Vector3::up());
    joint->SetSwingAxis(Vector3::right());
    joint->SetSwing1Limit({20});
    joint->SetSwing2Limit({20});
    limb->AddForceAtPosition(Vector3(0, 0, 1.5f), limb->GetPosition() + Vector3(0, -0.5f, 0), ForceMode::Impulse);
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        world.Step();
        widest = std::max(widest, Vector3::Angle(limb->GetRotation() * Vector3::up(), Vector3::up()));
        EXPECT_NEAR(Vector3::Distance(limb->GetTransform()->TransformPoint(Vector3(0, 0.5f, 0)), Vector3(0, 4.4f, 0)),
                    0, 0.05f);
    }
    // More than 10 shows that the push really tipped the limb; 25 leaves 5 degrees of give over
    // the 20 degree limit.
    EXPECT_GT(widest, 10);
    EXPECT_LT(widest, 25);
}

TEST(JointTest, AConfigurableJointTowsACartAndConnectsAndDisconnectsAtRunTime) {
    TestWorld world(OneStepPerFrame());
    // A heavy owner driven at a steady speed, as the bike is.
    Rigidbody* owner = MakeBody("Owner", Vector3(0, 0, 0));
    owner->SetMass(50);
    Rigidbody* cart = MakeBody("Cart", Vector3(0, 0, -2));
    auto* joint = cart->GetGameObject()->AddComponent<ConfigurableJoint>();
    joint->SetAnchor(Vector3(0, 0, 1));
    for (auto set : {&ConfigurableJoint::SetXMotion, &ConfigurableJoint::SetYMotion, &ConfigurableJoint::SetZMotion})
        (joint->*set)(ConfigurableJointMotion::Locked);
    auto drive = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // Set again before each step, so the towed cart cannot slow the owner down.
            owner->SetVelocity(Vector3(0, 0, 5));
            world.Step();
        }
    };
    // Held to the world first: the owner drives off alone.
    drive(10);
    EXPECT_NEAR(cart->GetPosition().z, -2, 0.01f);

    // The owner has driven about 1 m ahead and the cart is still at -2, so the gap captured here
    // is the 3 m checked below.
    joint->SetConnectedBody(owner);
    drive(50);
    EXPECT_NEAR(Vector3::Distance(cart->GetPosition(), owner->GetPosition()), 3, 0.05f);
    EXPECT_GT(cart->GetPosition().z, 2);

    // Connecting to the world captures the cart's current pose, so it stops where it is and does
    // not return to its first place.
    joint->SetConnectedBody(nullptr);
    const Vector3 parked = cart->GetPosition();
    drive(10);
    EXPECT_LT(Vector3::Distance(cart->GetPosition(), parked), 0.05f);
}

TEST(JointTest, JointsBreakWhenOverloadedOrOnRequest) {
    TestWorld world(OneStepPerFrame());
    Rigidbody* weak = MakeBody("Weak", Vector3(0, 5, 0), true);
    auto* weakJoint = weak->GetGameObject()->AddComponent<FixedJoint>();
    weakJoint->SetBreakForce(1);  // less than the body's weight
    float brokeWith = 0;
    weakJoint->onJointBreak().Add([&](float force) { brokeWith = force; });
    // A Ref tests false once its object is destroyed, so the joint can be checked after it has
    // broken; the raw pointer could not.
    Ref<FixedJoint> weakRef(weakJoint);

    Rigidbody* strong = MakeBody("Strong", Vector3(5, 5, 0), true);
    auto* strongJoint = strong->GetGameObject()->AddComponent<FixedJoint>();
    strongJoint->SetBreakForce(1000);
    Ref<FixedJoint> strongRef(strongJoint);

    world.Step(5);
    EXPECT_FALSE(weakRef);  // broken, then destroyed at the end of the frame
    // Listeners get the threshold of 1, not the load that broke the joint.
    EXPECT_FLOAT_EQ(brokeWith, 1);
    ASSERT_TRUE(strongRef);
    EXPECT_FALSE(strongRef->IsBroken());
    world.Step(20);
    EXPECT_LT(weak->GetPosition().y, 4.5f);
    EXPECT_NEAR(strong->GetPosition().y, 5, 0.01f);

    // Break drops the constraint at once but the component lives until the end of the frame, so
    // the Ref can still be read on the next lines.
    strongRef->Break();
    EXPECT_TRUE(strongRef->IsBroken());
    EXPECT_FALSE(strongRef->IsConnected());
    world.Step(20);
    EXPECT_FALSE(strongRef);
    EXPECT_LT(strong->GetPosition().y, 4.5f);
}
