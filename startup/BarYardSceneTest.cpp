// The bar yard of the "Obstacle Course" scene, opened through the whole start-up: the real bike, put down before a
// bar and ridden straight at it, is caught by the bar, swung over it and thrown off the far side, lands beyond it
// and drives on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFiles.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bargrab/BarGrabController.h"
#include "player/bike/BikeController.h"
#include "player/life/DangerZoneDetector.h"
#include "player/registry/PlayerService.h"
#include "startup/testing/StartupRun.h"

namespace {

using engine::Vector3;
using game::testing::StartupRun;

constexpr const char* kScene = "Obstacle Course";
// Turns seconds into the step limits of StepUntil: kFps * 5 allows 300 steps, which is five
// seconds.
constexpr int kFps = 60;

TEST(BarYardSceneTest, TheBikeRiddenIntoABarSwingsOverItAndLandsBeyondWithItsControlsBack) {
    StartupRun run;
    engine::SceneFiles::Install();
    run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, kScene);
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 1; }, 1200));
    auto& players = game::ServiceLocator::GetService<game::PlayerService>();
    game::BikeController* bike = players.BikeController();
    game::DangerZoneDetector* detector = players.DangerZoneDetector();
    ASSERT_TRUE(bike && detector);
    int deaths = 0;
    // Counting starts before the ride, so a death at any point of it, even one followed by a
    // respawn, fails the check at the end.
    detector->onDied.Add([&] { ++deaths; });
    engine::GameObject* gate = engine::GameObject::Find("Start Gate");
    // The bike is not moved until the start gate has been switched off, for which the wait allows
    // 600 steps.
    ASSERT_TRUE(run.world.StepUntil([gate] { return !gate->IsActiveSelf(); }, kFps * 10));

    engine::GameObject* barObject = engine::GameObject::Find("Bar West");
    ASSERT_NE(barObject, nullptr);
    auto* bar = barObject->GetComponent<game::BarGrabController>();
    ASSERT_NE(bar, nullptr);
    const Vector3 barAt = barObject->GetTransform()->GetPosition();

    engine::Rigidbody* body = bike->Rigidbody();
    // The bike starts 8 units before the bar along z. With no rotation it faces towards positive
    // z, so holding the throttle takes it straight at the bar without steering.
    body->SetPosition(barAt + Vector3(0, 0.8f, -8));
    body->SetRotation(engine::Quaternion::identity());
    // Both velocities are cleared so that motion from before the move cannot alter the approach.
    // The ten steps that follow let the bike settle before the throttle is pressed.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    run.world.Step(10);

    engine::Input::System().SetKey(engine::KeyCode::W, true);
    // True only in the part of the grab where the bar still refuses to let go. The state can be
    // null when the bar has none for this bike, which counts as not grabbing.
    const auto grabbing = [&] {
        const game::BikeGrabState* state = bar->StateOf(bike);
        return state && state->IsGrabbing && !state->CanRelease;
    };
    ASSERT_TRUE(run.world.StepUntil(grabbing, kFps * 5)) << "caught by the bar";
    float highest = 0;
    // The predicate runs as the world steps, so it also records the peak height. Reading the
    // height after the wait would miss the top of the swing.
    ASSERT_TRUE(run.world.StepUntil(
        [&] {
            highest = std::max(highest, bike->GetTransform()->GetPosition().y);
            return !grabbing();
        },
        kFps * 3));
    EXPECT_GT(highest, bar->GetBarCenter().y) << "swung up over the bar";
    // During the ride the grab may take over the body and the bike's updates; both must be back to
    // normal for the bike to drive again.
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(bike->updateEnabled);

    // Being grounded is not enough, since the bike could drop back on the near side, so it must
    // also be more than 3 units past the bar.
    ASSERT_TRUE(run.world.StepUntil(
        [&] { return bike->IsGrounded() && bike->GetTransform()->GetPosition().z > barAt.z + 3; }, kFps * 4))
        << "landed at " << bike->GetTransform()->GetPosition();
    const float landedZ = bike->GetTransform()->GetPosition().z;
    run.world.StepSeconds(0.5f);
    // More than one unit in half a second means an average above 2 units per second, so a bike
    // that merely rocks on landing does not pass.
    EXPECT_GT(bike->GetTransform()->GetPosition().z, landedZ + 1) << "drives on";
    // An up vector with y above 0.8 means a lean of less than about 37 degrees.
    EXPECT_GT(bike->GetTransform()->GetUp().y, 0.8f) << "on its wheels";
    engine::Input::System().SetKey(engine::KeyCode::W, false);
    EXPECT_EQ(deaths, 0);
    for (const auto& entry : run.world.Log())
        EXPECT_EQ(entry.message.find("Content error"), std::string::npos) << entry.message;
}

}  // namespace
