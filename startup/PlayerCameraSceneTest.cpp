// The player camera in the developer scenes that ride the player bike, opened through the whole start-up: it
// follows the bike's camera target from behind and widens its view once the bike gets going.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowOrbitCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneFiles.h"
#include "startup/testing/StartupRun.h"

namespace {

using game::testing::StartupRun;

// Opens each named developer scene through the real start-up and checks the main camera against
// the player bike. OpenScene does the loading for both tests: one checks, per scene, what the
// camera follows and where it looks, and the other rides the test track and checks the wider view,
// the pedalling sound and the dust. The StartupRun must outlive the camera pointer, so each test
// owns it and passes it in.
class PlayerCameraSceneTest : public ::testing::TestWithParam<const char*> {};

/// Opens `scene` through the start-up; null when it did not load.
engine::Camera* OpenScene(StartupRun& run, const std::string& scene) {
    engine::SceneFiles::Install();
    run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, scene);
    // ASSERT macros need a void function, so a failed load comes back as null and the callers
    // assert on it.
    if (!run.world.StepUntil([&] { return run.LoadsOf(scene) == 1; }, 1200)) return nullptr;
    // Two more steps after the load let the camera rig run before its position is read.
    run.world.Step(2);
    return engine::Camera::main();
}

TEST_P(PlayerCameraSceneTest, FollowsTheBikesCameraTargetFromBehind) {
    const std::string scene = GetParam();
    StartupRun run;
    engine::Camera* camera = OpenScene(run, scene);
    ASSERT_NE(camera, nullptr);
    auto* rig = camera->GetGameObject()->GetComponent<engine::FollowOrbitCamera>();
    ASSERT_NE(rig, nullptr);
    engine::Transform* bike = engine::GameObject::Find("Player Bike")->GetTransform();
    // Compares transforms by address, so the rig must follow this very child of the bike and not
    // another object of the same name.
    ASSERT_EQ(rig->GetFollowed(), bike->Find("Bikes/CameraTarget"));

    const engine::Vector3 toTarget = rig->GetFollowed()->GetPosition() - camera->GetTransform()->GetPosition();
    EXPECT_LT(camera->GetTransform()->GetPosition().z, bike->GetPosition().z) << "behind the bike";
    // Both vectors have length one, so their dot product is the cosine of the angle between them:
    // above 0.99 means the target lies within about 8 degrees of the view's centre.
    EXPECT_GT(engine::Vector3::Dot(toTarget.Normalized(), camera->GetTransform()->GetForward()), 0.99f);

    for (const auto& entry : run.world.Log())
        EXPECT_EQ(entry.message.find("Content error"), std::string::npos) << entry.message;
}

TEST(PlayerCameraOnTheTestTrack, TheViewWidensOnceTheBikeGetsGoing) {
    StartupRun run;
    engine::Camera* camera = OpenScene(run, "TestTrack");
    ASSERT_NE(camera, nullptr);
    engine::Transform* bike = engine::GameObject::Find("Player Bike")->GetTransform();
    // Read before the key goes down, as the view at rest that the ride is compared with.
    const float standing = camera->GetFieldOfView();
    engine::Input::System().SetKey(engine::KeyCode::W, true);
    run.world.StepSeconds(2);
    // No step follows the release, so the checks below still see the bike as it was after two
    // seconds of riding.
    engine::Input::System().SetKey(engine::KeyCode::W, false);
    EXPECT_GT(camera->GetFieldOfView(), standing + 3) << "the view widens at speed";
    EXPECT_GT(bike->GetPosition().z, 5) << "the camera's heading steers the bike forward";

    // The ride's loop and dust come with the bike's content.
    auto* pedaling = bike->Find("Pedaling Sound")->GetGameObject()->GetComponent<engine::AudioSource>();
    EXPECT_NE(pedaling->GetClip(), nullptr);
    EXPECT_TRUE(pedaling->IsPlaying());
    EXPECT_GT(pedaling->GetVolume(), 0.1f);
    EXPECT_TRUE(bike->Find("Dust")->GetGameObject()->GetComponent<engine::ParticleSystem>()->emission.enabled);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlayerCameraSceneTest, ::testing::Values("TestTrack", "Obstacle Course"),
                         [](const auto& info) {
                             // Test names may not hold spaces, so they are taken out: "Obstacle
                             // Course" becomes "ObstacleCourse".
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

}  // namespace
