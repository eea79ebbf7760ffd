// The multi-parent constraint against placements worked by hand, and its place before the IK.
#include "engine/anim/MultiParentConstraint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    if (Vector3::Distance(actual, expected) <= 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
    // The absolute value accepts q and -q as equal. The dot product is the cosine of half the
    // angle between them, so about half a degree of difference passes.
    if (std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.EulerAngles() << " is not " << b.EulerAngles();
}

// The hips carry the constraint and no constrained object is set, so it moves the hips themselves.
// The world is declared first, so it exists before the objects are created and outlives the
// fixture's pointers to them.
class MultiParentTest : public ::testing::Test {
protected:
    TestWorld world;
    Transform* seatA = GameObject::Create("SeatA")->GetTransform();
    Transform* seatB = GameObject::Create("SeatB")->GetTransform();
    Transform* hips = GameObject::Create("Hips")->GetTransform();
    MultiParentConstraint* hip = hips->GetGameObject()->AddComponent<MultiParentConstraint>();
};

TEST_F(MultiParentTest, WithoutOffsetsTheObjectSitsAtTheWeightedMeanOfItsSources) {
    seatB->SetPosition({2, 0, 2});
    seatB->SetRotation(Quaternion::Euler(0, 90, 0));
    hip->SetMaintainOffset(false);
    hip->AddSource(seatA);
    hip->AddSource(seatB);
    world.Step();
    // Equal weights of 1 sum to (2, 0, 2) over a total of 2, which shows that weights need not add
    // up to 1.
    EXPECT_TRUE(Near(hips->GetPosition(), {1, 0, 1}));
    EXPECT_TRUE(SameRotation(hips->GetRotation(), Quaternion::Euler(0, 45, 0)));
    hip->SetSourceWeight(0, 0.25f);
    hip->SetSourceWeight(1, 0.75f);
    world.Step();
    // Here the total is 1 and only seatB is off the origin, so each coordinate is 2 * 0.75.
    EXPECT_TRUE(Near(hips->GetPosition(), {1.5f, 0, 1.5f}));
}

TEST_F(MultiParentTest, WithOffsetsTheObjectFollowsLikeAChild) {
    hips->SetPosition({1, 0, 0});
    hip->AddSource(seatA);
    world.Step();  // the offsets are taken here
    EXPECT_TRUE(Near(hips->GetPosition(), {1, 0, 0}));
    seatA->SetPosition({5, 0, 0});
    seatA->SetRotation(Quaternion::Euler(0, 90, 0));  // turns +x into −z
    world.Step();
    // The offset (1, 0, 0) turns into (0, 0, -1) with the seat and is added to its position (5, 0,
    // 0).
    EXPECT_TRUE(Near(hips->GetPosition(), {5, 0, -1}));
    EXPECT_TRUE(SameRotation(hips->GetRotation(), Quaternion::Euler(0, 90, 0)));
    // A new first source (a new bike model) takes the offsets again.
    seatB->SetPosition({10, 0, 0});
    hip->SetSourceObject(0, seatB);
    EXPECT_EQ(hip->GetSourceObject(0), seatB);
    // Measures the hips at (5, 0, -1) against seatB at (10, 0, 0), giving the offset (-5, 0, -1).
    // This step must come before seatB moves, or the move would be absorbed into the offset.
    world.Step();
    seatB->SetPosition({12, 0, 0});
    world.Step();
    EXPECT_TRUE(Near(hips->GetPosition(), {7, 0, -1}));
}

TEST_F(MultiParentTest, APartialWeightDoesNotCreepFrameByFrame) {
    hip->SetMaintainOffset(false);
    hip->AddSource(seatA);
    seatA->SetPosition({4, 0, 0});
    hip->SetWeight(0.5f);
    world.Step(4);
    // Halfway from 0 to 4 on every frame. Blending from the previous output instead would give 2,
    // 3, 3.5 and then 3.75.
    EXPECT_TRUE(Near(hips->GetPosition(), {2, 0, 0}));
}

TEST_F(MultiParentTest, ItIsSolvedBeforeTheLimbsHangingFromIt) {
    // A leg under the hips reaches for a foot target: it must start from where the hips are put this frame.
    Transform* knee = GameObject::Create("Knee")->GetTransform();
    Transform* foot = GameObject::Create("Foot")->GetTransform();
    Transform* pedal = GameObject::Create("Pedal")->GetTransform();
    knee->SetParent(hips, false);
    // Knee and foot hang straight down, so the leg has a length of 2 and no bend plane of its own.
    knee->SetLocalPosition({0, -1, 0});
    foot->SetParent(knee, false);
    foot->SetLocalPosition({0, -1, 0});
    auto* leg = GameObject::Create("Rig")->AddComponent<TwoBoneIKConstraint>();  // enabled before the hips' too
    leg->SetRoot(hips);
    leg->SetMid(knee);
    leg->SetTip(foot);
    leg->SetTarget(pedal);
    hip->SetMaintainOffset(false);
    hip->AddSource(seatA);
    seatA->SetPosition({0, 3, 0});
    // About 1.58 from the hips' new place, within the leg's reach of 2.
    pedal->SetPosition({0.5f, 1.5f, 0});
    world.Step();
    // Only the position is checked, since the hips are also the leg's root and the IK turns them
    // afterwards.
    EXPECT_TRUE(Near(hips->GetPosition(), {0, 3, 0}));
    // Had the leg been solved first, moving the hips afterwards would have carried the foot off
    // the pedal.
    EXPECT_TRUE(Near(foot->GetPosition(), {0.5f, 1.5f, 0}));
}

}  // namespace
