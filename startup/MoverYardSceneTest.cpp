// The mover yard of the "Obstacle Course" scene, opened through the whole start-up: the real bike, ridden into the
// pusher block, is thrown back out of its face, tumbles for a moment without launching off the yard, and drives
// on once control returns a second later.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFiles.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bike/BikeController.h"
#include "player/registry/PlayerService.h"
#include "startup/testing/StartupRun.h"

namespace {

using engine::Vector3;
using game::testing::StartupRun;

// Rides the real bike into the pusher block and follows one push from the hit to the return of
// control. The push event gives the start time, and the later checks are placed around the
// one-second mark after it. The throttle stays down from the first approach to the end, so the
// bike must drive on without a new key press.
constexpr const char* kScene = "Obstacle Course";

TEST(MoverYardSceneTest, TheBikeDrivenIntoThePusherIsThrownBackAndDrivesAgainASecondLater) {
    StartupRun run;
    engine::SceneFiles::Install();
    run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, kScene);
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 1; }, 1200));
    engine::GameObject* gate = engine::GameObject::Find("Start Gate");
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(run.world.StepUntil([&] { return !gate->IsActiveSelf(); }, 60 * 10)) << "the countdown drops the gate";

    auto& players = game::ServiceLocator::GetService<game::PlayerService>();
    game::BikeController* bike = players.BikeController();
    ASSERT_NE(bike, nullptr);
    engine::Rigidbody* body = bike->Rigidbody();
    engine::GameObject* pusher = engine::GameObject::Find("Pusher Block");
    ASSERT_NE(pusher, nullptr);
    // Read before the ride, so the hit is compared with where the block stood when the bike was
    // set down.
    const float pusherZ = pusher->GetTransform()->GetPosition().z;
    // Set down in the yard a few metres before the block, facing it.
    body->SetPosition(pusher->GetTransform()->GetPosition() + Vector3(0, 0.7f, -4.5f));
    body->SetRotation(engine::Quaternion::identity());
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    int pushes = 0;
    double pushedAt = 0;
    // Each push is counted but only the first sets the time, so a second hit during the tumble
    // cannot move the one-second mark.
    bike->onPushed.Add([&] {
        if (pushes++ == 0) pushedAt = engine::Time::time();
    });

    engine::Input::System().SetKey(engine::KeyCode::W, true);
    ASSERT_TRUE(run.world.StepUntil([&] { return pushes > 0; }, 60 * 5)) << "the bike reaches the block";
    // Taken in the step that saw the push; the throw distance below is measured from here.
    const Vector3 hitAt = body->GetPosition();
    EXPECT_LT(hitAt.z, pusherZ);
    run.world.StepSeconds(0.1);
    EXPECT_LT(body->GetVelocity().z, -2) << "thrown back out of the block's face";
    EXPECT_FALSE(bike->updateEnabled) << "no control while tumbling";

    float highest = body->GetPosition().y;
    // Steps to just short of a second after the push, keeping the greatest height on the way,
    // since the bike may already be down again when the loop ends.
    while (engine::Time::time() < pushedAt + 0.98) {
        run.world.Step();
        highest = std::max(highest, body->GetPosition().y);
    }
    const Vector3 landed = body->GetPosition();
    EXPECT_LT(highest, 3) << "knocked back, not launched";
    // The throw goes towards -Z, so the difference is positive: hit at z 10 and landed at z 6
    // gives 4, which lies between 1 and 8.
    EXPECT_GT(hitAt.z - landed.z, 1) << "thrown a few metres";
    EXPECT_LT(hitAt.z - landed.z, 8);
    EXPECT_GT(landed.x, 5) << "still in the yard";
    EXPECT_LT(landed.x, 35);
    EXPECT_FALSE(bike->updateEnabled);

    // Carries the clock from about 0.98 s to about 1.08 s after the push, so the two control
    // checks lie on either side of one second.
    run.world.StepSeconds(0.1);
    EXPECT_TRUE(bike->updateEnabled) << "control returns a second after the push";
    ASSERT_TRUE(run.world.StepUntil([&] { return body->GetVelocity().z > 1; }, 60 * 2)) << "the bike drives on";
    engine::Input::System().SetKey(engine::KeyCode::W, false);
}

}  // namespace
