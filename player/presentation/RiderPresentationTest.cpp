// The ride as it looks and sounds, by state on a stepped clock: a stand-in bike whose grounded state, move and
// velocity the test sets (it neither drives nor falls), and a model with the parts the presentation moves.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "framework/testing/TestFields.h"
#include "player/bike/BikeStatsComponent.h"
#include "player/presentation/AnimalAnimator.h"
#include "player/presentation/BikeAnimation.h"
#include "player/presentation/GroundParticleEmitter.h"
#include "player/presentation/ItemOnHeadAnimator.h"
#include "player/presentation/PedalingSound.h"
#include "player/testing/BikeTestRig.h"
#include "player/testing/StubBike.h"

using namespace game;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

using game::testing::StubBike;

/// Speed for a speed percentage p: the rig's max speed is 10 m/s.
Vector3 Forward(float p) {
    // Forward(0.5f) is (0, 0, 5), half of the maximum speed along the z axis.
    return Vector3(0, 0, p * game::testing::BikeRig::kMaxSpeed);
}

// Holds a stub bike in a stepped world. Tests set the bike's state with Hold, step the clock, and
// then read what the presentation parts made of it.
class RiderPresentationTest : public ::testing::Test {
protected:
    RiderPresentationTest() {
        GameObject* root = GameObject::Create("Bike");
        // Inactive while it is put together, so the components wake only once all of them are
        // present and the stats are filled in.
        root->SetActive(false);
        root->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        game::testing::SetFields(*root->AddComponent<BikeStatsComponent>(), R"({"_isPlayer": true})");
        bike = root->AddComponent<StubBike>();
        root->SetActive(true);
    }
    // The time scale is global, so a test that slows it down would otherwise slow the tests after
    // it.
    ~RiderPresentationTest() override { engine::Time::SetTimeScale(1); }

    Transform* Part(const char* name, Transform* parent) {
        Transform* t = GameObject::Create(name)->GetTransform();
        t->SetParent(parent, false);
        return t;
    }

    /// A bike model under the bike: flip pivot > lean frame > crank (pedals), handlebar and three wheels.
    BikeAnimation* MakeModel() {
        GameObject* model = GameObject::Create("Model");
        // Kept inactive until the fields and the bike are set, so the animation does not start
        // half configured.
        model->SetActive(false);
        model->GetTransform()->SetParent(bike->GetTransform(), false);
        pivot = Part("Flip Pivot", model->GetTransform());
        lean = Part("Lean Frame", pivot);
        crank = Part("Crank", lean);
        lPedal = Part("Left Pedal", crank);
        rPedal = Part("Right Pedal", crank);
        bar = Part("Handlebar", lean);
        // A tilt other than zero lets a test see that steering turns the bar about y without
        // wiping its x angle.
        bar->SetLocalEulerAngles(Vector3(10, 0, 0));
        front = Part("Front Wheel", lean);
        back = Part("Back Wheel", lean);
        extra = Part("Sidecar Wheel", lean);
        auto* animation = model->AddComponent<BikeAnimation>();
        // The small numbers standing for parts are keys into the map below, while the speeds,
        // angles and smoothing values are plain settings. A pedalling speed of 360 means one crank
        // turn per second at full speed.
        game::testing::SetFields(
            *animation, R"({"_crank": 1, "_lPedal": 2, "_rPedal": 3, "_handlebar": 4,
            "_frontWheel": 5, "_backWheel": 6, "_wheels": [7], "_bicycleTransform": 8, "_pedalingSpeed": 360,
            "_maxSteerAngle": 30, "_turnSmoothing": 10, "_leanSmoothing": 10, "_maxLayingAngle": 20})",
            {{1, crank}, {2, lPedal}, {3, rPedal}, {4, bar}, {5, front}, {6, back}, {7, extra}, {8, lean}});
        animation->Initialize(bike);
        model->SetActive(true);
        return animation;
    }

    // Declared ahead of the pointers and built before the constructor body, which already creates
    // game objects.
    game::testing::BikeRig rig{false};
    StubBike* bike = nullptr;
    // Filled in by MakeModel and null in tests that do not call it.
    Transform *pivot = nullptr, *lean = nullptr, *crank = nullptr, *lPedal = nullptr, *rPedal = nullptr, *bar = nullptr,
              *front = nullptr, *back = nullptr, *extra = nullptr;
};

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

// Rides on the ground first to turn the crank and the bar away from rest, then holds the same move
// and speed in the air, so that only the grounded state can explain the difference.
TEST_F(RiderPresentationTest, InTheAirTheCrankStopsAndTheBarStraightensWhileTheWheelsKeepTurning) {
    BikeAnimation* animation = MakeModel();
    bike->Hold(true, Vector3(1, 0, 0), Forward(0.5f));  // turning hard right at half speed
    rig.StepSeconds(0.6f);
    EXPECT_NEAR(animation->CrankAngle(), 108, 0.5f);  // 0.6 s × 360°/s × 0.5
    EXPECT_LT(AngleBetween(crank->GetLocalRotation(), Quaternion::Euler(animation->CrankAngle(), 0, 0)), 0.1f);
    // Counter-turned pedals stay level with the frame.
    EXPECT_LT(AngleBetween(lPedal->GetRotation(), lean->GetRotation()), 0.1f);
    EXPECT_NEAR(animation->SteeringAngle(), 30, 0.1f);  // clamped to the max steer
    EXPECT_NEAR(bar->GetLocalEulerAngles().y, 30, 0.1f);
    EXPECT_NEAR(bar->GetLocalEulerAngles().x, 10, 0.1f);  // the bar keeps its own tilt

    // Local rotations are compared, so a pedal that went on counter-turning against a stopped
    // crank would show up.
    const Quaternion crankBefore = crank->GetLocalRotation(), pedalBefore = rPedal->GetLocalRotation();
    const float wheelBefore = animation->WheelAngle();
    bike->Hold(false, Vector3(1, 0, 0), Forward(0.5f));
    rig.StepSeconds(1);
    EXPECT_LT(AngleBetween(crank->GetLocalRotation(), crankBefore), 0.01f);
    EXPECT_LT(AngleBetween(rPedal->GetLocalRotation(), pedalBefore), 0.01f);
    EXPECT_NEAR(animation->SteeringAngle(), 0, 0.01f);
    // DeltaAngle takes the short way round the circle, so a reading of 359.99 counts as 0.01 away
    // from zero and not as almost a full turn.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(bar->GetLocalEulerAngles().y, 0), 0, 0.01f);
    // One second at half speed adds 360 × 0.5 = 180 degrees. The difference is taken modulo a full
    // turn, as the wheel angle may have wrapped.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(wheelBefore + 180, animation->WheelAngle()), 0, 0.5f);
    // The extra wheel from the list has to turn by the same angle as the front and back ones.
    for (Transform* wheel : {front, back, extra})
        EXPECT_LT(AngleBetween(wheel->GetLocalRotation(), Quaternion::Euler(animation->WheelAngle(), 0, 0)), 0.1f);
}

TEST_F(RiderPresentationTest, ALaunchJustAbove35FlipsOnceAndASecondLaunchDuringTheFlipAddsNone) {
    BikeAnimation* animation = MakeModel();
    bike->Hold(false, Vector3::zero(), Vector3(0, 35, 0));  // exactly 35 is not enough
    rig.Step();
    EXPECT_FALSE(animation->IsFlipping());

    bike->Hold(false, Vector3::zero(), Vector3(0, 35.1f, 0));
    rig.Step();
    EXPECT_TRUE(animation->IsFlipping());
    // The upward speed is taken away after one step, so the flip seen from here on comes from that
    // single launch.
    bike->Hold(false, Vector3::zero(), Vector3::zero());
    rig.StepSeconds(0.6f);  // 0.1 s delay, then half of the 1 s turn: upside down
    // The wide tolerance leaves room for the extra step and for where the clock falls within the
    // turn, which moves fast at this point.
    EXPECT_LT(AngleBetween(pivot->GetLocalRotation(), Quaternion::Euler(180, 0, 0)), 20);

    bike->Hold(false, Vector3::zero(), Vector3(0, 40, 0));  // another launch mid-flip
    rig.Step();
    bike->Hold(false, Vector3::zero(), Vector3::zero());
    // By now about 1.1 s plus two steps have passed since the launch, which covers the delay and
    // the turn. A flip begun by the second launch would last until about 1.7 s.
    rig.StepSeconds(0.5f);  // the first flip is over; a second would still be turning
    EXPECT_FALSE(animation->IsFlipping());
    EXPECT_LT(AngleBetween(pivot->GetLocalRotation(), Quaternion::identity()), 0.5f);
}

TEST_F(RiderPresentationTest, TheLeanFollowsTheSteeringAndGoesToZeroWhenSlowOrRidingStraight) {
    // One riding situation and the lean it should settle at. A right turn leans to negative
    // angles.
    struct Case {
        const char* what;
        float speed;
        float moveDegrees;  // the move's heading from the bike's forward
        float lean;
    };
    // The lean is the share of the 30 degree steering limit times the 20 degree lean limit. A
    // heading of 15 degrees gives 15 / 30 × 20 = 10, and 90 degrees is cut to 30 and gives the
    // full 20.
    const Case cases[] = {
        {"fast, full right", 5, 90, -20},
        {"fast, half right", 5, 15, -10},
        {"fast, left", 5, -90, 20},
        {"below speed 1", 0.9f, 90, 0},
        {"within half a degree of straight", 5, 0.4f, 0},
    };
    BikeAnimation* animation = MakeModel();
    for (const Case& c : cases) {
        // From a full lean the other way, so a case that leaves the lean alone cannot pass.
        bike->Hold(true, Vector3(-1, 0, 0), Vector3(0, 0, 5));
        // Long enough for the smoothing to bring the lean within the 0.1 degree tolerance.
        rig.StepSeconds(2);
        // Stops the test if the starting lean was not reached, since the case after it would then
        // prove nothing.
        ASSERT_NEAR(animation->LeanAngle(), 20, 0.1f);

        // Turning the forward vector about y by the heading gives the move: 90 degrees points
        // right, -90 left.
        bike->Hold(true, Quaternion::Euler(0, c.moveDegrees, 0) * Vector3::forward(), Vector3(0, 0, c.speed));
        rig.StepSeconds(2);
        EXPECT_NEAR(animation->LeanAngle(), c.lean, 0.1f) << c.what;
        // Checks the frame itself besides the reported angle. An Euler angle may read 340 where
        // -20 is meant, which DeltaAngle treats as equal.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(lean->GetLocalEulerAngles().z, c.lean), 0, 0.1f) << c.what;
    }
}

// Adds a model with a pedalling sound, already bound to the stub bike and a looping source, and
// shown by the time a test begins.
class PedalingSoundTest : public RiderPresentationTest {
protected:
    PedalingSoundTest() {
        GameObject* model = GameObject::Create("Model");
        // The sound sets its clip when it is enabled and skips that without a source, so the model
        // must stay off until Initialize has run.
        model->SetActive(false);
        source = GameObject::Create("Pedalling Source")->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        sound = model->AddComponent<PedalingSound>();
        // The two curve keys lie at (0, 0) and (2, 1). Their slopes of 0.5 equal the slope of the
        // line between them, so the volume is simply p / 2.
        game::testing::SetFields(
            *sound, R"({"_moveSound": 1, "_volumeFactorFromSpeedPercentage": [[0, 0, 0.5, 0.5], [2, 1, 0.5, 0.5]]})",
            {{1, clip}});
        sound->Initialize(bike, source);
        model->SetActive(true);
    }
    // Runs before the base fixture is torn down, so the rig still exists when the clip is
    // destroyed.
    ~PedalingSoundTest() override { engine::Object::DestroyImmediate(clip); }

    engine::AudioClip* clip = engine::AudioClip::CreateSilent("Pedalling", 1);
    engine::AudioSource* source = nullptr;
    PedalingSound* sound = nullptr;
};

TEST_F(PedalingSoundTest, ShowingTheModelRestartsTheLoopWithItsClipAndVelocityIsSampledEveryFrame) {
    rig.Step();
    EXPECT_EQ(source->GetClip(), clip);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->GetVelocityUpdateMode(), engine::AudioVelocityUpdateMode::Dynamic);
}

TEST_F(PedalingSoundTest, SilentInTheAirThenAtTheCurvesVolumeOnLandingWithAWanderingPitch) {
    bike->Hold(true, Vector3::zero(), Forward(0.5f));
    rig.Step();
    EXPECT_NEAR(source->GetVolume(), 0.25f, 0.01f);  // halfway along a straight curve from 0 to 1 over p 0..2

    bike->Hold(false, Vector3::zero(), Forward(0.5f));
    // Exact zero is expected next because the sound mutes itself in the air by default, whatever
    // the speed.
    rig.Step(3);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0);

    // Full speed puts the volume at 1 / 2 = 0.5, so a volume left over from either earlier phase
    // would not pass.
    bike->Hold(true, Vector3::zero(), Forward(1));
    std::set<float> pitches;
    for (int i = 0; i < 10; ++i) {
        rig.Step();
        EXPECT_NEAR(source->GetVolume(), 0.5f, 0.01f);
        EXPECT_NEAR(source->GetPitch(), 2, 0.1f + 1e-4f);  // 1 + p, give or take 0.1
        // A set keeps distinct values only, so a pitch drawn once and reused would leave a single
        // entry after ten steps.
        pitches.insert(source->GetPitch());
    }
    EXPECT_GT(pitches.size(), 1u);  // drawn anew each frame

    engine::Time::SetTimeScale(0.5f);  // slow motion reads the curve at the slowed speed
    rig.Step();
    // Speed 1 times time scale 0.5 reads the curve at 0.5, which gives 0.25.
    EXPECT_NEAR(source->GetVolume(), 0.25f, 0.01f);
}

TEST_F(PedalingSoundTest, WithoutStopInAirTheLoopKeepsPlayingInTheAir) {
    // Overrides this one setting on the running component; the volume expected below still relies
    // on the curve set by the fixture.
    game::testing::SetFields(*sound, R"({"_stopInAir": false})");
    bike->Hold(false, Vector3::zero(), Forward(1));
    rig.Step();
    EXPECT_NEAR(source->GetVolume(), 0.5f, 0.01f);
}

TEST_F(RiderPresentationTest, DustRisesFromEverySystemOfTheEffectExactlyWhileGrounded) {
    GameObject* effect = GameObject::Create("Dust");
    // Off until the emitter has its bike and its root system, with the child already in place to
    // be collected.
    effect->SetActive(false);
    auto* root = effect->AddComponent<engine::ParticleSystem>();
    GameObject* puffs = GameObject::Create("Puffs");
    puffs->GetTransform()->SetParent(effect->GetTransform(), false);
    puffs->SetActive(false);  // collected although inactive
    auto* inner = puffs->AddComponent<engine::ParticleSystem>();
    auto* emitter = effect->AddComponent<GroundParticleEmitter>();
    game::testing::SetFields(*emitter, R"({"_bikeController": 1, "_particleSystem": 2})", {{1, bike}, {2, root}});
    effect->SetActive(true);

    // Going through true, false and true covers both the switch-off and the switch back on.
    for (bool grounded : {true, false, true}) {
        bike->Hold(grounded, Vector3::zero(), Forward(0.5f));
        rig.Step();
        EXPECT_EQ(root->emission.enabled, grounded);
        EXPECT_EQ(inner->emission.enabled, grounded);
    }
}

/// An animator with the riders' and mounts' parameters, "IsGrounded" true at first.
engine::Animator* MakeAnimator(const char* name) {
    auto controller = std::make_shared<const engine::AnimatorController>(engine::AnimatorController::FromJson(
        engine::ParseJson(R"({"parameters": [{"name": "IsGrounded", "type": "bool", "default": true},
                                             {"name": "MaxSpeedPercentage", "type": "float", "default": 0}],
                              "states": [{"name": "Riding"}], "defaultState": "Riding"})")));
    auto* animator = GameObject::Create(name)->AddComponent<engine::Animator>();
    animator->SetController(controller);
    return animator;
}

TEST_F(RiderPresentationTest, AnAnimalMountHearsTheGroundedStateAndTheSpeedEveryFrame) {
    engine::Animator* animator = MakeAnimator("Pony");
    // Added to the animator's own object, with the animator still passed in through the field.
    auto* animal = animator->GetGameObject()->AddComponent<AnimalAnimator>();
    game::testing::SetFields(*animal, R"({"_animator": 1})", {{1, animator}});
    animal->Initialize(bike);
    // The second pair goes above 1 to show that the speed share reaches the animator without being
    // capped, and both values change between the pairs.
    for (auto [grounded, p] : {std::pair{false, 0.7f}, std::pair{true, 1.5f}}) {
        bike->Hold(grounded, Vector3::zero(), Forward(p));
        rig.Step();
        EXPECT_EQ(animator->GetBool("IsGrounded"), grounded);
        EXPECT_NEAR(animator->GetFloat("MaxSpeedPercentage"), p, 1e-4f);
    }
}

TEST_F(RiderPresentationTest, AHeadItemLiftsInAJumpAndSettlesBackOnLanding) {
    engine::Animator* animator = MakeAnimator("Rider");
    GameObject* hat = GameObject::Create("Hat");
    hat->SetActive(false);
    hat->GetTransform()->SetParent(animator->GetTransform(), false);
    // The resting height is set before the hat is activated, so it is in place when the component
    // first runs.
    hat->GetTransform()->SetLocalPosition(Vector3(0, 1.5f, 0));
    auto* item = hat->AddComponent<ItemOnHeadAnimator>();
    game::testing::SetFields(*item, R"({"_animator": 1})", {{1, animator}});
    hat->SetActive(true);
    // One step with the rider grounded comes first, so that the change below is seen as a
    // take-off.
    rig.Step();

    animator->SetBool("IsGrounded", false);
    rig.StepSeconds(0.1f);
    EXPECT_TRUE(item->IsJumping());
    EXPECT_NEAR(hat->GetTransform()->GetLocalPosition().y, 1.5f, 0.01f);  // waits out the delay
    rig.StepSeconds(0.5f);
    // The hat ends 0.2 above its resting height of 1.5. About 0.6 s in the air is enough for both
    // the delay and the lift.
    EXPECT_NEAR(hat->GetTransform()->GetLocalPosition().y, 1.7f, 1e-3f);

    animator->SetBool("IsGrounded", true);
    // Settling back has to be finished within 0.3 s, and the hat must return to the height it
    // started from.
    rig.StepSeconds(0.3f);
    EXPECT_FALSE(item->IsJumping());
    EXPECT_NEAR(hat->GetTransform()->GetLocalPosition().y, 1.5f, 1e-3f);
}

TEST_F(RiderPresentationTest, AHopShorterThanTheLiftsDelayLeavesTheHeadItemOnTheHead) {
    engine::Animator* animator = MakeAnimator("Rider");
    GameObject* hat = GameObject::Create("Hat");
    hat->SetActive(false);
    hat->GetTransform()->SetParent(animator->GetTransform(), false);
    hat->GetTransform()->SetLocalPosition(Vector3(0, 1.5f, 0));
    game::testing::SetFields(*hat->AddComponent<ItemOnHeadAnimator>(), R"({"_animator": 1})", {{1, animator}});
    hat->SetActive(true);
    rig.Step();

    animator->SetBool("IsGrounded", false);
    // Two steps are enough for the take-off to be noticed but end before the lift's delay does.
    rig.Step(2);
    animator->SetBool("IsGrounded", true);  // down before the lift began
    // Waits longer than the 0.6 s in which a full lift completes, so a lift that was still pending
    // would have moved the hat by now.
    rig.StepSeconds(1);
    EXPECT_NEAR(hat->GetTransform()->GetLocalPosition().y, 1.5f, 1e-3f) << "the late lift must not fire";
}

}  // namespace
