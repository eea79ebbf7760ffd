// Two-bone IK against poses worked by hand: an arm of two 1 m bones from the origin along +x.
#include "engine/anim/TwoBoneIKConstraint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/anim/MultiParentConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

class TwoBoneIKTest : public ::testing::Test {
protected:
    TestWorld world;
    Transform* shoulder = GameObject::Create("Shoulder")->GetTransform();
    Transform* elbow = GameObject::Create("Elbow")->GetTransform();
    Transform* hand = GameObject::Create("Hand")->GetTransform();
    Transform* target = GameObject::Create("Target")->GetTransform();
    Transform* hint = GameObject::Create("Hint")->GetTransform();
    TwoBoneIKConstraint* ik = GameObject::Create("Rig")->AddComponent<TwoBoneIKConstraint>();

    void SetUp() override {
        elbow->SetParent(shoulder, false);
        elbow->SetLocalPosition({1, 0, 0});
        hand->SetParent(elbow, false);
        hand->SetLocalPosition({1, 0, 0});
        ik->SetRoot(shoulder);
        ik->SetMid(elbow);
        ik->SetTip(hand);
        ik->SetTarget(target);
    }
};

TEST_F(TwoBoneIKTest, TheLimbReachesTheTargetBendingAsWorkedByHand) {
    struct Case {
        const char* name;
        float elbowBendZ;  // degrees the arm starts bent at the elbow
        Vector3 target;
        std::optional<Vector3> hint;
        Vector3 elbow, hand;
    };
    const float h = 0.8660254f;  // sin 60°
    const Case cases[] = {
        // A straight arm to a target √2 away: a right angle at the elbow, on the hint's side.
        {"hint up", 0, {1, 1, 0}, Vector3(0, 2, 0), {0, 1, 0}, {1, 1, 0}},
        {"hint right", 0, {1, 1, 0}, Vector3(2, 0, 0), {1, 0, 0}, {1, 1, 0}},
        // Bent 90° towards +y, target 1 m out along x: an equilateral triangle; with no hint the arm keeps its
        // bend plane and swings the short way, so the elbow drops below the axis.
        {"keeps its plane", 90, {1, 0, 0}, std::nullopt, {0.5f, -h, 0}, {1, 0, 0}},
        // Out of reach: straight at the target.
        {"out of reach", 90, {0, 0, 4}, std::nullopt, {0, 0, 1}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        shoulder->SetLocalRotation(Quaternion::identity());
        elbow->SetLocalRotation(Quaternion::Euler(0, 0, c.elbowBendZ));
        hand->SetLocalRotation(Quaternion::identity());
        target->SetPosition(c.target);
        if (c.hint) hint->SetPosition(*c.hint);
        ik->SetHint(c.hint ? hint : nullptr);
        ik->Solve();
        EXPECT_TRUE(Near(elbow->GetPosition(), c.elbow, 0.01f)) << c.name;
        EXPECT_TRUE(Near(hand->GetPosition(), c.hand, 0.01f)) << c.name;
        EXPECT_NEAR(Vector3::Distance(shoulder->GetPosition(), elbow->GetPosition()), 1.0f, 1e-4f) << c.name;
        EXPECT_NEAR(Vector3::Distance(elbow->GetPosition(), hand->GetPosition()), 1.0f, 1e-4f) << c.name;
    }
}

TEST_F(TwoBoneIKTest, TheHandTakesTheTargetsRotation) {
    target->SetPosition({1, 1, 0});
    target->SetRotation(Quaternion::Euler(0, 0, 45));
    hint->SetPosition({0, 2, 0});
    ik->SetHint(hint);
    world.Step();  // solved in the frame's animation phase
    EXPECT_TRUE(Near(hand->GetPosition(), {1, 1, 0}));
    EXPECT_EQ(hand->GetRotation(), Quaternion::Euler(0, 0, 45));
}

TEST_F(TwoBoneIKTest, APartialWeightBlendsTheSameWayEveryFrame) {
    target->SetPosition({1, 1, 0});
    hint->SetPosition({0, 2, 0});
    ik->SetHint(hint);
    ik->SetWeight(0);
    world.Step();
    EXPECT_TRUE(Near(hand->GetPosition(), {2, 0, 0}));  // weight 0 leaves the pose alone
    ik->SetWeight(0.5f);
    world.Step();
    const Vector3 first = hand->GetPosition();
    world.Step(3);
    EXPECT_TRUE(Near(hand->GetPosition(), first, 1e-6f));  // no creeping towards the target
    EXPECT_GT(Vector3::Distance(first, {1, 1, 0}), 0.1f);
    EXPECT_GT(Vector3::Distance(first, {2, 0, 0}), 0.1f);
}

TEST_F(TwoBoneIKTest, ItSolvesAfterTheAnimatorHasWrittenThePose) {
    // The animator bends the elbow every frame; the IK still puts the hand on the target.
    auto clip = std::make_shared<AnimationClip>("Wave");
    clip->SetCurve("Elbow", ClipProperty::RotationY, AnimationCurve::Linear(0, 0, 1, 90));
    clip->SetLooping(true);
    AnimatorController c;
    AnimatorState state;
    state.name = "Wave";
    state.clip = clip;
    c.AddState(state);
    auto* animator = shoulder->GetGameObject()->AddComponent<Animator>();
    animator->SetController(std::make_shared<const AnimatorController>(c));
    target->SetPosition({1, 0, 1});
    for (int i = 0; i < 5; ++i) {
        world.Step();
        EXPECT_TRUE(Near(hand->GetPosition(), {1, 0, 1})) << "frame " << i;
    }
}

TEST_F(TwoBoneIKTest, AMissingBoneOrTargetLeavesThePoseAlone) {
    ik->SetTarget(nullptr);
    world.Step();
    EXPECT_TRUE(Near(hand->GetPosition(), {2, 0, 0}));
    ik->SetTarget(target);
    target->SetPosition({1, 1, 0});
    Object::DestroyImmediate(elbow->GetGameObject());
    world.Step();
    EXPECT_EQ(ik->GetMid(), nullptr);
}

}  // namespace

// A rider model is copied from its template: the copy's constraints must work on the copy's bones.
TEST_F(TwoBoneIKTest, ACopyOfTheRigSolvesItsOwnBonesAndKeepsAnOutsideTarget) {
    GameObject* model = GameObject::Create("Model");
    shoulder->SetParent(model->GetTransform(), false);
    hint->SetParent(model->GetTransform(), false);
    ik->GetTransform()->SetParent(model->GetTransform(), false);
    ik->SetHint(hint);
    auto* hips = GameObject::Create("Hips");
    hips->GetTransform()->SetParent(model->GetTransform(), false);
    auto* hip = hips->AddComponent<MultiParentConstraint>();
    hip->AddSource(hint);
    hip->AddSource(target);

    GameObject* copy = GameObject::Instantiate(*model);
    auto* copiedIk = copy->GetComponentInChildren<TwoBoneIKConstraint>();
    auto* copiedHip = copy->GetComponentInChildren<MultiParentConstraint>();
    ASSERT_NE(copiedIk, nullptr);
    ASSERT_NE(copiedHip, nullptr);
    Transform* copyRoot = copy->GetTransform();
    for (Transform* bone : {copiedIk->GetRoot(), copiedIk->GetMid(), copiedIk->GetTip(), copiedIk->GetHint()}) {
        ASSERT_NE(bone, nullptr);
        EXPECT_TRUE(bone->IsChildOf(*copyRoot)) << bone->GetGameObject()->GetName();
    }
    EXPECT_EQ(copiedIk->GetTarget(), target) << "outside the copy: the same object";
    EXPECT_TRUE(copiedHip->GetSourceObject(0)->IsChildOf(*copyRoot));
    EXPECT_EQ(copiedHip->GetSourceObject(1), target);
    EXPECT_EQ(copiedHip->GetConstrainedObject(), copiedHip->GetTransform());
}
