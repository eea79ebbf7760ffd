// The "Pad Yard" of the "Obstacle Course" developer scene, opened through the whole start-up, with the real bike put
// down before each piece and ridden straight ahead: the trampoline throws it up, the booster speeds it up, the fan
// blows it aside, the vanishing platform drops it into the pit, the quicksand swallows it, and the cannon fires it
// across the gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFiles.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levelobjects/DisappearingPlatform.h"
#include "player/bike/BikeController.h"
#include "player/life/DangerZoneDetector.h"
#include "player/registry/PlayerService.h"
#include "startup/testing/StartupRun.h"

namespace {

using engine::Vector3;
using game::testing::StartupRun;

// Puts the bike down before one piece of the pad yard at a time and lets that piece act on it. The
// fixture starts the game, waits for the gate and counts deaths; each test then calls PutAt, holds
// the throttle where the piece needs riding into, and steps until the bike passes a z position or
// dies. Results are judged from position, velocity and the death count, so the numbers are tied to
// where the pieces stand in the scene.
constexpr const char* kScene = "Obstacle Course";
constexpr int kFps = 60;

class PadYardSceneTest : public ::testing::Test {
protected:
    // Each test gets a newly started game, so a platform or death from one test does not reach the
    // next.
    void SetUp() override {
        engine::SceneFiles::Install();
        run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, kScene);
        ASSERT_TRUE(run.world.StepUntil([this] { return run.LoadsOf(kScene) == 1; }, 1200));
        auto& players = game::ServiceLocator::GetService<game::PlayerService>();
        bike = players.BikeController();
        detector = players.DangerZoneDetector();
        ASSERT_TRUE(bike && detector);
        detector->onDied.Add([this] { ++deaths; });
        engine::GameObject* gate = engine::GameObject::Find("Start Gate");
        ASSERT_TRUE(run.world.StepUntil([gate] { return !gate->IsActiveSelf(); }, kFps * 10));
    }
    // GoogleTest also runs this after a failed ASSERT, so the key is up for the next test however
    // this one ended.
    void TearDown() override { engine::Input::System().SetKey(engine::KeyCode::W, false); }

    /// Puts the bike down at rest at (x, z), facing ahead.
    void PutAt(float x, float z) {
        engine::Rigidbody* body = bike->Rigidbody();
        body->SetPosition(Vector3(x, 0.8f, z));
        body->SetRotation(engine::Quaternion::identity());
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        // Ten steps, a sixth of a second, let the bike drop from 0.8 and settle. Contact during
        // them already counts, which the vanishing platform test relies on.
        run.world.Step(10);
    }
    Vector3 Position() const { return bike->GetTransform()->GetPosition(); }
    void Ride(bool on) { engine::Input::System().SetKey(engine::KeyCode::W, on); }

    StartupRun run;
    game::BikeController* bike = nullptr;
    game::DangerZoneDetector* detector = nullptr;
    int deaths = 0;
};

TEST_F(PadYardSceneTest, TheTrampolineThrowsTheBikeHighAndTheBoosterSpeedsItUp) {
    PutAt(-8, 66);
    Ride(true);
    float peak = 0;
    ASSERT_TRUE(run.world.StepUntil(
        [&] {
            // Recorded in the condition, so the top of the flight is caught even though the wait
            // ends only after landing.
            peak = std::max(peak, Position().y);
            // Passing z 80 in the air is not enough; the bike must also be on the ground again.
            return Position().z > 80 && bike->IsGrounded();
        },
        kFps * 8));
    EXPECT_GT(peak, 4.5f) << "thrown about 6 m up";

    ASSERT_TRUE(run.world.StepUntil([&] { return Position().z > 96; }, kFps * 5));
    // The speed is read at z 96 and again past z 106, on either side of the booster. Entering at
    // 7, the bike must leave at more than 11.
    const float before = bike->Rigidbody()->GetVelocity().z;
    ASSERT_TRUE(run.world.StepUntil([&] { return Position().z > 106; }, kFps * 5));
    EXPECT_GT(bike->Rigidbody()->GetVelocity().z, before + 4) << "boosted from " << before;
    EXPECT_EQ(deaths, 0);
}

TEST_F(PadYardSceneTest, TheFanBlowsTheBikeAside) {
    PutAt(-8, 103);
    Ride(true);
    ASSERT_TRUE(run.world.StepUntil([&] { return Position().z > 119; }, kFps * 8));
    // It started at x -8, so it must have been pushed beyond x -6.5 by z 119.
    EXPECT_GT(Position().x, -8 + 1.5f);
    EXPECT_EQ(deaths, 0);
}

TEST_F(PadYardSceneTest, StoppingOnTheVanishingPlatformDropsTheBikeIntoThePit) {
    auto* platform = engine::GameObject::Find("Disappearing Platform")->GetComponent<game::DisappearingPlatform>();
    // No throttle in this test: standing still on the platform through PutAt's ten steps is what
    // sets it off.
    PutAt(0, 72);
    EXPECT_TRUE(platform->IsDisappearing());
    EXPECT_NEAR(Position().y, 0.7f, 0.2f) << "standing on it";
    ASSERT_TRUE(run.world.StepUntil([&] { return deaths > 0; }, kFps * 4));
    EXPECT_EQ(detector->LastDeathReason(), game::DeathReason::DangerZone);
}

TEST_F(PadYardSceneTest, TheQuicksandSlowsSinksAndKillsTheBike) {
    PutAt(0, 80);
    Ride(true);
    // Starts at the normal factor of 1 and keeps the lowest one seen, because the multiplier is
    // back at 1 by the time the wait ends.
    float slowest = 1;
    ASSERT_TRUE(run.world.StepUntil(
        [&] {
            slowest = std::min(slowest, bike->GetSpeedMultiplier());
            return deaths > 0;
        },
        kFps * 8));
    // Unlike the pit and the lava, which report DangerZone, a death in the sand leaves the reason
    // at None.
    EXPECT_EQ(detector->LastDeathReason(), game::DeathReason::None);
    EXPECT_LT(slowest, 0.5f);
    EXPECT_GT(Position().z, 84) << "died in the sand";
    EXPECT_LT(Position().z, 104);
    // Read in the very step the death is seen, so the sand must give the speed back at death and
    // not at the respawn.
    EXPECT_EQ(bike->GetSpeedMultiplier(), 1) << "given back as it was";
}

TEST_F(PadYardSceneTest, TheCannonFiresTheBikeAcrossTheGap) {
    PutAt(8, 66);
    Ride(true);
    // Being past z 84 in flight does not count; the wait ends once the bike has also touched down
    // beyond the gap.
    ASSERT_TRUE(run.world.StepUntil([&] { return Position().z > 84 && bike->IsGrounded(); }, kFps * 8))
        << "landed at z " << Position().z;
    EXPECT_EQ(deaths, 0);
    EXPECT_GT(Position().y, 0.3f);
}

}  // namespace
