// The follow-and-orbit rig: where it puts the camera, how it turns, how walls pull it in and let it out, the
// snap on a jump of the target, and the lock on look targets through their overridable contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/render/CameraLookTarget.h"
#include "engine/render/FollowOrbitCamera.h"
#include "engine/testing/PhysicsTestHelpers.h"

using namespace engine;
namespace et = engine::testing;

namespace {

constexpr int kWallLayer = 9;

/// A look target that aims elsewhere, can be switched out of the cycle and records its focus changes.
class RecordingLookTarget : public CameraLookTarget {
public:
    Vector3 aim;
    bool pickable = true;
    std::vector<std::string>* journal = nullptr;

    Vector3 GetLookAtPosition() const override { return aim; }
    bool IsActive() const override { return pickable && CameraLookTarget::IsActive(); }
    void OnFocusGained() override { journal->push_back("gained " + GetGameObject()->GetName()); }
    void OnFocusLost() override { journal->push_back("lost " + GetGameObject()->GetName()); }
};

class FollowOrbitCameraTest : public ::testing::Test {
protected:
    ~FollowOrbitCameraTest() override { world.Shutdown(); }

    /// A rig with the given smoothing, at yaw 0 and pitch 0 so the camera sits straight behind (−Z) the target.
    FollowOrbitCamera* MakeRig(float followSmoothing = 0, int collisionMask = 0) {
        target = GameObject::Create("Target")->GetTransform();
        rig = GameObject::Create("Camera")->AddComponent<FollowOrbitCamera>();
        const char* fields[] = {"_followSmoothing", "_collisionMask", "_pitch", "_minPitch", "_maxPitch"};
        const float values[] = {followSmoothing, float(collisionMask), 0, -30, 60};
        const SerializedType* type = ComponentRegistry::Find<FollowOrbitCamera>();
        Json json = Json::object();
        for (int i = 0; i < 5; ++i)
            json[fields[i]] = i == 1 ? Json(collisionMask) : Json(values[i]);
        LoadContext context("rig test");
        context.ReadFields(*type, type->Cast(*rig), json);
        rig->SetTarget(target);
        return rig;
    }
    Vector3 CameraPosition() const { return rig->GetTransform()->GetPosition(); }

    et::TestWorld world{et::OneStepPerFrame()};
    Transform* target = nullptr;
    FollowOrbitCamera* rig = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(FollowOrbitCameraTest, OrbitIncrementsTurnYawFreelyAndHoldPitchWithinItsLimits) {
    struct Case {
        float horizontal, vertical, frameTime;
        float yaw, pitch;
    };
    const Case cases[] = {
        {30, 10, 0.02f, 30, 10},   // plain turn
        {-45, 0, 0.02f, 315, 0},   // yaw wraps into 0..360
        {0, 100, 0.02f, 0, 60},    // held at the upper limit
        {0, -100, 0.02f, 0, -30},  // and at the lower one
        {30, 10, 0, 0, 0},         // paused: nothing turns
    };
    MakeRig();
    for (const Case& c : cases) {
        rig->SetOrbit(0, 0);
        rig->Orbit(c.horizontal, c.vertical, c.frameTime);
        EXPECT_FLOAT_EQ(rig->GetYaw(), c.yaw) << c.horizontal << ", " << c.vertical;
        EXPECT_FLOAT_EQ(rig->GetPitch(), c.pitch) << c.horizontal << ", " << c.vertical;
    }
}

TEST_F(FollowOrbitCameraTest, SitsBehindTheTargetAtTheDefaultDistanceAndLooksAtIt) {
    MakeRig();
    rig->SetDefaultDistance(4);
    EXPECT_FLOAT_EQ(rig->GetDefaultDistance(), 4);
    target->SetPosition(Vector3(2, 1, 3));
    world.Step();
    ExpectNear(CameraPosition(), Vector3(2, 1, -1));

    rig->Orbit(90, 0, 0.02f);  // now looking along +X, so the camera is on the −X side
    world.Step();
    ExpectNear(CameraPosition(), Vector3(-2, 1, 3));
    ExpectNear(rig->GetTransform()->GetForward(), Vector3(1, 0, 0));

    rig->SetDefaultDistance(-1);  // never behind the camera's own back
    EXPECT_FLOAT_EQ(rig->GetDefaultDistance(), 0);
}

TEST_F(FollowOrbitCameraTest, FollowsTheNamedChildOfItsTargetEvenOnceTakenOff) {
    Transform* root = GameObject::Create("Bike")->GetTransform();
    Transform* group = GameObject::Create("Bikes")->GetTransform();
    group->SetParent(root, false);
    Transform* child = GameObject::Create("CameraTarget")->GetTransform();
    child->SetParent(group, false);
    child->SetLocalPosition(Vector3(0, 1, 0));

    rig = GameObject::Create("Camera")->AddComponent<FollowOrbitCamera>();
    const SerializedType* type = ComponentRegistry::Find<FollowOrbitCamera>();
    LoadContext context("rig test");
    context.AddLocal("bike", root);
    context.ReadFields(*type, type->Cast(*rig),
                       ParseJson(R"({"_target": "bike", "_targetChildPath": "Bikes/CameraTarget",
                                     "_followSmoothing": 0, "_pitch": 0, "_defaultDistance": 5})"));
    world.Step();
    EXPECT_EQ(rig->GetFollowed(), child);
    ExpectNear(CameraPosition(), Vector3(0, 1, -5));

    child->SetParent(nullptr, true);
    child->SetPosition(Vector3(0, 2, 0));
    world.Step();
    ExpectNear(CameraPosition(), Vector3(0, 2, -5));
}

TEST_F(FollowOrbitCameraTest, AWallBehindPullsTheCameraInAtOnceAndItEasesBackOutWhenGone) {
    MakeRig(0, 1 << kWallLayer);
    rig->SetDefaultDistance(6);
    world.Step();
    EXPECT_FLOAT_EQ(rig->GetCurrentDistance(), 6);

    BoxCollider* wall = et::MakeBox("Wall", Vector3(0, 0, -3), Vector3(4, 4, 0.2f));
    wall->GetGameObject()->SetLayer(kWallLayer);
    BoxCollider* other = et::MakeBox("Other Layer", Vector3(0, 0, -2), Vector3(4, 4, 0.2f));
    world.Step(2);
    const float pulled = rig->GetCurrentDistance();
    EXPECT_LT(pulled, 2.9f);  // in front of the wall, radius included; the box of another layer is not seen
    EXPECT_GT(pulled, 2.5f);
    EXPECT_LT(CameraPosition().z, -2.5f);
    (void)other;

    wall->GetGameObject()->SetActive(false);
    world.Step(2);
    const float easing = rig->GetCurrentDistance();
    EXPECT_GT(easing, pulled);
    EXPECT_LT(easing, 5);  // not back in one jump
    world.StepSeconds(3);
    EXPECT_NEAR(rig->GetCurrentDistance(), 6, 0.01f);
}

TEST_F(FollowOrbitCameraTest, GlidesAfterASmallMoveAndSnapsAfterAJumpBeyondTheSnapDistance) {
    MakeRig(5);
    rig->SetDefaultDistance(4);
    world.Step();
    ExpectNear(CameraPosition(), Vector3(0, 0, -4));

    target->SetPosition(Vector3(0, 0, 5));  // within the snap distance (10): the camera lags
    world.Step();
    EXPECT_LT(CameraPosition().z, 0.5f);
    EXPECT_GT(CameraPosition().z, -4);

    target->SetPosition(Vector3(40, 0, 5));  // a respawn far away: straight there
    world.Step();
    ExpectNear(CameraPosition(), Vector3(40, 0, 1));
}

class LookTargetTest : public FollowOrbitCameraTest {
protected:
    RecordingLookTarget* MakeTarget(const std::string& name, Vector3 aim) {
        auto* t = GameObject::Create(name)->AddComponent<RecordingLookTarget>();
        t->aim = aim;
        t->journal = &journal;
        return t;
    }
    std::vector<std::string> journal;
};

TEST_F(LookTargetTest, LockTakesTheTargetNearestTheViewAndTurnsTowardItsOverriddenAimPoint) {
    MakeRig();
    world.Step();
    MakeTarget("Left", Vector3(-10, 0, 10));
    RecordingLookTarget* ahead = MakeTarget("Ahead", Vector3(1, 0, 20));
    RecordingLookTarget* hidden = MakeTarget("Hidden", Vector3(0, 0, 30));
    hidden->pickable = false;

    rig->ToggleTargetLock();
    EXPECT_EQ(rig->GetLockedTarget(), ahead);
    rig->Orbit(90, 0, 0.02f);  // input does not turn a locked camera
    world.Step();
    const Vector3 toAim = (ahead->aim - CameraPosition()).Normalized();
    ExpectNear(rig->GetTransform()->GetForward(), toAim, 1e-2f);

    rig->ToggleTargetLock();
    EXPECT_FALSE(rig->IsTargetLocked());
    EXPECT_EQ(journal, (std::vector<std::string>{"gained Ahead", "lost Ahead"}));
}

TEST_F(LookTargetTest, CyclingMovesTheLockInOrderOrToEitherSideAndSkipsInactiveTargets) {
    MakeRig();
    world.Step();
    RecordingLookTarget* left = MakeTarget("Left", Vector3(-10, 0, 10));
    RecordingLookTarget* ahead = MakeTarget("Ahead", Vector3(0, 0, 20));
    RecordingLookTarget* right = MakeTarget("Right", Vector3(10, 0, 10));
    RecordingLookTarget* off = MakeTarget("Off", Vector3(20, 0, 1));
    off->GetGameObject()->SetActive(false);

    rig->CycleTargets();
    EXPECT_EQ(rig->GetLockedTarget(), left);
    rig->CycleTargets();
    EXPECT_EQ(rig->GetLockedTarget(), ahead);
    rig->CycleRight();
    EXPECT_EQ(rig->GetLockedTarget(), right);
    rig->CycleRight();  // nothing further right: stays
    EXPECT_EQ(rig->GetLockedTarget(), right);
    rig->CycleLeft();
    EXPECT_EQ(rig->GetLockedTarget(), ahead);
    rig->CycleTargets();
    rig->CycleTargets();  // past the last one: back to the first
    EXPECT_EQ(rig->GetLockedTarget(), left);

    left->GetGameObject()->SetActive(false);  // a locked target that goes away is let go
    world.Step();
    EXPECT_FALSE(rig->IsTargetLocked());
    EXPECT_EQ(journal.back(), "lost Left");
}

TEST_F(LookTargetTest, ARigThatDoesNotAllowTargetLockNeverLocks) {
    MakeRig();
    const SerializedType* type = ComponentRegistry::Find<FollowOrbitCamera>();
    LoadContext context("rig test");
    context.ReadFields(*type, type->Cast(*rig), ParseJson(R"({"_allowTargetLock": false})"));
    MakeTarget("Ahead", Vector3(0, 0, 20));
    rig->ToggleTargetLock();
    EXPECT_FALSE(rig->IsTargetLocked());
    EXPECT_TRUE(journal.empty());
}

}  // namespace
