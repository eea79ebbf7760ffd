// The animator against controllers built in code: parameters, the state machine, poses, cross-fades, events,
// speeds and time modes. Frames are 0.25 s so every point is exact.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

/// A clip of one curve on one object.
std::shared_ptr<AnimationClip> Clip(std::string name, std::string path, ClipProperty property, AnimationCurve curve,
                                    bool loop = true) {
    // Returned non-const so that a test can add curves or events before State stores it as a const
    // clip.
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetCurve(std::move(path), property, std::move(curve));
    clip->SetLooping(loop);
    return clip;
}

AnimatorParameter Param(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

AnimatorState State(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

// Gives a test a Rider with an Arm child and an Animator without a controller. Parameters are set
// and states played only after Use, since setting a controller resets the parameters and starts
// the default state.
class AnimatorTest : public ::testing::Test {
protected:
    // Declared first: members are initialised in order, so the world exists before the objects
    // below are created and outlives the other members.
    TestWorld world{TestWorld::FrameStep(0.25)};
    GameObject* rider = GameObject::Create("Rider");
    Transform* arm = GameObject::Create("Arm")->GetTransform();
    Animator* animator = nullptr;

    void SetUp() override {
        arm->SetParent(rider->GetTransform(), false);
        animator = rider->AddComponent<Animator>();
    }
    // Takes the controller by value: passing a named one copies it, so a test can go on using its
    // own, for instance for a second animator.
    void Use(AnimatorController controller) {
        animator->SetController(std::make_shared<const AnimatorController>(std::move(controller)));
    }
};

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndUnknownNamesWarnOnce) {
    AnimatorController c("Rider");
    AnimatorParameter grounded = Param("IsGrounded", AnimatorParameterType::Bool);
    grounded.defaultBool = true;
    AnimatorParameter speed = Param("MaxSpeedPercentage", AnimatorParameterType::Float);
    speed.defaultFloat = 0.5f;
    c.AddParameter(grounded);
    c.AddParameter(speed);
    c.AddParameter(Param("Lives", AnimatorParameterType::Int));
    c.AddState(State("Ride"));
    Use(c);
    EXPECT_TRUE(animator->GetBool("IsGrounded"));
    EXPECT_FLOAT_EQ(animator->GetFloat("MaxSpeedPercentage"), 0.5f);
    animator->SetBool("IsGrounded", false);
    animator->SetFloat("MaxSpeedPercentage", 1.25f);
    animator->SetInteger("Lives", 2);
    EXPECT_FALSE(animator->GetBool("IsGrounded"));
    EXPECT_FLOAT_EQ(animator->GetFloat("MaxSpeedPercentage"), 1.25f);
    EXPECT_EQ(animator->GetInteger("Lives"), 2);
    EXPECT_TRUE(animator->HasParameter("Lives"));
    EXPECT_FALSE(animator->HasParameter("Jump"));

    // The write is ignored and the read gives false. Both use the same unknown name, so together
    // they log one warning.
    animator->SetBool("Jump", true);
    EXPECT_FALSE(animator->GetBool("Jump"));
    EXPECT_EQ(world.LogCount("there is no parameter 'Jump'"), 1);
    // Converted to a bool, the 1 would read as true. The value was set to false above, so reading
    // false shows that the write was dropped.
    animator->SetFloat("IsGrounded", 1);
    EXPECT_FALSE(animator->GetBool("IsGrounded"));
    EXPECT_TRUE(world.LogContains("wrong type for the parameter 'IsGrounded'"));
}

TEST_F(AnimatorTest, AClipWritesItsChannelsToTheObjectsItNames) {
    arm->SetLocalPosition({0, 3, 0});
    // X runs from 0 to 2 in 1 s and the angle from 0 to 90. Two steps, 0.5 s, give 1 and 45; after
    // five, 1.25 s, the looped time is 0.25 s and x is 0.5.
    auto wave = Clip("Wave", "Arm", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 2));
    wave->SetCurve("Arm", ClipProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 90));
    // The empty path is the animator's own object. The clip lasts 0.5 s, so four steps make 2
    // plays: the scale stays at its last value while the normalized time counts on.
    auto hold = Clip("Hold", "", ClipProperty::ScaleY, AnimationCurve::Linear(0, 1, 0.5f, 2), false);
    AnimatorController c;
    c.AddState(State("Wave", wave));
    c.AddState(State("Hold", hold));
    Use(c);
    world.Step(2);
    EXPECT_EQ(arm->GetLocalPosition(), Vector3(1, 3, 0));  // y is not animated and stays
    EXPECT_EQ(arm->GetLocalRotation(), Quaternion::Euler(0, 0, 45));
    world.Step(3);  // 1.25 s: the looping clip wrapped
    EXPECT_EQ(arm->GetLocalPosition(), Vector3(0.5f, 3, 0));
    animator->Play("Hold");
    world.Step(4);  // a clip that does not loop holds its last pose
    EXPECT_EQ(rider->GetTransform()->GetLocalScale(), Vector3(1, 2, 1));
    EXPECT_EQ(animator->GetCurrentStateName(), "Hold");
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 2.0f);
}

TEST_F(AnimatorTest, TriggersBoolsNumbersAndExitTimesMoveTheStateMachine) {
    AnimatorController c;
    c.AddParameter(Param("Attack", AnimatorParameterType::Trigger));
    c.AddParameter(Param("IsGrounded", AnimatorParameterType::Bool));
    c.AddParameter(Param("Speed", AnimatorParameterType::Float));
    c.AddState(State("Idle"));
    c.AddState(State(
        "Attack", Clip("Jump Attack", "Arm", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 0.5f, 1), false)));
    c.AddState(State("Run"));
    c.AddTransition({"", "Attack", {{"Attack", AnimatorConditionMode::If, 0}}, 0, false, 1, false});
    // Without conditions the exit time alone decides. One play is 0.5 s, or two steps, so Attack
    // lasts through the second step below and is left in the third.
    c.AddTransition({"Attack", "Idle", {}, 0, true, 1, false});
    c.AddTransition({"Idle",
                     "Run",
                     {{"IsGrounded", AnimatorConditionMode::If, 0}, {"Speed", AnimatorConditionMode::Greater, 0.5f}},
                     0,
                     false,
                     1,
                     false});
    Use(c);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->SetTrigger("Attack");
    world.Step();
    EXPECT_TRUE(animator->IsInState("Attack"));
    world.Step();
    EXPECT_TRUE(animator->IsInState("Attack"));  // half its clip played
    world.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));  // the exit time came
    // A trigger still set would start Attack again through the any-state transition, so staying in
    // Idle shows it was cleared.
    world.Step(2);
    EXPECT_TRUE(animator->IsInState("Idle"));  // the trigger was used up
    animator->SetBool("IsGrounded", true);
    // IsGrounded holds by now, so the number alone blocks the transition: 0.5 is tested against a
    // threshold of 0.5.
    animator->SetFloat("Speed", 0.5f);
    world.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));  // not greater
    animator->SetFloat("Speed", 0.6f);
    world.Step();
    EXPECT_TRUE(animator->IsInState("Run"));
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromTheOldPoseToTheNew) {
    auto left = Clip("Left", "Arm", ClipProperty::PositionX, AnimationCurve::Constant(0, 1, 0));
    left->SetCurve("Arm", ClipProperty::RotationY, AnimationCurve::Constant(0, 1, 0));
    auto right = Clip("Right", "Arm", ClipProperty::PositionX, AnimationCurve::Constant(0, 1, 2));
    right->SetCurve("Arm", ClipProperty::RotationY, AnimationCurve::Constant(0, 1, 90));
    AnimatorController c;
    c.AddState(State("Left", left));
    c.AddState(State("Right", right));
    Use(c);
    world.Step();
    // One step is 0.25 s of 0.5 s, a weight of one half: x is halfway from 0 to 2 and the angle
    // halfway from 0 to 90. The second step completes the fade.
    animator->CrossFade("Right", 0.5f);
    world.Step();
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Right");
    EXPECT_FLOAT_EQ(arm->GetLocalPosition().x, 1.0f);
    EXPECT_EQ(arm->GetLocalRotation(), Quaternion::Euler(0, 45, 0));
    world.Step();
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(arm->GetLocalPosition().x, 2.0f);
}

TEST_F(AnimatorTest, EventsFireEachTimePlaybackPassesThem) {
    auto clip = Clip("Pedal", "Arm", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 1));
    clip->AddEvent({0, "Start"});
    clip->AddEvent({0.5f, "Middle"});
    clip->AddEvent({1, "End"});
    AnimatorController c;
    c.AddState(State("Pedal", clip));
    Use(c);
    std::vector<std::vector<std::string>> frames;
    std::vector<std::string> heard;
    animator->onAnimationEvent().Add([&](const AnimationEvent& e) { heard.push_back(e.functionName); });
    for (int i = 0; i < 6; ++i) {
        world.Step();
        frames.push_back(heard);
        heard.clear();
    }
    // An event fires in the step that ends on it, not in the one that begins there: Middle at 0.5
    // s comes in the second step and not the third. Start fires in the first step because the
    // state was just entered. The fourth step ends at 1 s, the end of one play and the start of
    // the next, so End and Start come together.
    const std::vector<std::vector<std::string>> expected = {
        {"Start"}, {"Middle"}, {}, {"End", "Start"}, {}, {"Middle"},
    };
    EXPECT_EQ(frames, expected);
}

TEST_F(AnimatorTest, AHandlerMayDestroyTheAnimatorInTheMiddleOfItsEvents) {
    auto clip = Clip("Hit", "Arm", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 1));
    // Both events lie within the first 0.25 s step, so the second is still due when the handler
    // destroys the rider; a count of 1 shows it is dropped. The animator is gone after that, so
    // only the counter is read.
    clip->AddEvent({0.1f, "OnAttackHit"});
    clip->AddEvent({0.2f, "Other"});
    AnimatorController c;
    c.AddState(State("Hit", clip));
    Use(c);
    int heard = 0;
    animator->onAnimationEvent().Add([&](const AnimationEvent&) {
        ++heard;
        Object::DestroyImmediate(rider);
    });
    world.Step(3);
    EXPECT_EQ(heard, 1);
}

TEST_F(AnimatorTest, SpeedsScalePlaybackAndTheClipLengthIsFoundByName) {
    auto clip = Clip("Jump Attack", "Arm", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 1));
    AnimatorController c;
    AnimatorParameter p = Param("MaxSpeedPercentage", AnimatorParameterType::Float);
    p.defaultFloat = 0.5f;
    c.AddParameter(p);
    AnimatorState pedal = State("Pedal", clip);
    pedal.speedParameter = "MaxSpeedPercentage";
    c.AddState(pedal);
    Use(c);
    // The first step adds 0.25 x 0.5 = 0.125 s. With speed 2 the next adds 0.25 x 0.5 x 2 = 0.25
    // s, which makes 0.375 of the 1 s clip.
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.125f);
    animator->SetSpeed(2);
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.375f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("Jump Attack"), 1.0f);
    EXPECT_EQ(animator->GetClipLength("Dance"), 0.0f);
}

TEST_F(AnimatorTest, ScaledAnimatorsStopAtTimeScaleZeroAndDisabledOnesHold) {
    auto clip = Clip("Shake", "Arm", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 1));
    AnimatorController c;
    c.AddState(State("Shake", clip));
    Use(c);
    auto* pointer = GameObject::Create("Pointer")->AddComponent<Animator>();
    pointer->SetController(std::make_shared<const AnimatorController>(c));
    pointer->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0);
    world.Step(2);
    EXPECT_EQ(animator->GetCurrentNormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(pointer->GetCurrentNormalizedTime(), 0.5f);
    // Time runs again before the animator is disabled, so only being disabled can hold it at 0.
    Time::SetTimeScale(1);
    animator->SetEnabled(false);
    world.Step();
    EXPECT_EQ(animator->GetCurrentNormalizedTime(), 0.0f);
    // The step missed while disabled is not made up: playback goes on from 0 and reads 0.25, not
    // 0.5.
    animator->SetEnabled(true);
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, PlayJumpsIntoAStateAndUnknownStatesWarn) {
    auto clip = Clip("Shake", "Arm", ClipProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 4), false);
    AnimatorController c;
    c.AddState(State("Idle"));
    c.AddState(State("Shake", clip));
    Use(c);
    // Half of the 1 s clip is 0.5 s, set at once and readable before a step. The next step brings
    // it to 0.75 s, where x is 4 x 0.75 = 3.
    animator->Play("Shake", 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.5f);
    world.Step();
    EXPECT_FLOAT_EQ(arm->GetLocalPosition().x, 3.0f);
    animator->Play("Dance");
    EXPECT_TRUE(world.LogContains("there is no state 'Dance'"));
    EXPECT_TRUE(animator->IsInState("Shake"));
}

}  // namespace
