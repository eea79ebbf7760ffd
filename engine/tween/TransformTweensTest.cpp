// Transform shortcuts: which value each writes, the rotation modes and the punch shape, against hand-worked poses.
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

/// Same rotation, whichever sign the quaternion has.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
    if (std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.EulerAngles() << " is not " << b.EulerAngles();
}

class TransformTweensTest : public ::testing::Test {
protected:
    TestWorld world{TestWorld::FrameStep(0.25)};
    Transform* parent = GameObject::Create("Parent")->GetTransform();
    Transform* t = GameObject::Create("Child")->GetTransform();
    void SetUp() override {
        t->SetParent(parent, false);
        parent->SetPosition({10, 0, 0});
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
    }
};

TEST_F(TransformTweensTest, WorldAndLocalMovesWriteTheirOwnSpace) {
    DOMove(t, Vector3(10, 0, 4), 1).SetEase(Ease::Linear);
    world.Step(2);
    EXPECT_EQ(t->GetPosition(), Vector3(10, 0, 2));
    DOTween::KillAll();
    DOLocalMove(t, Vector3(0, 0, 4), 1).SetEase(Ease::Linear);
    world.Step(4);
    EXPECT_EQ(t->GetLocalPosition(), Vector3(0, 0, 4));
    EXPECT_EQ(t->GetPosition(), Vector3(14, 0, 0));  // the parent's forward is world +x
}

TEST_F(TransformTweensTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({1, 1, 1});
    DOLocalMoveX(t, 5, 1).SetEase(Ease::Linear);
    DOLocalMoveY(t, 0, 1).SetEase(Ease::Linear);
    DOScaleY(t, 0.5f, 1).SetEase(Ease::Linear);
    world.Step(2);
    EXPECT_EQ(t->GetLocalPosition(), Vector3(3, 1, 3));
    EXPECT_EQ(t->GetLocalScale(), Vector3(1, 0.75f, 1));
    DOMoveZ(t, 20, 0.25f);
    world.Step();
    EXPECT_FLOAT_EQ(t->GetPosition().z, 20.0f);
}

TEST_F(TransformTweensTest, UniformScale) {
    DOScale(t, 3.0f, 1).SetEase(Ease::Linear);
    world.Step(2);
    EXPECT_EQ(t->GetLocalScale(), Vector3(2, 2, 2));
}

TEST_F(TransformTweensTest, RotationModes) {
    struct Case {
        const char* name;
        Vector3 startEuler;  // local
        Vector3 value;
        RotateMode mode;
        Quaternion atQuarter;  // local rotation after a quarter of the (linear) tween
        Quaternion atEnd;
    };
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    const Case cases[] = {
        // 350° to 10° turns +20° through 0, not −340°.
        {"fast", {0, 350, 0}, {0, 10, 0}, RotateMode::Fast, Quaternion::Euler(0, 355, 0), Quaternion::Euler(0, 10, 0)},
        // 0 to 359 about z goes nearly all the way round.
        {"beyond 360",
         {0, 0, 0},
         {0, 0, 359},
         RotateMode::FastBeyond360,
         Quaternion::Euler(0, 0, 89.75f),
         Quaternion::Euler(0, 0, 359)},
        // A full turn back about its own x axis, from a yawed start.
        {"local add", {0, 90, 0}, {-360, 0, 0}, RotateMode::LocalAxisAdd, yaw90 * Quaternion::Euler(-90, 0, 0), yaw90},
        // About the parent space's z axis, in front of the yaw.
        {"world add", {0, 90, 0}, {0, 0, 720}, RotateMode::WorldAxisAdd, Quaternion::Euler(0, 0, 180) * yaw90, yaw90},
    };
    for (const Case& c : cases) {
        t->SetLocalEulerAngles(c.startEuler);
        Tween tween = DOLocalRotate(t, c.value, 1, c.mode).SetEase(Ease::Linear);
        world.Step();
        EXPECT_TRUE(SameRotation(t->GetLocalRotation(), c.atQuarter)) << c.name;
        world.Step(3);
        EXPECT_TRUE(SameRotation(t->GetLocalRotation(), c.atEnd)) << c.name;
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TransformTweensTest, WorldRotationAndQuaternionRotation) {
    DORotate(t, Vector3(0, 180, 0), 1).SetEase(Ease::Linear);  // from the parent's 90
    world.Step(2);
    EXPECT_TRUE(SameRotation(t->GetRotation(), Quaternion::Euler(0, 135, 0)));
    DOTween::KillAll();
    DOLocalRotateQuaternion(t, Quaternion::Euler(90, 0, 0), 1).SetEase(Ease::Linear);
    t->SetLocalRotation(Quaternion::identity());
    world.Step(2);
    EXPECT_TRUE(SameRotation(t->GetLocalRotation(), Quaternion::Euler(45, 0, 0)));
}

TEST_F(TransformTweensTest, APunchSwingsOutAndComesBackToRest) {
    struct Case {
        int vibrato;
        float elasticity;
        float quarters[4];  // fraction of the punch after each quarter of one second (linear)
    };
    const Case cases[] = {
        // One push out and back: out over the first half (sine), back over the second.
        {1, 0.0f, {0.70710678f, 1.0f, 0.5f, 0.0f}},
        // Four swings: +1, −2/3, +1/3, rest at the quarter marks.
        {4, 1.0f, {1.0f, -0.6666667f, 0.3333333f, 0.0f}},
        // No elasticity: the back swings stop at the rest value.
        {4, 0.0f, {1.0f, 0.0f, 0.3333333f, 0.0f}},
    };
    for (const Case& c : cases) {
        t->SetLocalPosition({0, 1, 0});
        DOPunchPosition(t, Vector3(0, 2, 0), 1, c.vibrato, c.elasticity).SetEase(Ease::Linear);
        for (int q = 0; q < 4; ++q) {
            world.Step();
            EXPECT_NEAR(t->GetLocalPosition().y, 1 + 2 * c.quarters[q], 1e-5f)
                << "vibrato " << c.vibrato << ", elasticity " << c.elasticity << ", quarter " << q + 1;
        }
    }
}

TEST_F(TransformTweensTest, ScaleAndRotationPunchesEndWhereTheyStarted) {
    t->SetLocalScale({2, 2, 2});
    t->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    DOPunchScale(t, Vector3(0.3f, 0.3f, 0.3f), 0.5f, 1, 0).SetEase(Ease::Linear);
    DOPunchRotation(t, Vector3(30, 0, 0), 0.5f, 1, 0).SetEase(Ease::Linear);
    world.Step();
    EXPECT_EQ(t->GetLocalScale(), Vector3(2.3f, 2.3f, 2.3f));
    EXPECT_TRUE(SameRotation(t->GetLocalRotation(), Quaternion::Euler(0, 30, 0) * Quaternion::Euler(30, 0, 0)));
    world.Step();
    EXPECT_EQ(t->GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(SameRotation(t->GetLocalRotation(), Quaternion::Euler(0, 30, 0)));
}

TEST_F(TransformTweensTest, ANullTargetStartsNothing) {
    Tween tween = DOMove(nullptr, Vector3::one(), 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(world.LogContains("DOMove: the target is null"));
    EXPECT_FALSE(DOPunchRotation(nullptr, Vector3::one(), 1).IsActive());
}

}  // namespace
