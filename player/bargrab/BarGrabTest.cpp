// The first bar on a real bike with the fallback rider: the bike is drawn up until the solved hands hold the grab
// points, turns once round the bar and is pushed off; the grab given up when the bar goes, the player skips or the
// rider dies.
#include "player/bargrab/BarGrab.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "player/testing/BarGrabRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::BikeRig;

constexpr float kThreshold = 0.15f;

/// The rig's vehicle and a bar 2.5 above the ground at z 1, its grab points `spacing` apart across it.
class BarGrabPointsTest : public ::testing::Test, protected testing::BarGrabRig {
protected:
    static constexpr int kUntouchedLayer = 20;

    BarGrab* MakeBar(float spacing = 0.5f) {
        engine::Application& app = rig.world.App();
        app.BeginConstruction();
        engine::GameObject* object = engine::GameObject::Create("Bar");
        object->GetTransform()->SetPosition({0, 2.5f, 1});
        // Entries and exits are the test's own.
        object->SetLayer(kUntouchedLayer);
        engine::Physics::IgnoreLayerCollision(kUntouchedLayer, testing::kBikeLayer);
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->SetSize({3, 1, 1});
        trigger->SetIsTrigger(true);
        auto point = [&](const char* name, float x) {
            engine::GameObject* o = engine::GameObject::Create(name);
            o->GetTransform()->SetParent(object->GetTransform(), false);
            o->GetTransform()->SetLocalPosition({x, 0, 0});
            return o->GetTransform();
        };
        engine::Transform* left = point("Left Grab Point", -spacing / 2);
        engine::Transform* right = point("Right Grab Point", spacing / 2);
        bar = TestComponents::Add<BarGrab>(*object, R"({"_leftHandGrabPoint": 1, "_rightHandGrabPoint": 2})",
                                           {{1, left}, {2, right}});
        app.EndConstruction();
        return bar;
    }

    engine::Collider& BikeCollider() const { return *rig.bike->GetGameObject()->GetComponent<engine::BoxCollider>(); }
    void Enter() { bar->OnTriggerEnter(BikeCollider()); }
    void Exit() { bar->OnTriggerExit(BikeCollider()); }
    BarGrab::Stage Stage() const { return bar->StageOf(rig.bike); }
    engine::TwoBoneIKConstraint& Chain(bool left) const {
        const PlayerSkinComponent* rider = skins->CurrentPlayer();
        return *(left ? rider->LeftHand : rider->RightHand).Get();
    }
    /// How far the farther solved hand is from its grab point.
    float TipMiss() const {
        const auto miss = [&](bool left) {
            const engine::Transform* point = bar->GetTransform()->Find(left ? "Left Grab Point" : "Right Grab Point");
            return Vector3::Distance(Chain(left).GetTip()->GetPosition(), point->GetPosition());
        };
        return std::max(miss(true), miss(false));
    }
    /// Steps until the stage leaves `stage`; false when it has not within `limit` frames.
    bool StepWhile(BarGrab::Stage stage, int limit = 300) {
        for (int i = 0; i < limit && Stage() == stage; ++i)
            rig.Step();
        return Stage() != stage;
    }
    void ExpectHandsOnTheirGrips() const {
        EXPECT_EQ(leftGrip->GetParent(), rig.bike->GetTransform());
        EXPECT_LT(Vector3::Distance(leftGrip->GetLocalPosition(), {-0.25f, 0.5f, 0.5f}), 1e-4f);
        EXPECT_LT(Vector3::Distance(rightGrip->GetLocalPosition(), {0.25f, 0.5f, 0.5f}), 1e-4f);
    }

    BarGrab* bar = nullptr;
};

TEST_F(BarGrabPointsTest, TheSwingWaitsForTheSolvedHandsTurnsOnceAndEndsWithThePush) {
    MakeVehicle();
    MakeBar();
    Enter();
    ASSERT_EQ(Stage(), BarGrab::Stage::Reaching);
    EXPECT_TRUE(rig.body->IsKinematic());
    EXPECT_FALSE(ControlsAnswer()) << "movement locked";

    // The routine reads the hands as the last frame solved them.
    float missBefore = TipMiss();
    int reachingFrames = 0;
    while (Stage() == BarGrab::Stage::Reaching && reachingFrames < 300) {
        missBefore = TipMiss();
        rig.Step();
        ++reachingFrames;
    }
    ASSERT_EQ(Stage(), BarGrab::Stage::Swinging);
    EXPECT_LE(missBefore, kThreshold);
    EXPECT_GT(reachingFrames, 5) << "the hands were out of reach at first";

    // One full turn about the bar's right axis, through the grab points' midpoint, back where it started.
    const Vector3 pivot(0, 2.5f, 1);
    const auto angleOf = [&] {
        const Vector3 offset = rig.bike->GetTransform()->GetPosition() - pivot;
        return Vector3::SignedAngle(Vector3::down(), Vector3(0, offset.y, offset.z), Vector3::right());
    };
    const Vector3 start = rig.bike->GetTransform()->GetPosition();
    float turned = 0, last = angleOf();
    int swingFrames = 0;
    while (Stage() == BarGrab::Stage::Swinging && swingFrames++ < 300) {
        EXPECT_LE(TipMiss(), kThreshold) << "the hands stay on the bar";
        const Vector3 before = rig.bike->GetTransform()->GetPosition();
        rig.Step();
        if (Stage() != BarGrab::Stage::Swinging) {
            EXPECT_LT(Vector3::Distance(before, start), 0.1f) << "back where it started";
            break;
        }
        float step = angleOf() - last;
        step -= 360 * std::round(step / 360);
        turned += step;
        last = angleOf();
    }
    EXPECT_NEAR(std::fabs(turned), 360, 10);
    EXPECT_NEAR(swingFrames * BikeRig::kStep, 1, 2.5f * BikeRig::kStep);

    EXPECT_EQ(Stage(), BarGrab::Stage::None);
    EXPECT_FALSE(rig.body->IsKinematic());
    // An impulse of 10 on the rig's 10 kg bike, along the bar's forward; one step of gravity besides.
    EXPECT_NEAR(rig.body->GetVelocity().z, 10 / BikeRig::kMass, 0.05f);
    ExpectHandsOnTheirGrips();
    EXPECT_TRUE(ControlsAnswer());
}

TEST_F(BarGrabPointsTest, HandTargetsOnThePointsAreNotEnoughTheSolvedHandsMustReachThem) {
    MakeVehicle();
    MakeBar(2.4f);  // wider than the rider's arms
    Enter();
    rig.StepSeconds(2);
    EXPECT_LT(Vector3::Distance(leftGrip->GetPosition(), bar->GetTransform()->Find("Left Grab Point")->GetPosition()),
              1e-3f);
    EXPECT_GT(TipMiss(), kThreshold);
    EXPECT_EQ(Stage(), BarGrab::Stage::Reaching);
}

TEST_F(BarGrabPointsTest, ABikeWithoutARiderModelIsLeftAlone) {
    MakeVehicle({0, 0, 0}, false);
    MakeBar();
    Enter();
    EXPECT_EQ(Stage(), BarGrab::Stage::None);
    EXPECT_FALSE(rig.body->IsKinematic());
    EXPECT_TRUE(ControlsAnswer());
}

TEST_F(BarGrabPointsTest, ComingBackInWhileHangingIsTheSameGrab) {
    MakeVehicle();
    MakeBar();
    Enter();
    rig.StepSeconds(0.5f);
    Exit();
    Enter();
    ASSERT_TRUE(StepWhile(BarGrab::Stage::Reaching));
    Exit();
    Enter();
    ASSERT_TRUE(StepWhile(BarGrab::Stage::Swinging));
    EXPECT_EQ(Stage(), BarGrab::Stage::None);
    EXPECT_NEAR(rig.body->GetVelocity().z, 10 / BikeRig::kMass, 0.05f) << "pushed once";
    ExpectHandsOnTheirGrips();
}

TEST_F(BarGrabPointsTest, AGrabIsGivenUpWhenTheBarGoesThePlayerSkipsOrTheRiderDies) {
    enum class Cut { BarDestroyed, Skip, Death };
    for (Cut cut : {Cut::BarDestroyed, Cut::Skip, Cut::Death}) {
        for (BarGrab::Stage during : {BarGrab::Stage::Reaching, BarGrab::Stage::Swinging}) {
            SCOPED_TRACE(::testing::Message() << int(cut) << " while " << int(during));
            MakeVehicle();
            MakeBar();
            Enter();
            if (during == BarGrab::Stage::Swinging) {
                ASSERT_TRUE(StepWhile(BarGrab::Stage::Reaching));
            }
            rig.StepSeconds(0.1f);
            ASSERT_EQ(Stage(), during);
            if (cut == Cut::BarDestroyed) {
                engine::Object::DestroyImmediate(bar->GetGameObject());
                bar = nullptr;
            } else if (cut == Cut::Skip) {
                interactor->SkipCheckpoint();
            } else {
                detector->Die();
            }
            if (bar) {
                EXPECT_EQ(Stage(), BarGrab::Stage::None);
            }
            ExpectHandsOnTheirGrips();
            if (cut != Cut::Death) {
                EXPECT_FALSE(rig.body->IsKinematic());
                EXPECT_TRUE(ControlsAnswer()) << "the bike drives";
            }
            if (bar) engine::Object::DestroyImmediate(bar->GetGameObject());
            engine::Object::DestroyImmediate(rig.bike->GetGameObject());
        }
    }
}

}  // namespace
}  // namespace game
