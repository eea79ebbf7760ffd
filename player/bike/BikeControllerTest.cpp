// The bike's frame and physics steps in a headless physics world.
#include "player/bike/BikeController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SourcePaths.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "player/testing/BikeTestRig.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;
using testing::BikeRig;

constexpr float kG = 9.81f;
const float kJumpSpeed = std::sqrt(2 * kG * BikeRig::kJumpHeight);

// A bike of its own rig, at rest on the ground and settled on its springs (the table tests make one per case).
BikeController& SettledBike(BikeRig& rig) {
    rig.MakeBike();
    rig.StepSeconds(0.5f);
    return *rig.bike;
}

// Takes the ground away and holds the bike where it is, so only the counters decide what happens.
void RemoveGround(BikeRig& rig) {
    rig.ground->SetActive(false);
    rig.body->SetUseGravity(false);
    rig.body->SetVelocity(Vector3::zero());
}

// A bike at rest on the ground, settled on its springs.
class BikeControllerTest : public ::testing::Test {
protected:
    explicit BikeControllerTest(bool withGround = true) : rig(withGround) {}
    void SetUp() override { SettledBike(rig); }
    // Drives forward until the goal velocity has reached the max speed.
    void DriveAtMaxSpeed() {
        rig.input.move = {0, 1};
        rig.StepSeconds(BikeRig::kMaxSpeed / BikeRig::kAcceleration + 0.2f);
    }
    // Counts jumps from now on, with the time of each.
    void RecordJumps() {
        rig.bike->onJump.Add([this] { jumpTimes.push_back(engine::Time::time()); });
    }
    // Presses jump for one frame.
    void TapJump() {
        rig.input.jump = true;
        rig.Step();
        rig.input.jump = false;
    }
    BikeRig rig;
    std::vector<double> jumpTimes;
};

// The same bike high in the air, falling with nothing below.
class AirborneBikeTest : public BikeControllerTest {
protected:
    AirborneBikeTest() : BikeControllerTest(false) {}
    void SetUp() override { rig.MakeBike(Vector3(0, 200, 0)); }
};

TEST_F(BikeControllerTest, RestsUprightAtRideHeightAndIsGrounded) {
    const float sag = BikeRig::kMass * kG / (4 * BikeRig::kSpring);
    EXPECT_NEAR(rig.Height(), BikeRig::kRideHeight + BikeRig::kWheelDrop - sag, 1e-3f);
    EXPECT_GT(rig.Uprightness(), 0.999f);
    EXPECT_TRUE(rig.bike->IsGrounded());
    EXPECT_TRUE(rig.bike->Floating());
}

TEST_F(BikeControllerTest, ReachesMaxSpeedAtTheAccelerationAndHoldsIt) {
    rig.input.move = {0, 1};
    rig.Step(2);  // the move of a frame drives from the next physics step on
    rig.StepSeconds(0.5f);
    EXPECT_NEAR(rig.Speed(), 0.5f * BikeRig::kAcceleration, 0.3f);
    rig.StepSeconds(1.0f);
    EXPECT_NEAR(rig.Speed(), BikeRig::kMaxSpeed, 0.05f);
    EXPECT_GT(rig.body->GetVelocity().z, 0);
    EXPECT_NEAR(rig.bike->MaxHorizontalSpeedPercentage(), 1.0f, 0.01f);
}

TEST_F(BikeControllerTest, WithoutInputTheGoalVelocityFallsThreeTimesFasterOnTheGround) {
    DriveAtMaxSpeed();
    rig.input.move = {0, 0};
    rig.Step();  // the frame's move reaches the next physics step
    const float before = rig.Speed();
    rig.StepSeconds(0.2f);
    EXPECT_NEAR(before - rig.Speed(), 3 * BikeRig::kAcceleration * 0.2f, 0.3f);
}

TEST_F(AirborneBikeTest, WithoutInputTheGoalVelocityFallsAtThePlainAccelerationInTheAir) {
    DriveAtMaxSpeed();
    ASSERT_FALSE(rig.bike->IsGrounded());
    rig.input.move = {0, 0};
    rig.Step();
    const float before = rig.Speed();
    rig.StepSeconds(0.2f);
    EXPECT_NEAR(before - rig.Speed(), BikeRig::kAcceleration * 0.2f, 0.1f);
}

TEST(BikeControllerCases, ABikePushedPastItsMaxSpeedKeepsItsSpeedOnlyWhileSteeredAlong) {
    struct Case {
        engine::Vector2 move;
        bool keepsSpeed;
    };
    for (const Case& c : {Case{{0, 1}, true}, Case{{0, 0}, false}}) {
        BikeRig rig;
        SettledBike(rig);
        rig.input.move = {0, 1};
        rig.StepSeconds(1.5f);
        rig.body->SetVelocity(Vector3(0, 0, 2 * BikeRig::kMaxSpeed));  // a booster
        rig.input.move = c.move;
        rig.StepSeconds(1.0f);
        if (c.keepsSpeed)
            EXPECT_GT(rig.Speed(), 1.15f * BikeRig::kMaxSpeed);
        else
            EXPECT_LT(rig.Speed(), 0.5f * BikeRig::kMaxSpeed);
    }
}

TEST(BikeControllerCases, ResponsivenessTakesTheTargetAtOnceAndLiftsTheForceLimit) {
    struct Case {
        float responsiveness;
        float acceleration;
        float speedAfterOneStep;
    };
    const Case cases[] = {
        {0, BikeRig::kAcceleration, BikeRig::kAcceleration * BikeRig::kStep},  // the plain ramp
        {0, 1000, BikeRig::kMaxAccelForce * BikeRig::kStep},                   // the force limit
        {1, BikeRig::kAcceleration, BikeRig::kMaxSpeed},                       // the target at once
    };
    for (const Case& c : cases) {
        BikeRig rig;
        SettledBike(rig);
        rig.stats.responsiveness = c.responsiveness;
        rig.stats.acceleration.ChangeBaseValue(c.acceleration);
        rig.input.move = {0, 1};
        rig.Step();  // the frame step takes the move
        rig.Step();  // the physics step drives with it
        EXPECT_NEAR(rig.Speed(), c.speedAfterOneStep, 0.05f) << "responsiveness " << c.responsiveness;
    }
}

TEST(BikeControllerCases, TheDotCurvesScaleTheRampAndTheForceLimitByHowFarTheStickTurnsBack) {
    // A bike at max speed in the air (no grip, no ground braking) is turned back; the speed it loses over a few
    // steps shows the acceleration and the force limit the curves give at the dot of the stick and the goal
    // direction. Half a stick back is a smaller dot than a full one.
    struct Case {
        const char* what;
        engine::AnimationCurve accelerationCurve;
        engine::AnimationCurve forceCurve;
        float acceleration;
        engine::Vector2 move;
        int steps;
        float expectedRate;  // m/s lost per second
    };
    const auto reversal = engine::AnimationCurve::Linear(-1, 3, 1, 1);
    const auto forceReversal = engine::AnimationCurve::Linear(-1, 2, 1, 1);
    const auto flat = engine::AnimationCurve::Constant(-1, 1, 1);
    const float rampAtReversal = reversal.Evaluate(-1) * BikeRig::kAcceleration;
    const float rampAtHalfReversal = reversal.Evaluate(-0.5f) * BikeRig::kAcceleration;
    const float limitAtReversal = forceReversal.Evaluate(-1) * BikeRig::kMaxAccelForce;
    const Case cases[] = {
        {"full reversal", reversal, flat, BikeRig::kAcceleration, {0, -1}, 10, rampAtReversal},
        {"half a stick back", reversal, flat, BikeRig::kAcceleration, {0, -0.5f}, 10, rampAtHalfReversal},
        // The ramp outruns the force, whose limit the curve lifts while the goal still points forward.
        {"force limit at reversal", flat, forceReversal, 100, {0, -1}, 4, limitAtReversal},
    };
    for (const Case& c : cases) {
        BikeRig rig(false);
        rig.MakeBike(Vector3(0, 200, 0));
        rig.input.move = {0, 1};
        rig.StepSeconds(BikeRig::kMaxSpeed / BikeRig::kAcceleration + 0.2f);
        ASSERT_NEAR(rig.Speed(), BikeRig::kMaxSpeed, 0.01f) << c.what;
        engine::AnimationCurve accelerationCurve = c.accelerationCurve, forceCurve = c.forceCurve;
        rig.stats.SetAccelerationFactorFromDot(&accelerationCurve);
        rig.stats.SetMaxAccelerationForceFactorFromDot(&forceCurve);
        rig.stats.acceleration.ChangeBaseValue(c.acceleration);
        rig.input.move = c.move;
        rig.Step();  // the frame step takes the move
        const float before = rig.body->GetVelocity().z;
        rig.Step(c.steps);
        EXPECT_NEAR((before - rig.body->GetVelocity().z) / (c.steps * BikeRig::kStep), c.expectedRate,
                    0.02f * c.expectedRate)
            << c.what;
    }
}

TEST_F(BikeControllerTest, TheSpeedMultiplierScalesTheTopSpeedUntilReset) {
    rig.bike->SetSpeedMultiplier(0.5f);
    DriveAtMaxSpeed();
    EXPECT_NEAR(rig.Speed(), 0.5f * BikeRig::kMaxSpeed, 0.05f);
    rig.bike->ResetMultipliers();
    rig.StepSeconds(1.0f);
    EXPECT_NEAR(rig.Speed(), BikeRig::kMaxSpeed, 0.05f);
}

TEST(BikeControllerCases, TheMoveFollowsTheCameraHeadingAndIsCappedAtLengthOne) {
    struct Case {
        bool useCamera;
        engine::Vector2 input;
        Vector3 move;
    };
    const Case cases[] = {
        {false, {0, 1}, {0, 0, 1}},       {true, {0, 1}, {1, 0, 0}},
        {true, {-1, 0}, {0, 0, 1}},       {false, {1, 1}, {0.7071f, 0, 0.7071f}},
        {false, {0.3f, 0}, {0.3f, 0, 0}},  // part of the stick is part of the speed
    };
    for (const Case& c : cases) {
        BikeRig rig;
        rig.MakeBike();
        if (c.useCamera) {
            engine::GameObject* camera = engine::GameObject::Create("Camera");
            camera->GetTransform()->SetRotation(Quaternion::Euler(30, 90, 10));  // pitch and roll are ignored
            engine::LoadContext locals("camera");
            locals.AddLocal("camera", camera->GetTransform());
            testing::ReadFields(*rig.bike, engine::Json{{"_cameraTransform", "camera"}}, locals);
        }
        rig.input.move = c.input;
        rig.Step();
        const Vector3 move = rig.bike->MoveDir();
        EXPECT_NEAR(move.x, c.move.x, 1e-4f) << c.input.x << ", " << c.input.y;
        EXPECT_NEAR(move.y, 0, 1e-6f);
        EXPECT_NEAR(move.z, c.move.z, 1e-4f) << c.input.x << ", " << c.input.y;
    }
}

TEST_F(BikeControllerTest, TheBikeTurnsToItsMoveAndKeepsItsHeadingWhenTheStickIsReleased) {
    rig.input.move = {1, 0};
    rig.StepSeconds(0.6f);
    const Vector3 forward = rig.body->GetRotation() * Vector3::forward();
    EXPECT_GT(forward.x, 0.99f);
    EXPECT_GT(rig.Uprightness(), 0.99f);
    rig.input.move = {0, 0};
    rig.StepSeconds(1.0f);
    EXPECT_GT((rig.body->GetRotation() * Vector3::forward()).x, 0.99f);
}

TEST(BikeControllerCases, TheUprightTargetCarriesTheOffsetPitchAboutTheBikesOwnRightAxis) {
    // In the air, heading along +x: the fixed pitch tips the nose down about the bike's right axis (a pitch about
    // the world's right axis would roll it instead).
    for (float offset : {0.0f, 20.0f}) {
        BikeRig rig(false);
        const std::string fields =
            R"({"_uprightJointSpringDamper": 40, "_uprightJointTargetOffsetAngle": )" + std::to_string(offset) + "}";
        rig.MakeBike(Vector3(0, 50, 0), fields.c_str());
        rig.body->SetUseGravity(false);
        rig.input.move = {1, 0};
        rig.StepSeconds(3.0f);
        const Vector3 forward = rig.body->GetRotation() * Vector3::forward();
        const Vector3 right = rig.body->GetRotation() * Vector3::right();
        const float radians = offset * engine::Mathf::Deg2Rad;
        EXPECT_NEAR(forward.x, std::cos(radians), 0.01f) << offset;
        EXPECT_NEAR(forward.y, -std::sin(radians), 0.01f) << offset;
        EXPECT_NEAR(right.y, 0, 0.01f) << offset << ": no roll";
    }
}

TEST_F(BikeControllerTest, TheBodySpinsAtMostFourteenRadiansPerSecond) {
    rig.bike->updateEnabled = false;
    rig.body->SetAngularVelocity(Vector3(0, 40, 0));
    rig.Step();
    EXPECT_LE(rig.body->GetAngularVelocity().Magnitude(), 14.0f + 1e-3f);
    EXPECT_GT(rig.body->GetAngularVelocity().Magnitude(), 13.0f);
}

TEST_F(BikeControllerTest, AJumpReachesTheJumpHeightAndTurnsTheWheelsOffForAFifthOfASecond) {
    RecordJumps();
    const float start = rig.Height();
    TapJump();
    ASSERT_EQ(jumpTimes.size(), 1u);
    EXPECT_NEAR(rig.body->GetVelocity().y, kJumpSpeed, 0.01f);
    EXPECT_FALSE(rig.bike->Floating());
    rig.StepSeconds(0.18f);
    EXPECT_FALSE(rig.bike->Floating());
    rig.StepSeconds(0.04f);
    EXPECT_TRUE(rig.bike->Floating());
    float top = 0;
    for (int i = 0; i < 50; ++i, rig.Step())
        top = std::max(top, rig.Height() - start);
    EXPECT_NEAR(top, BikeRig::kJumpHeight, 0.05f * BikeRig::kJumpHeight);
}

TEST(BikeControllerCases, AJumpStopsAFallButAddsToARise) {
    struct Case {
        float verticalSpeed;
        float after;
    };
    for (const Case& c : {Case{-3, kJumpSpeed}, Case{2, 2 + kJumpSpeed}}) {
        BikeRig rig;
        SettledBike(rig);
        rig.world.App().Routines().Start(testing::SetVelocityAfterStep(rig.body, Vector3(1, c.verticalSpeed, 0)),
                                         nullptr);
        rig.input.jump = true;
        rig.Step();
        EXPECT_NEAR(rig.body->GetVelocity().y, c.after, 0.01f) << c.verticalSpeed;
        EXPECT_NEAR(rig.body->GetVelocity().x, 1, 0.01f) << "the horizontal velocity stays";
    }
}

TEST(BikeControllerCases, TheJumpMultiplierScalesTheHeightAndANegativeOneLiftsNothing) {
    struct Case {
        float multiplier;
        float speed;
    };
    for (const Case& c : {Case{1, kJumpSpeed}, Case{2, kJumpSpeed * std::sqrt(2.0f)}, Case{-1, 0}}) {
        BikeRig rig;
        SettledBike(rig);
        rig.bike->SetJumpMultiplier(c.multiplier);
        rig.world.App().Routines().Start(testing::SetVelocityAfterStep(rig.body, Vector3::zero()), nullptr);
        rig.input.jump = true;
        rig.Step();
        EXPECT_NEAR(rig.body->GetVelocity().y, c.speed, 0.01f) << c.multiplier;
        EXPECT_TRUE(std::isfinite(rig.body->GetPosition().y));
    }
}

TEST(BikeControllerCases, HoldingJumpJumpsAgainOnLandingButNeverWithinAFifthOfASecond) {
    struct Case {
        float jumpHeight;
        double minGap, maxGap;
    };
    const Case cases[] = {
        {BikeRig::kJumpHeight, 1.0, 1.5},  // lands after about 2·v/g
        {0.01f, 0.2, 0.26},                // back on the ground at once: the floating delay decides
    };
    for (const Case& c : cases) {
        BikeRig rig;
        SettledBike(rig);
        rig.stats.jumpHeight.ChangeBaseValue(c.jumpHeight);
        std::vector<double> times;
        rig.bike->onJump.Add([&] { times.push_back(engine::Time::time()); });
        rig.input.jump = true;
        rig.StepSeconds(3.0f);
        ASSERT_GE(times.size(), 2u) << c.jumpHeight;
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], c.minGap - 1e-6) << c.jumpHeight;
            EXPECT_LE(times[i] - times[i - 1], c.maxGap) << c.jumpHeight;
        }
    }
}

TEST(BikeControllerCases, CoyoteTimeLetsAJumpThroughJustAfterLeavingTheGround) {
    struct Case {
        float delay;
        bool jumps;
    };
    for (const Case& c : {Case{0.06f, true}, Case{BikeRig::kCoyoteTime + 0.1f, false}}) {
        BikeRig rig;
        SettledBike(rig);
        int jumps = 0;
        rig.bike->onJump.Add([&] { ++jumps; });
        RemoveGround(rig);
        rig.StepSeconds(c.delay);
        rig.input.jump = true;
        rig.Step();
        EXPECT_EQ(jumps, c.jumps ? 1 : 0) << c.delay;
    }
}

TEST(BikeControllerCases, AJumpPressedJustBeforeLandingHappensOnLanding) {
    struct Case {
        float delay;
        bool lockJumping;
        bool jumps;
    };
    const Case cases[] = {
        {0.06f, false, true},
        {BikeRig::kJumpBufferTime + 0.1f, false, false},
        {0.06f, true, false},  // locking drops the buffered jump at once
    };
    for (const Case& c : cases) {
        BikeRig rig;
        SettledBike(rig);
        int jumps = 0;
        rig.bike->onJump.Add([&] { ++jumps; });
        RemoveGround(rig);
        rig.StepSeconds(BikeRig::kCoyoteTime + 0.1f);  // coyote time is over: the press only buffers
        rig.input.jump = true;
        rig.Step();
        rig.input.jump = false;
        if (c.lockJumping) rig.bike->LockJumping(true);
        rig.StepSeconds(c.delay);
        rig.ground->SetActive(true);
        rig.Step(2);
        EXPECT_EQ(jumps, c.jumps ? 1 : 0) << c.delay << (c.lockJumping ? " locked" : "");
    }
}

TEST(BikeControllerCases, TheGroundedTestProbesARayThenASphereAtItsEnd) {
    // A ledge under the front check point, held still in the air; only the grounded test sees it (it is not on
    // the wheels' layers). The ray reaches 0.4 m down; the sphere of 0.1 m at its end reaches 0.5 m down and
    // 0.1 m to the side.
    struct Case {
        float depth;  // of the ledge's top below the check point
        float side;   // of the ledge's edge beside the check point (0: the ledge is under it)
        bool grounded;
    };
    const Case cases[] = {
        {0.35f, 0, true},      // the ray
        {0.48f, 0, true},      // past the ray, inside the sphere
        {0.55f, 0, false},     // out of reach
        {0.38f, 0.05f, true},  // beside the ray, inside the sphere
        {0.38f, 0.15f, false},
    };
    constexpr int kLedgeLayer = 13;
    for (const Case& c : cases) {
        BikeRig rig(false);
        const std::string fields = R"({"_environmentLayer": )" + std::to_string(1 << kLedgeLayer) + "}";
        rig.MakeBike(Vector3(0, 50, 0), fields.c_str());
        rig.body->SetUseGravity(false);
        const Vector3 point = rig.body->GetPosition() + Vector3(0, -0.45f, 0.6f);
        const Vector3 size(1, 0.2f, 1);
        const float x = c.side > 0 ? point.x + c.side + size.x / 2 : point.x;
        engine::testing::MakeBox("Ledge", Vector3(x, point.y - c.depth - size.y / 2, point.z), size)
            ->GetGameObject()
            ->SetLayer(kLedgeLayer);
        rig.Step();
        EXPECT_EQ(rig.bike->IsGrounded(), c.grounded) << c.depth << " down, " << c.side << " aside";
    }
}

TEST_F(BikeControllerTest, WhileJumpingIsLockedTheButtonDoesNothingUntilUnlocked) {
    RecordJumps();
    rig.bike->LockJumping(true);
    rig.input.jump = true;
    rig.StepSeconds(0.5f);
    EXPECT_TRUE(jumpTimes.empty());
    rig.bike->LockJumping(false);
    rig.Step();
    EXPECT_EQ(jumpTimes.size(), 1u);
}

TEST(BikeControllerCases, ALockedBikeIgnoresTheStickAndIsNotRighted) {
    struct Case {
        bool locked;
        bool staysTilted;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        BikeRig rig(false);
        rig.MakeBike(Vector3(0, 50, 0));
        rig.body->SetUseGravity(false);
        rig.Step();
        rig.bike->LockMovement(c.locked);
        rig.body->SetRotation(Quaternion::Euler(0, 0, 30));
        rig.input.move = {0, 1};
        rig.StepSeconds(1.0f);
        if (c.staysTilted) {
            EXPECT_NEAR(rig.Uprightness(), std::cos(30 * engine::Mathf::Deg2Rad), 0.01f);
            EXPECT_EQ(rig.bike->MoveDir(), Vector3::zero());
            EXPECT_LT(rig.Speed(), 0.01f);
        } else {
            EXPECT_GT(rig.Uprightness(), 0.999f);
            EXPECT_GT(rig.Speed(), 5);
        }
    }
}

TEST_F(BikeControllerTest, LockingMovementAimsTheBikeAtItsOwnHeadingOnceUnlocked) {
    rig.body->SetRotation(Quaternion::Euler(0, 60, 0));
    rig.bike->LockMovement(true);
    rig.Step();
    rig.bike->LockMovement(false);
    rig.StepSeconds(1.0f);
    EXPECT_NEAR(rig.body->GetRotation().EulerAngles().y, 60, 1);
}

TEST_F(BikeControllerTest, APushTakesControlForOneSecondFromTheFirstPush) {
    int pushes = 0;
    rig.bike->onPushed.Add([&] { ++pushes; });
    rig.bike->Push(Vector3(BikeRig::kMass * 5, 0, 0));
    EXPECT_EQ(pushes, 1);
    EXPECT_NEAR(rig.body->GetVelocity().x, 5, 1e-3f);
    EXPECT_FALSE(rig.bike->updateEnabled);
    EXPECT_FALSE(rig.bike->Floating());
    rig.StepSeconds(0.5f);
    rig.bike->Push(Vector3(0, 0, 1));  // does not extend the pause
    rig.StepSeconds(0.46f);
    EXPECT_FALSE(rig.bike->updateEnabled);
    rig.StepSeconds(0.06f);
    EXPECT_TRUE(rig.bike->updateEnabled);
    EXPECT_TRUE(rig.bike->Floating());
    EXPECT_EQ(pushes, 2);
}

TEST_F(BikeControllerTest, WithUpdatesOffNeitherStepActs) {
    rig.bike->updateEnabled = false;
    rig.input.move = {0, 1};
    rig.input.jump = true;
    rig.StepSeconds(0.5f);
    EXPECT_LT(rig.Speed(), 0.01f);
    EXPECT_EQ(rig.bike->MoveDir(), Vector3::zero());
    EXPECT_TRUE(rig.bike->IsGrounded()) << "not tested again while off";
}

TEST(BikeControllerCases, AnExternalForceCanEndFloatingAndStopAFallFirst) {
    struct Case {
        bool resetVertical;
        float verticalBefore;
        float verticalAfter;
    };
    const Case cases[] = {
        {true, -4, 6},   // the fall is stopped, then the launch is added
        {false, -4, 2},  // the fall counts against the launch
        {true, 3, 9},    // a rise stays
    };
    for (const Case& c : cases) {
        BikeRig rig;
        SettledBike(rig);
        rig.body->SetVelocity(Vector3(0, c.verticalBefore, 0));
        rig.bike->ApplyExternalForce(true, Vector3(0, 6, 0), engine::ForceMode::VelocityChange, c.resetVertical);
        EXPECT_NEAR(rig.body->GetVelocity().y, c.verticalAfter, 1e-3f);
        EXPECT_FALSE(rig.bike->Floating());
    }
}

TEST_F(BikeControllerTest, FloatingComesBackAFifthOfASecondAfterTheLastDisable) {
    rig.bike->ApplyExternalForce(true, Vector3::zero(), engine::ForceMode::Impulse, false);
    rig.StepSeconds(0.1f);
    rig.bike->ApplyExternalForce(true, Vector3::zero(), engine::ForceMode::Impulse, false);
    rig.StepSeconds(0.16f);
    EXPECT_FALSE(rig.bike->Floating());
    rig.StepSeconds(0.06f);
    EXPECT_TRUE(rig.bike->Floating());
}

TEST_F(BikeControllerTest, ResettingTheVerticalVelocityEndsCoyoteTime) {
    RecordJumps();
    rig.ground->SetActive(false);
    rig.bike->ApplyExternalForce(false, Vector3::zero(), engine::ForceMode::VelocityChange, true);
    rig.input.jump = true;
    rig.Step();
    EXPECT_TRUE(jumpTimes.empty());
}

TEST_F(BikeControllerTest, DisablingTheControllerTurnsFloatingBackOn) {
    rig.bike->ApplyExternalForce(true, Vector3::zero(), engine::ForceMode::Force, false);
    ASSERT_FALSE(rig.bike->Floating());
    rig.bike->SetEnabled(false);
    EXPECT_TRUE(rig.bike->Floating());
}

TEST(BikeControllerSpeedTest, TheSpeedPercentageDividesByTheModeDenominatorOnThePlayersBikeOnly) {
    struct Case {
        bool isPlayer;
        float denominator;
        float maxSpeed;
        float percentage;
    };
    const Case cases[] = {
        {true, 0, 10, 0.5f},
        {true, 20, 10, 0.25f},
        {false, 20, 10, 0.5f},  // bots always divide by their max speed
        {true, 0, 0, 0},        // no max speed: reads as standing still, not infinity
    };
    for (const Case& c : cases) {
        BikeRig rig;
        rig.MakeBike(Vector3::zero(), "{}", "{}", c.isPlayer);
        rig.stats.speedPercentageDenominator = c.denominator;
        rig.stats.maxSpeed.ChangeBaseValue(c.maxSpeed);
        rig.body->SetVelocity(Vector3(3, -7, 4));  // 5 m/s across the ground
        EXPECT_FLOAT_EQ(rig.bike->MaxHorizontalSpeedPercentage(), c.percentage);
    }
}

// The shipped bike: the "Player Bike" template with the content's stats and physics settings, on flat ground.
class PlayerBikeContentTest : public ::testing::Test {
protected:
    PlayerBikeContentTest() {
        engine::PhysicsWorld::Get().Configure(engine::PhysicsSettings::Load(FW_CONTENT_DIR "/physics.json"));
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<IInputService>(input);
        ServiceLocator::Current()->Register<PlayerBikeStats>(stats);
        stats.Initialize();
        engine::GameObject* ground =
            engine::testing::MakeBox("Ground", Vector3(0, -0.5f, 0), Vector3(1000, 1, 1000))->GetGameObject();
        ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        engine::GameObject* root =
            engine::Templates::Instantiate("templates/Player Bike", Vector3(0, 0.7f, 0), Quaternion::identity());
        bike = root ? root->GetComponent<BikeController>() : nullptr;
        body = bike ? bike->Rigidbody() : nullptr;
        world.StepSeconds(0.5);
    }
    ~PlayerBikeContentTest() override {
        world.Shutdown();
        ServiceLocator::Initialize();
    }
    void SetUp() override {
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
    }
    float Speed() const {
        const Vector3 v = body->GetVelocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    float Uprightness() const { return Vector3::Dot(body->GetRotation() * Vector3::up(), Vector3::up()); }
    Vector3 Forward() const { return body->GetRotation() * Vector3::forward(); }

    engine::testing::TestWorld world;  // frames of 1/60 s, as the app runs
    testing::ScriptedInput input;
    testing::FakeRemoteConfig remote;
    PlayerBikeStats stats{remote};
    BikeController* bike = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(PlayerBikeContentTest, RestsUprightOnItsWheels) {
    EXPECT_TRUE(bike->IsGrounded());
    EXPECT_GT(Uprightness(), 0.999f);
    EXPECT_LT(body->GetVelocity().Magnitude(), 0.01f);
}

TEST_F(PlayerBikeContentTest, ReachesItsTopSpeedInAboutASecond) {
    input.move = {0, 1};
    const double start = engine::Time::time();
    ASSERT_TRUE(world.StepUntil([&] { return Speed() >= 0.95f * stats.maxSpeed.Value(); }, 120));
    EXPECT_NEAR(engine::Time::time() - start, 1.0, 0.3);
    world.StepSeconds(1);
    EXPECT_NEAR(Speed(), stats.maxSpeed.Value(), 0.02f * stats.maxSpeed.Value());
    EXPECT_GT(Uprightness(), 0.99f);
}

TEST_F(PlayerBikeContentTest, TurnsCrisplyAtSpeed) {
    input.move = {0, 1};
    world.StepSeconds(2);
    input.move = {1, 0};
    const double start = engine::Time::time();
    float leastUpright = 1;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            leastUpright = std::min(leastUpright, Uprightness());
            return Forward().x > std::cos(10 * engine::Mathf::Deg2Rad);
        },
        120));
    EXPECT_LT(engine::Time::time() - start, 0.5);
    EXPECT_GT(leastUpright, 0.9f);
    world.StepSeconds(1);
    EXPECT_GT(body->GetVelocity().x, 0.9f * stats.maxSpeed.Value()) << "the speed swings round with the bike";
}

TEST_F(PlayerBikeContentTest, NeverTipsOverOnFlatGround) {
    // Ten seconds of a restless thumb: reversals, zigzags, stops and jumps.
    const engine::Vector2 moves[] = {{0, 1}, {1, 0},  {0, -1}, {-1, 1}, {1, 1},
                                     {0, 0}, {-1, 0}, {1, -1}, {0, 1},  {-1, -1}};
    float leastUpright = 1;
    for (int i = 0; i < 40; ++i) {
        input.move = moves[i % 10];
        input.jump = i % 7 == 3;
        for (int frame = 0; frame < 15; ++frame) {
            world.Step();
            leastUpright = std::min(leastUpright, Uprightness());
        }
    }
    EXPECT_GT(leastUpright, 0.8f);
    input = {};
    world.StepSeconds(2);
    EXPECT_GT(Uprightness(), 0.99f);
    EXPECT_TRUE(bike->IsGrounded());
}

TEST_F(PlayerBikeContentTest, AJumpReachesTheConfiguredHeight) {
    const float start = body->GetPosition().y;
    input.jump = true;
    world.Step();
    input.jump = false;
    const auto* jumpSound = bike->GetComponent<engine::AudioSource>();
    ASSERT_NE(jumpSound, nullptr);
    EXPECT_TRUE(jumpSound->IsPlaying());
    EXPECT_GE(jumpSound->GetPitch(), 0.9f);
    EXPECT_LE(jumpSound->GetPitch(), 1.1f);
    float top = 0;
    for (int i = 0; i < 120; ++i, world.Step())
        top = std::max(top, body->GetPosition().y - start);
    EXPECT_NEAR(top, stats.jumpHeight.Value(), 0.05f * stats.jumpHeight.Value());
}

// Letting go of the stick on the ground brakes at three times the acceleration the curve gives at dot 0: a phone
// player expects the bike to roll out over a few metres, not to stop dead.
TEST_F(PlayerBikeContentTest, LettingGoAtTopSpeedCoastsThreeToFiveMetres) {
    input.move = {0, 1};
    world.StepSeconds(2.5);
    ASSERT_NEAR(Speed(), stats.maxSpeed.Value(), 0.1f);
    input.move = {0, 0};
    const Vector3 from = body->GetPosition();
    const double start = engine::Time::time();
    ASSERT_TRUE(world.StepUntil([&] { return Speed() < 0.05f; }, 300));
    const float coasted = (body->GetPosition() - from).Magnitude();
    EXPECT_GE(coasted, 3.0f);
    EXPECT_LE(coasted, 5.0f);
    EXPECT_GT(engine::Time::time() - start, 0.4);
    EXPECT_TRUE(bike->IsGrounded());
}

// Records the body's vertical velocity after every physics step.
struct VerticalProbe : engine::Component {
    engine::Rigidbody* body = nullptr;
    std::vector<float> vy;
    void FixedUpdate() override { vy.push_back(body->GetVelocity().y); }
};

// Riding off a ledge at full speed: the ride springs must not yank the bike down harder than gravity would, and the
// landing is taken by the springs (the body never sinks far below its ride height).
TEST_F(PlayerBikeContentTest, RidesOffKerbsAndRampEdgesWithoutAJolt) {
    constexpr float g = 9.81f;
    const float rest = body->GetPosition().y;
    for (float drop : {0.15f, 0.3f, 0.5f, 0.85f}) {
        engine::GameObject* ledge =
            engine::testing::MakeBox("Ledge", Vector3(0, drop / 2, -50), Vector3(100, drop, 100))->GetGameObject();
        ledge->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        body->SetPosition(Vector3(0, rest + drop, -10));
        body->SetRotation(Quaternion::identity());
        body->SetVelocity(Vector3::zero());
        input.move = {0, 0};
        world.StepSeconds(0.5);
        input.move = {0, 1};
        ASSERT_TRUE(world.StepUntil([&] { return body->GetPosition().z > -0.7f; }, 300)) << drop;
        auto* probe = bike->GetGameObject()->AddComponent<VerticalProbe>();
        probe->body = body;
        float lowest = rest;
        for (int frame = 0; frame < 150; ++frame) {
            world.Step();
            lowest = std::min(lowest, body->GetPosition().y);
        }
        float pull = 0, push = 0;
        for (size_t i = 1; i < probe->vy.size(); ++i) {
            const float a = (probe->vy[i] - probe->vy[i - 1]) / engine::Time::fixedDeltaTime();
            pull = std::max(pull, -a - g);
            push = std::max(push, a);
        }
        EXPECT_LT(pull, 1 * g) << "pulled down beyond gravity off a " << drop << " m ledge";
        EXPECT_LT(push, 2.5f * g) << "landing from " << drop << " m";
        EXPECT_GT(lowest, rest - 0.1f) << "sank on landing from " << drop << " m";
        EXPECT_TRUE(bike->IsGrounded()) << drop;
        engine::Object::Destroy(probe);
        engine::Object::DestroyImmediate(ledge);
    }
}

// The models on show (the fallback bike and rider here), not the colliders: about 1.1 m high with the rider and
// 1.8 m long, the wheels on the ground.
TEST_F(PlayerBikeContentTest, TheModelIsTheSizeOfABikeWithItsRider) {
    auto* skins = bike->GetComponent<SkinChangeController>();
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(skins->CurrentBike(), nullptr);
    ASSERT_NE(skins->CurrentPlayer(), nullptr);
    std::vector<engine::MeshRenderer*> parts;
    skins->CurrentBike()->GetGameObject()->GetComponentsInChildren(parts);
    skins->CurrentPlayer()->GetGameObject()->GetComponentsInChildren(parts);
    ASSERT_FALSE(parts.empty());
    engine::Bounds all = parts[0]->GetBounds();
    for (engine::MeshRenderer* part : parts)
        all.Encapsulate(part->GetBounds());
    EXPECT_NEAR(all.min().y, 0, 0.05f) << "the wheels rest on the ground";
    EXPECT_NEAR(all.size().y, 1.1f, 0.05f);
    EXPECT_NEAR(all.size().z, 1.8f, 0.1f);
}

}  // namespace
}  // namespace game
