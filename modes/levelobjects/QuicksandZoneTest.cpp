/*
 * Checks what the sand does to a runner in two ways. A RunnerRig runner is teleported to a chosen
 * depth, so that the multipliers, wheels and death can be compared with exact numbers, then taken
 * out again to see everything restored. SandBikeRig instead lets physics move a bike standing in a
 * ground-layer trigger, which is needed for sinking because that applies only while the bike
 * touches ground. Each test builds its own rig and steps it before reading the zone, since
 * tracking starts from trigger contacts and the effects come from physics steps.
 */
#include "modes/levelobjects/QuicksandZone.h"

#include <gtest/gtest.h>

#include "framework/testing/TestComponents.h"
#include "modes/testing/RunnerRig.h"
#include "player/testing/BikeTestRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RunnerRig;

constexpr float kDeathDepth = 1.2f;

/// A pool whose surface lies at y = 0: a box 4 deep.
QuicksandZone* MakePool(engine::GameObject& pool, float deathDepth = kDeathDepth) {
    // Only the death depth is written, so the other settings keep the zone's defaults. The numbers
    // expected below rest on them: weak jumps of 0.12 from depth 0.3, and a slow factor of 0.3.
    return TestComponents::Add<QuicksandZone>(pool, R"({"_deathDepth": )" + std::to_string(deathDepth) + "}");
}

/// A rig runner with a life state and two wheels.
BikeController* MakeSinker(RunnerRig& rig, const std::string& name, Vector3 at) {
    BikeController* runner = rig.MakeRunner(name, at, RunnerRig::kPlayerLayer, true);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* wheel = engine::GameObject::Create(name + " Wheel");
        // The wheels hang under the runner because WheelsEnabled looks for them among its
        // children.
        wheel->GetTransform()->SetParent(runner->GetTransform(), false);
        wheel->AddComponent<Wheel>();
    }
    return runner;
}

bool WheelsEnabled(const BikeController* runner) {
    std::vector<Wheel*> wheels;
    runner->GetGameObject()->GetComponentsInChildren<Wheel>(wheels, true);
    for (const Wheel* w : wheels)
        if (!w->IsEnabled()) return false;
    // A runner without wheels counts as a failure; otherwise a search that found nothing would
    // pass as "all enabled".
    return !wheels.empty();
}

// The expected speeds fit 1 - 0.7 × depth, held at zero: 0.3 deep gives 0.79, 1.0 gives 0.3, and
// 2.0 would give -0.4 but must give 0. Both limits are inclusive: the jump is already weak at
// exactly 0.3, and the runner dies at exactly 1.2. The 2.0 case raises the death depth to 3 so
// that the runner lives long enough to show the clamp.
TEST(QuicksandZoneTest, DepthSlowsTheBikeWeakensItsJumpAndKillsAtTheDeathDepth) {
    struct Case {
        float depth;
        float deathDepth;
        float speed;  // multipliers while in the sand
        float jump;
        bool dies;
    } cases[] = {
        {0, kDeathDepth, 1, 1, false},
        {0.3f, kDeathDepth, 0.79f, 0.12f, false},
        {1.0f, kDeathDepth, 0.3f, 0.12f, false},
        {kDeathDepth, kDeathDepth, 1, 1, true},  // dead: the bike is given back as it was
        {2.0f, 3.0f, 0, 0.12f, false},           // very deep: it stops, it never drives backwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "depth " << c.depth);
        RunnerRig rig;
        QuicksandZone* zone =
            MakePool(*rig.MakeVolume("Sand", Vector3(0, -2, 0), Vector3(20, 4, 20))->GetGameObject(), c.deathDepth);
        EXPECT_NEAR(zone->SurfaceY(), 0, 1e-5f);
        // At x = 30 the runner is well outside the box, which reaches only to x = 10. Moving it to
        // x = 3 after a step makes it enter the sand rather than start in it.
        BikeController* runner = MakeSinker(rig, "Runner", Vector3(30, -c.depth, 0));
        auto* detector = runner->GetComponent<DangerZoneDetector>();
        int deaths = 0;
        detector->onDied.Add([&deaths] { ++deaths; });
        rig.Step();
        RunnerRig::MoveTo(runner, Vector3(3, -c.depth, 0));
        rig.Step(3);

        EXPECT_NEAR(runner->GetSpeedMultiplier(), c.speed, 1e-4f);
        EXPECT_NEAR(runner->GetJumpMultiplier(), c.jump, 1e-4f);
        // An exact count over the three steps also catches a zone that kills the same runner again
        // on a later step.
        EXPECT_EQ(deaths, c.dies ? 1 : 0);
        if (c.dies) {
            EXPECT_EQ(detector->LastDeathReason(), DeathReason::None);
            EXPECT_TRUE(WheelsEnabled(runner));
            // The runner still lies within the box here, so it was dropped by dying and not by
            // leaving.
            EXPECT_EQ(zone->StateOf(runner), nullptr);
            continue;
        }
        EXPECT_FALSE(WheelsEnabled(runner)) << "the wheels let go in the sand";

        // Out of the sand: wheels back, multipliers neutral.
        RunnerRig::MoveTo(runner, Vector3(30, 0, 0));
        rig.Step(2);
        EXPECT_EQ(zone->StateOf(runner), nullptr);
        EXPECT_TRUE(WheelsEnabled(runner));
        // Compared exactly, unlike the values in the sand: leaving must restore the neutral 1, not
        // something close to it.
        EXPECT_EQ(runner->GetSpeedMultiplier(), 1);
        EXPECT_EQ(runner->GetJumpMultiplier(), 1);
    }
}

TEST(QuicksandZoneTest, OnlyRunnersWithALifeStateAreTracked) {
    RunnerRig rig;
    QuicksandZone* zone = MakePool(*rig.MakeVolume("Sand", Vector3(0, -2, 0), Vector3(20, 4, 20))->GetGameObject());
    // Made without the last two arguments that MakeSinker passes, so this one has no life state
    // and the zone must ignore it although it lies 0.5 deep.
    BikeController* crate = rig.MakeRunner("Crate", Vector3(3, -0.5f, 0));
    rig.Step(2);
    EXPECT_EQ(zone->StateOf(crate), nullptr);
    EXPECT_EQ(crate->GetSpeedMultiplier(), 1);
}

TEST(QuicksandZoneTest, TheSurfaceFollowsTheZoneWhenItMoves) {
    RunnerRig rig;
    engine::BoxCollider* box = rig.MakeVolume("Sand", Vector3(0, -2, 0), Vector3(20, 4, 20));
    // Scaled before the zone is added. Half of the 4 deep box is 2, so its top lies 1 above the
    // centre: -2 + 1 = -1. With the centre moved to 3, the top is at 4.
    box->GetTransform()->SetLocalScale(Vector3(1, 0.5f, 1));
    QuicksandZone* zone = MakePool(*box->GetGameObject());
    EXPECT_NEAR(zone->SurfaceY(), -1, 1e-5f);
    box->GetTransform()->SetPosition(Vector3(0, 3, 0));
    // The surface is read after a physics step, because moving the transform alone does not
    // promise a new height.
    rig.Step();
    EXPECT_NEAR(zone->SurfaceY(), 4, 1e-5f);
}

// A real bike on its wheels, its body reaching into the sand. The sand box lies on the ground layer, so the bike
// counts as grounded in it.
struct SandBikeRig {
    SandBikeRig() : rig(false) {
        sand = engine::testing::MakeBox("Sand", Vector3(0, -2, 0), Vector3(40, 6, 40));  // surface at 1
        sand->SetIsTrigger(true);
        sand->GetGameObject()->SetLayer(testing::kGroundLayer);
        // A death depth of 3 leaves room to sink: a bike starting at y = 0 is 1 deep, and 1.5 s at
        // 0.5 m/s adds at most about 0.75.
        zone = TestComponents::Add<QuicksandZone>(*sand->GetGameObject(), R"({"_deathDepth": 3})");
    }
    BikeController* Bike(Vector3 at) {
        BikeController* bike = rig.MakeBike(at);
        auto* detector = bike->GetGameObject()->AddComponent<DangerZoneDetector>();
        // The 1 in the data is an object id, resolved through the table after it to this bike.
        TestComponents::Fill(*detector, R"({"_isPlayer": true, "_bikeController": 1})", {{1, bike}});
        return bike;
    }

    testing::BikeRig rig;
    engine::BoxCollider* sand = nullptr;
    QuicksandZone* zone = nullptr;
};

TEST(QuicksandZoneTest, AGroundedBikeSinksAtTheSinkSpeed) {
    SandBikeRig s;
    BikeController* bike = s.Bike(Vector3::zero());
    // Half a second lets the bike settle at its sinking speed, so the measurement below does not
    // include the start.
    s.rig.StepSeconds(0.5f);
    ASSERT_NE(s.zone->StateOf(bike), nullptr);
    ASSERT_TRUE(bike->IsGrounded());
    const float before = s.rig.Height();
    s.rig.StepSeconds(1);
    EXPECT_NEAR(s.rig.body->GetVelocity().y, -0.5f, 0.02f);
    // Checks the distance as well as the speed: one second at 0.5 m/s must lower the bike by 0.5.
    EXPECT_NEAR(before - s.rig.Height(), 0.5f, 0.03f);
}

TEST(QuicksandZoneTest, ADeadRunnerInTheSandIsLeftAloneUntilItLeaves) {
    SandBikeRig s;
    BikeController* bike = s.Bike(Vector3(0, -1, 0));  // deep in the sand: slowed and weak-jumping while alive
    auto* detector = bike->GetComponent<DangerZoneDetector>();
    int deaths = 0;
    detector->onDied.Add([&deaths] { ++deaths; });
    s.rig.Step();
    ASSERT_NE(s.zone->StateOf(bike), nullptr);
    // Puts the multipliers back to neutral before the death. If the zone went on writing to a dead
    // runner, the values would leave 1 again, since at depth 2 it would be stopped and
    // weak-jumping.
    bike->ResetMultipliers();
    detector->Die();
    const float height = s.rig.Height();
    s.rig.StepSeconds(1);
    EXPECT_NE(s.zone->StateOf(bike), nullptr) << "still tracked";
    EXPECT_EQ(bike->GetSpeedMultiplier(), 1);
    EXPECT_EQ(bike->GetJumpMultiplier(), 1);
    EXPECT_NEAR(s.rig.Height(), height, 1e-4f) << "no sinking force";
    // The one death is the explicit Die() above; the zone must not add its own.
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace game
